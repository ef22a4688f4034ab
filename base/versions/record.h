// A version resource is a tree of records, each a header, a key, a value and its children, on 4-byte boundaries.
// The lengths come from the file, so nothing here reads outside the bytes that it was given.
#pragma once

#include <windows.h>

#include <optional>
#include <span>

class VersionRecord {
public:
    using Bytes = std::span<const BYTE>;
    using Text = std::span<const WCHAR>;

    // The outermost record of what GetFileVersionInfo wrote. A resource that was cut short is read as far as it goes.
    static std::optional<VersionRecord> Root(Bytes block);

    // Both without a terminator.
    Text Key() const { return key; }
    Text TextValue() const;

    bool HasKey(LPCWSTR name) const;

    // NULL unless the value is a whole VS_FIXEDFILEINFO.
    const VS_FIXEDFILEINFO* FixedInfo() const;

    // Visits the children in order, up to the first that is too short for its key or too long for this record.
    template <class Visit>
    void ForEachChild(Visit&& visit) const
    {
        for (Bytes rest = After(body, valueLength); const std::optional<VersionRecord> child = Take(rest);)
            visit(*child);
    }

private:
    // What follows the first `count` bytes and their padding.
    static Bytes After(Bytes bytes, size_t count);

    static std::optional<VersionRecord> Parse(Bytes record);
    static std::optional<VersionRecord> Take(Bytes& siblings);

    Text key;
    Bytes body; // the value and the children
    WORD valueLength;
};
