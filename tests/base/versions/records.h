// Version resources laid out record by record, and the summaries read from them.
#pragma once

#include <brenvik/version_info.h>
#include <incpriv/owner.h>
#include <tests/support/char_sets.h>
#include <tests/support/mutations.h>

#include <optional>

// A record of a version resource, as a resource compiler lays it out, unless told to lie about its lengths.
struct Record {
    std::wstring key;
    Bytes value;
    // Decides the unit of the value's length in the header: characters for text, which is any type
    // but 0, and bytes for 0.
    WORD type = 1;
    std::vector<Record> children;
    // When set, this and `valueLength` are written to the header in place of the true lengths. The
    // bytes laid out stay the same, so only the claim is false.
    std::optional<WORD> length;
    std::optional<WORD> valueLength;
    bool unterminatedKey = false;
};

// Rounds the size up to a multiple of four with zero bytes: 10 becomes 12, and 12 stays.
inline void Pad(Bytes& bytes) { bytes.resize((bytes.size() + 3) & ~3u); }

// Lays out header, key, value and children in turn, calling itself for each child. For key `K` and
// value `v`, 6 + 4 bytes are padded to 12 and the value brings them to 16, with a value length of
// 2.
inline Bytes Serialise(const Record& record)
{
    Bytes bytes(6);
    const auto* key = reinterpret_cast<const BYTE*>(record.key.c_str());
    // The terminator is copied along with the key unless the record is to lack one.
    bytes.insert(bytes.end(), key, key + (record.key.size() + !record.unterminatedKey) * sizeof(WCHAR));
    Pad(bytes);
    bytes.insert(bytes.end(), record.value.begin(), record.value.end());
    for (const Record& child : record.children) {
        // Padding goes before a child and not after it, so it counts towards the parent's length
        // only. Each child starts on a multiple of four, which keeps its own padding aligned
        // within the parent.
        Pad(bytes);
        const Bytes serialised = Serialise(child);
        bytes.insert(bytes.end(), serialised.begin(), serialised.end());
    }
    // The header is filled in last because the length is known only once all children are in
    // place.
    const WORD header[] = {record.length.value_or(bytes.size()),
                           record.valueLength.value_or(record.type ? record.value.size() / 2 : record.value.size()),
                           record.type};
    Rt_memcpy(bytes.data(), header, sizeof header);
    return bytes;
}

inline Bytes Text(const std::wstring& text)
{
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return {bytes, bytes + (text.size() + 1) * sizeof(WCHAR)};
}

// An empty value gets no bytes at all, not even a terminator, and so a value length of 0.
inline Record String(const std::wstring& key, const std::wstring& value)
{
    return {key, value.empty() ? Bytes{} : Text(value)};
}

inline VS_FIXEDFILEINFO Fixed()
{
    return {.dwSignature = VS_FFI_SIGNATURE,
            .dwStrucVersion = VS_FFI_STRUCVERSION,
            .dwFileVersionMS = MAKELONG(2, 1),
            .dwFileVersionLS = MAKELONG(4, 3),
            .dwProductVersionMS = MAKELONG(6, 5),
            .dwProductVersionLS = MAKELONG(8, 7),
            .dwFileFlagsMask = VS_FFI_FILEFLAGSMASK,
            .dwFileFlags = VS_FF_PRERELEASE,
            .dwFileOS = VOS_NT_WINDOWS32,
            .dwFileType = VFT_APP,
            .dwFileSubtype = 0,
            .dwFileDateMS = 0x01D00000,
            .dwFileDateLS = 0x12345678};
}

// A smaller `fixedBytes` cuts the fixed part short. It must not exceed the structure's size, as
// that many bytes are copied from it.
inline Record Root(std::vector<Record> children, size_t fixedBytes = sizeof(VS_FIXEDFILEINFO))
{
    const VS_FIXEDFILEINFO fixed = Fixed();
    const auto* bytes = reinterpret_cast<const BYTE*>(&fixed);
    return {L"VS_VERSION_INFO", Bytes{bytes, bytes + fixedBytes}, 0, std::move(children)};
}

inline Record StringFileInfo(std::vector<Record> tables) { return {L"StringFileInfo", {}, 1, std::move(tables)}; }
inline Record Table(std::vector<Record> strings) { return {L"0C0904B0", {}, 1, std::move(strings)}; }

using Summary = Owner<VerInfoBlockA*, VerInfo_DestroyA>;
using WideSummary = Owner<VerInfoBlockW*, VerInfo_DestroyW>;

// Each table as "key=value" texts, with their lengths checked.
inline std::vector<Strings> Tables(const VerInfoBlockA& summary)
{
    std::vector<Strings> tables;
    for (UINT table = 0; table < summary.stringTableCount; ++table) {
        const VerInfoStringTable& record = summary.stringTables[table];
        // Language and code page read 0xFFFF for each table, although Table gives its records a
        // key of hexadecimal digits.
        CHECK(record.language == 0xFFFF);
        CHECK(record.codePage == 0xFFFF);
        Strings& strings = tables.emplace_back();
        for (UINT string = 0; string < record.stringCount; ++string) {
            const VerInfoString& pair = record.strings[string];
            CHECK(lstrlenA(pair.key) == static_cast<int>(pair.keyLength));
            CHECK(lstrlenA(pair.value) == static_cast<int>(pair.valueLength));
            strings.push_back(std::string{pair.key} + '=' + pair.value);
        }
    }
    return tables;
}

// A null module stands for the running program; a named one must already be loaded.
inline std::string ModulePath(LPCSTR module)
{
    char path[MAX_PATH];
    GetModuleFileNameA(GetModuleHandleA(module), path, MAX_PATH);
    return path;
}
