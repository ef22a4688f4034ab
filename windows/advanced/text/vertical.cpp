// Characters are stacked by the height of their ink, not of the font, so that a column reads evenly.
#include "line.h"

#include <hoskel/text.h>
#include <incpriv/allocation.h>

#include <span>

namespace {

constexpr UINT kVerticalAlignment = DT_VCENTER | DT_BOTTOM;
constexpr int kMargin = 1;
constexpr int kDotCount = 3;

// A place in the column: a character, with the "&" before it when it is underlined.
template <class Char>
struct Slot {
    Char text[2];
    int length;
    int height;
    int top;
};

template <class Char>
Slot<Char> MeasureSlot(HDC dc, Char character, UINT flags)
{
    Slot<Char> slot{{character}, 1};
    ZO_AW(Char, GetCharInkExtent)(dc, character, &slot.height, &slot.top, kMargin, kMargin, flags);
    return slot;
}

template <class Char>
Slot<Char> MeasureUnderlinedSlot(HDC dc, Char character, UINT flags)
{
    const Slot<Char> plain = MeasureSlot(dc, character, flags);
    return {{'&', character}, 2, plain.height + MeasureSlot<Char>(dc, '_', flags).height, plain.top};
}

template <class Char>
struct Column {
    // Measures characters until the text ends or the room is used up.
    void Fill(HDC dc, std::span<const Char> text, int room, UINT flags)
    {
        for (size_t i = 0; i < text.size() && height < room; ++i) {
            const bool underlined = text[i] == '&' && !(flags & DT_NOPREFIX);
            if (underlined && ++i == text.size())
                break;
            slots[count] = underlined ? MeasureUnderlinedSlot(dc, text[i], flags) : MeasureSlot(dc, text[i], flags);
            height += slots[count++].height;
        }
    }

    void CutTo(int room)
    {
        while (count > 0 && height > room)
            height -= slots[--count].height;
    }

    DebugBlock<Slot<Char>> slots;
    int count = 0;
    int height = 0;
};

int AlignmentOffset(UINT alignment, int spareHeight)
{
    ZO_ASSERT(alignment != kVerticalAlignment, "0");
    switch (alignment) {
    case DT_VCENTER: return (spareHeight - 2 * kMargin) / 2;
    case DT_BOTTOM: return spareHeight - 2 * kMargin;
    default: return 0;
    }
}

template <class Char>
bool DrawColumn(HDC dc, std::span<const Char> text, const RECT& rect, UINT flags, UINT alignment)
{
    Column<Char> column{DebugBlock<Slot<Char>>{ZO_ALLOC_ARRAY(Slot<Char>, text.size() + 1)}};
    if (!column.slots)
        return false;
    const int room = rect.bottom - rect.top;
    const Slot<Char> dot = MeasureSlot<Char>(dc, '.', flags);
    column.Fill(dc, text, room, flags);

    int y = rect.top + (column.count ? column.slots[0].top : dot.top);
    const bool fits = column.height < room;
    if (fits)
        y += AlignmentOffset(alignment, room - column.height);
    else
        column.CutTo(room - kDotCount * dot.height);

    for (int i = 0; i < column.count + (fits ? 0 : kDotCount); ++i) {
        const Slot<Char>& slot = i < column.count ? column.slots[i] : dot;
        DrawLine(dc, slot.text, slot.length, {rect.left, y - slot.top, rect.right, rect.bottom}, flags);
        y += slot.height;
    }
    return true;
}

template <class Char>
bool WriteVertical(HDC dc, const Char* text, int length, const RECT* rect, UINT flags, SIZE* size)
{
    flags = WithSingleLine(flags);
    if (!dc || !text || length == 0 || !*text || !rect || rect->right <= rect->left) {
        Trace_PrintfA("WriteVertical invalid parameter. One of hDC, pcszText, lpcrc\n");
        return false;
    }

    const std::span<const Char> characters(text, rt::Length(text, length < 0 ? INT_MAX : length));
    const bool drawn = DrawColumn(dc, characters, *rect, flags & ~kVerticalAlignment, flags & kVerticalAlignment);
    if (!ZO_ASSERT(!size, "0"))
        *size = {};
    return drawn;
}

} // namespace

BOOL WINAPI WriteVerticalA(HDC dc, LPCSTR text, int length, const RECT* rect, UINT flags, SIZE* size)
{
    return WriteVertical(dc, text, length, rect, flags, size);
}

BOOL WINAPI WriteVerticalW(HDC dc, LPCWSTR text, int length, const RECT* rect, UINT flags, SIZE* size)
{
    return WriteVertical(dc, text, length, rect, flags, size);
}
