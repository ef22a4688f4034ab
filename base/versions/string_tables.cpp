// The block holds all table records, then all string records, then all texts. One walk measures and a second fills.
#include "string_tables.h"

namespace {

constexpr WORD kNotDecoded = 0xFFFF;

// The number of bytes, which without a buffer are only counted.
UINT ToAnsi(VersionRecord::Text text, char* buffer = nullptr, UINT size = 0)
{
    return text.empty() ? 0 : WideCharToMultiByte(CP_ACP, 0, text.data(), text.size(), buffer, size, nullptr, nullptr);
}

struct Measurer {
    void AddTable() { ++tables; }

    void AddString(const VersionRecord& string)
    {
        ++strings;
        textBytes += ToAnsi(string.Key()) + 1 + ToAnsi(string.TextValue()) + 1;
    }

    UINT BlockSize() const { return tables * sizeof(VerInfoStringTable) + strings * sizeof(VerInfoString) + textBytes; }

    UINT tables = 0;
    UINT strings = 0;
    UINT textBytes = 0;
};

class Filler {
public:
    Filler(VerInfoStringTable* block, const Measurer& measured)
        : nextTable{block}, nextString{reinterpret_cast<VerInfoString*>(block + measured.tables)},
          nextText{reinterpret_cast<char*>(nextString + measured.strings)}, end{nextText + measured.textBytes}
    {}

    void AddTable() { *nextTable++ = {kNotDecoded, kNotDecoded, 0, nextString}; }

    void AddString(const VersionRecord& string)
    {
        ++nextTable[-1].stringCount;
        nextString->key = AddText(string.Key(), nextString->keyLength);
        nextString->value = AddText(string.TextValue(), nextString->valueLength);
        ++nextString;
    }

private:
    LPCSTR AddText(VersionRecord::Text text, UINT& length)
    {
        char* start = nextText;
        length = ToAnsi(text, start, end - start);
        start[length] = 0;
        nextText += length + 1;
        return start;
    }

    VerInfoStringTable* nextTable;
    VerInfoString* nextString;
    char* nextText;
    const char* end;
};

template <class Visitor>
void Walk(const VersionRecord& root, Visitor&& visitor)
{
    root.ForEachChild([&](const VersionRecord& section) {
        if (!section.HasKey(L"StringFileInfo"))
            return;
        section.ForEachChild([&](const VersionRecord& table) {
            visitor.AddTable();
            table.ForEachChild([&](const VersionRecord& string) { visitor.AddString(string); });
        });
    });
}

} // namespace

bool ReadStringTables(const VersionRecord& root, VerInfoBlockA& summary)
{
    Measurer measured;
    Walk(root, measured);
    auto* block = static_cast<VerInfoStringTable*>(HeapAlloc(GetProcessHeap(), 0, measured.BlockSize()));
    if (!block)
        return false;

    Walk(root, Filler{block, measured});
    summary.stringTableCount = measured.tables;
    summary.stringTables = block;
    return true;
}
