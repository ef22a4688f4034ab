#define ZO_UNIT "QLPrsFlg"

#include <fennor/flag_arguments.h>
#include <incpriv/allocation.h>
#include <incpriv/qstring.h>

#include <algorithm>
#include <span>

namespace {

using Items = std::span<FlagArgumentItemW>;

constexpr WCHAR kCaseBit = 'a' ^ 'A';

bool IsLetter(WCHAR character) { return (character | kCaseBit) >= 'a' && (character | kCaseBit) <= 'z'; }

bool Matches(const FlagArgumentItemW& item, WCHAR letter)
{
    return item.flag == letter || (!item.caseSensitive && item.flag == (letter ^ kCaseBit));
}

bool IsKnown(Items items, WCHAR character)
{
    return IsLetter(character) &&
           std::ranges::any_of(items, [=](const auto& item) { return Matches(item, character); });
}

void ReportInvalidLetters(const FlagArgumentItemW& item, UINT index)
{
    if (!IsLetter(item.flag)) {
        Trace_PrintfW(L"Invalid search character %c for item %u \"%s\"\n", item.flag, index, L"");
        ZO_FAIL("0");
    }
    for (LPCWSTR letter = item.overrides; letter && *letter; ++letter) {
        if (IsLetter(*letter))
            continue;
        Trace_PrintfA("Invalid override character for item %u pcsOverrides \"%s\"\n", index,
                      qs::Convert<char>(item.overrides));
        ZO_FAIL("0");
    }
}

void SetItem(Items items, WCHAR letter, WCHAR suffix)
{
    const auto item = std::ranges::find_if(items, [=](const auto& row) { return row.value && Matches(row, letter); });
    if (item == items.end())
        return;
    if (suffix == '+')
        item->state = FLAG_STATE_FORCED;
    if (suffix == '-')
        *item->value = item->off;
    else if (item->state != FLAG_STATE_OVERRIDDEN)
        *item->value = item->on;
}

void OverrideItems(Items items, WCHAR letter)
{
    for (FlagArgumentItemW& item : items) {
        if (item.state != FLAG_STATE_ACTIVE || !item.overrides || !rt::Find(item.overrides, letter))
            continue;
        item.state = FLAG_STATE_OVERRIDDEN;
        if (item.value)
            *item.value = item.off;
    }
}

int Parse(Items items, LPCWSTR text, int offset)
{
    if (!ZO_ASSERT(offset >= 0 && offset < rt::Length(text), "iArgOffset < len"))
        return 0;
    for (UINT i = 0; i < items.size(); ++i) {
        ReportInvalidLetters(items[i], i);
        items[i].state = FLAG_STATE_ACTIVE;
    }

    for (int position = offset; text[position]; ++position) {
        const WCHAR letter = text[position];
        const WCHAR suffix = text[position + 1];
        if (!IsKnown(items, letter))
            return position;
        SetItem(items, letter, suffix);
        if (suffix != '-')
            OverrideItems(items, letter);
        if (suffix == '+' || suffix == '-')
            ++position;
    }
    return 0;
}

// Whether there is anything to read. A table without items only knows no letter.
bool CheckArguments(const void* items, int count, const void* text)
{
    ZO_ASSERT(items, "items");
    ZO_ASSERT(count, "iItems");
    ZO_ASSERT(text, "pcsArgString");
    return items && text;
}

// Room for several converted texts, one behind the other. Many rows may share one long text, so the room is counted
// in 64 bits, and a room that no block can hold is asked for as the most there is, which fails.
class WideTexts {
public:
    // For the text and the overrides of every row. Rows that share their overrides with the row before them, as a
    // generated table may do by the thousand, have them measured once.
    static ULONGLONG RoomFor(LPCSTR text, std::span<const FlagArgumentItemA> items)
    {
        ULONGLONG room = RoomFor(text);
        LPCSTR measured = nullptr;
        ULONGLONG measuredRoom = 0;
        for (const FlagArgumentItemA& item : items) {
            if (item.overrides != measured)
                measuredRoom = RoomFor(measured = item.overrides);
            room += measuredRoom;
        }
        return room;
    }

    explicit WideTexts(ULONGLONG room) : block{ZO_ALLOC_ARRAY(WCHAR, std::min<ULONGLONG>(room, UINT_MAX))}, next{block}
    {}
    explicit operator bool() const { return next; }

    // NULL for NULL.
    LPCWSTR Add(LPCSTR text)
    {
        if (!text)
            return nullptr;
        const int room = rt::Length(text) + 1;
        *next = 0;
        MultiByteToWideChar(CP_ACP, 0, text, room, next, room);
        return std::exchange(next, next + room);
    }

private:
    static ULONGLONG RoomFor(LPCSTR text) { return text ? rt::Length(text) + 1 : 0; }

    DebugBlock<WCHAR> block;
    WCHAR* next;
};

FlagArgumentItemW Widen(const FlagArgumentItemA& item, WideTexts& texts)
{
    WCHAR flag = 0;
    MultiByteToWideChar(CP_ACP, 0, &item.flag, 1, &flag, 1);
    return {flag, item.value, item.on, item.off, item.caseSensitive, texts.Add(item.overrides)};
}

} // namespace

int WINAPI ParseFlagArgumentsW(FlagArgumentItemW* items, int count, LPCWSTR text, int offset)
{
    return CheckArguments(items, count, text) ? Parse({items, items + std::max(count, 0)}, text, offset) : 0;
}

int WINAPI ParseFlagArgumentsA(const FlagArgumentItemA* items, int count, LPCSTR text, int offset)
{
    if (!CheckArguments(items, count, text))
        return 0;

    const std::span ansiItems{items, items + std::max(count, 0)};
    WideTexts texts{WideTexts::RoomFor(text, ansiItems)};
    const DebugBlock<FlagArgumentItemW> wideItems{ZO_ALLOC_ARRAY(FlagArgumentItemW, std::max(count, 1))};
    if (!texts || !wideItems)
        return -1;
    std::ranges::transform(ansiItems, wideItems.Get(), [&](const auto& item) { return Widen(item, texts); });
    return Parse({wideItems.Get(), ansiItems.size()}, texts.Add(text), offset);
}
