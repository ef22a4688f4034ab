#include "record.h"

#include <incpriv/allocation.h>
#include <incpriv/chars.h>

#include <algorithm>

namespace {

struct Header {
    WORD length;
    WORD valueLength;
    WORD type;
};

size_t StoredLength(VersionRecord::Bytes bytes)
{
    return bytes.size() < sizeof(Header) ? 0 : reinterpret_cast<const Header*>(bytes.data())->length;
}

// Up to the terminator, or to the end when there is none.
VersionRecord::Text TextIn(VersionRecord::Bytes bytes)
{
    const auto* text = reinterpret_cast<LPCWSTR>(bytes.data());
    return {text, text + rt::Length(text, bytes.size() / sizeof(WCHAR))};
}

} // namespace

std::optional<VersionRecord> VersionRecord::Root(Bytes block)
{
    const size_t length = StoredLength(block);
    if (length <= block.size())
        return Parse(block.first(length));

    // The system's block is the resource, a marker, and as much again for its own conversions.
    return Parse(block.first((block.size() - sizeof(DWORD)) / 2));
}

// Resource compilers disagree on whether the length of a text counts bytes or characters, so it is measured.
VersionRecord::Text VersionRecord::TextValue() const { return valueLength ? TextIn(body) : Text{}; }

bool VersionRecord::HasKey(LPCWSTR name) const { return rt::Compare(key.data(), name) == 0; }

const VS_FIXEDFILEINFO* VersionRecord::FixedInfo() const
{
    const auto* info = reinterpret_cast<const VS_FIXEDFILEINFO*>(body.data());
    const bool whole = valueLength >= sizeof *info && body.size() >= sizeof *info;
    return whole && info->dwSignature == static_cast<DWORD>(VS_FFI_SIGNATURE) ? info : nullptr;
}

VersionRecord::Bytes VersionRecord::After(Bytes bytes, size_t count)
{
    const size_t padded = RoundUp(count, sizeof(DWORD));
    return bytes.subspan(std::min(padded, bytes.size()));
}

std::optional<VersionRecord> VersionRecord::Parse(Bytes record)
{
    if (record.size() < sizeof(Header))
        return {};

    VersionRecord parsed;
    parsed.key = TextIn(record.subspan(sizeof(Header)));
    const size_t keyEnd = sizeof(Header) + parsed.key.size_bytes() + sizeof(WCHAR);
    if (keyEnd > record.size())
        return {};
    parsed.body = After(record, keyEnd);
    parsed.valueLength = reinterpret_cast<const Header*>(record.data())->valueLength;
    return parsed;
}

std::optional<VersionRecord> VersionRecord::Take(Bytes& siblings)
{
    const size_t length = StoredLength(siblings);
    if (length > siblings.size())
        return {};
    const Bytes record = siblings.first(length);
    siblings = After(siblings, length);
    return Parse(record);
}
