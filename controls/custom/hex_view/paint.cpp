// Painting: the lines in view, and one more that the window cuts, never reading at or beyond the block's end. The bytes
// are read through the guard, so that a block whose pages fail to be read shows what could be read before the first
// failure and nothing after it.
#include "guarded_read.h"
#include "hex_view.h"
#include "items.h"

#include <brenvik/text.h>

#include <algorithm>
#include <array>

namespace {

constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kFocusOverhang = 20;

// Room for the characters of one line and a NUL: on the stack when it is short, else from the process heap.
class LineBuffer {
public:
    explicit LineBuffer(int characters)
        : heap{characters >= static_cast<int>(local.size())
                   ? static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, characters + 1))
                   : nullptr},
          text{characters >= static_cast<int>(local.size()) ? heap.Get() : local.data()}
    {}

    explicit operator bool() const { return text; }
    char* Get() const { return text; }

private:
    std::array<char, 512> local;
    ProcessHeapBlock<char> heap;
    char* text;
};

void ShowLowMemory(HDC dc, RECT area) { DrawTextA(dc, "Low-memory condition!", -1, &area, kCentred); }

char Printable(BYTE byte, bool ebcdic)
{
    if (ebcdic)
        byte = Ebcdic_ToAscii(byte);
    return byte >= 0x20 && byte <= 0x7E ? static_cast<char>(byte) : '.';
}

// Writes the bytes from `offset` to `end` with `format` (place, byte) -> next place, a piece at a time. False, after
// the bytes before it are written, when a byte cannot be read.
template <class Format>
bool FormatBytes(const HexViewData& data, LONGLONG offset, LONGLONG end, char*& next, const Format& format)
{
    constexpr UINT kPiece = 256;
    BYTE piece[kPiece];
    while (offset < end) {
        const auto wanted = static_cast<UINT>(std::min<LONGLONG>(end - offset, kPiece));
        const UINT read = HexView_GuardedCopy(piece, static_cast<const BYTE*>(data.pv) + offset, wanted);
        for (UINT index = 0; index < read; ++index)
            next = format(next, piece[index]);
        if (read < wanted)
            return false;
        offset += read;
    }
    return true;
}

RECT FirstLine(const RECT& area, const LineInfo& info)
{
    return {area.left, area.top, area.right, area.top + info.lineHeight};
}

} // namespace

// Erasing goes to the default procedure, which has no brush of the class to erase with.
LRESULT HexView::OnPrint(HDC dc, LPARAM options) const
{
    return PrintControl(*this, dc, options, [&] {
        if (options & PRF_ERASEBKGND)
            DefWindowProcA(hwnd, WM_ERASEBKGND, As<WPARAM>(dc), 0);
    });
}

void HexView::DoPaint(HDC dc)
{
    if (!ZO_ASSERT(dc, "(\"HexView::DoPaint() called with null device context\", 0 != hdc)"))
        return;
    if (HasFocus())
        DrawFocus(dc);
    const ReadGuard guard;

    const RECT area = DrawingArea();
    if (!data.pv) {
        DrawWindowText(dc, area);
        return;
    }
    const LineInfo info = ComputeLineInfo(dc, GetRectWidth(area), GetRectHeight(area));
    if (!info.itemsPerLine)
        return;
    if (Has(QHVS_TEXTONLY))
        DrawCharacters(dc, area, info, info.itemsPerLine);
    else if (GroupCode() == QHVS_CONTINUOUS)
        DrawContinuous(dc, area, info);
    else if (!Has(QHVS_SHOWTEXT))
        DrawItems(dc, area, info);
    else
        DrawItemsAndText(dc, area, info);
}

// Open at the edge toward more lines, so that the rectangle seems to go on beyond the window.
void HexView::DrawFocus(HDC dc) const
{
    RECT rect = ClientRect(hwnd);
    InflateRect(&rect, -metrics.horizontalMargin / 2, -metrics.verticalMargin / 2);
    if (const int maximum = ScrollMaximum()) {
        const int position = ScrollPosition();
        if (position != 0)
            rect.top -= kFocusOverhang;
        if (position != maximum)
            rect.bottom += kFocusOverhang;
    }
    DrawFocusRect(dc, &rect);
}

void HexView::DrawWindowText(HDC dc, const RECT& area) const
{
    const int length = GetWindowTextLengthA(hwnd);
    const LineBuffer text{length};
    RECT place = area;
    if (!text)
        return ShowLowMemory(dc, area);
    GetWindowTextA(hwnd, text.Get(), length + 1);
    DrawTextA(dc, text.Get(), -1, &place, kCentred);
}

void HexView::DrawContinuous(HDC dc, const RECT& area, const LineInfo& info) const
{
    const LineBuffer line{info.itemsPerLine};
    if (!line)
        return ShowLowMemory(dc, area);
    const LONGLONG perLine = info.itemsPerLine / 2;
    const HexDigits hex{Has(QHVS_UPPERCASE_HEX)};
    const auto digits = [&](char* at, BYTE byte) { return hex.Byte(at, byte); };
    RECT rect = FirstLine(area, info);
    for (LONGLONG offset = ScrollPosition() * perLine, row = 0; row <= info.lines && offset < data.cb; ++row) {
        const LONGLONG end = std::min<LONGLONG>(offset + perLine, data.cb);
        char* next = line.Get();
        const bool read = FormatBytes(data, offset, end, next, digits);
        DrawTextA(dc, line.Get(), static_cast<int>(next - line.Get()), &rect, DT_SINGLELINE);
        if (!read)
            return;
        offset = end;
        OffsetRect(&rect, 0, info.lineHeight);
    }
}

void HexView::DrawCharacters(HDC dc, const RECT& area, const LineInfo& info, int perLine) const
{
    const LineBuffer line{perLine};
    if (!line)
        return ShowLowMemory(dc, area);
    const bool ebcdic = Has(QHVS_EBCDIC);
    const auto character = [&](char* at, BYTE byte) {
        *at = Printable(byte, ebcdic);
        return at + 1;
    };
    RECT rect = FirstLine(area, info);
    for (LONGLONG offset = LONGLONG{ScrollPosition()} * perLine, row = 0; row <= info.lines && offset < data.cb;
         ++row) {
        const LONGLONG end = std::min<LONGLONG>(offset + perLine, data.cb);
        char* next = line.Get();
        const bool read = FormatBytes(data, offset, end, next, character);
        DrawTextA(dc, line.Get(), static_cast<int>(next - line.Get()), &rect, DT_SINGLELINE | DT_NOPREFIX);
        if (!read)
            return;
        offset = end;
        OffsetRect(&rect, 0, info.lineHeight);
    }
}

// An incomplete last item is padded with zeros: at its end with QHVS_PADLASTITEM and shown whole, or else at its start,
// so that the bytes present are its high-order ones and their digits come first, and only they are shown.
void HexView::DrawItems(HDC dc, const RECT& area, const LineInfo& info) const
{
    const int digits = DigitsPerItem(GroupCode());
    const int itemBytes = digits / 2;
    const bool prefixed = Has(QHVS_0x_PREFIX);
    const HexDigits hex{Has(QHVS_UPPERCASE_HEX)};
    const auto* bytes = static_cast<const BYTE*>(data.pv);
    const LONGLONG perLine = info.itemsPerLine;
    const LONGLONG first = LONGLONG{ScrollPosition()} * perLine * digits / 2;

    char text[kLongestItem];
    RECT rect = FirstLine(area, info);
    for (LONGLONG row = 0; row <= info.lines; ++row) {
        for (LONGLONG column = 0; column < perLine; ++column) {
            const LONGLONG index = row * perLine + column;
            const LONGLONG offset = first + index * digits / 2;
            if (offset >= data.cb)
                return;
            const auto remaining = static_cast<int>(std::min<LONGLONG>(data.cb - offset, itemBytes));
            // A nibble item reads the byte that holds it.
            const UINT wanted = itemBytes ? remaining : 1;
            BYTE item[kLongestItem / 2]{};
            const bool whole = Has(QHVS_PADLASTITEM);
            BYTE* place = item + (remaining < itemBytes && !whole ? itemBytes - remaining : 0);
            if (HexView_GuardedCopy(place, bytes + offset, wanted) < wanted)
                return;
            if (remaining < itemBytes) {
                const int length = hex.Item(text, item, GroupCode(), false, prefixed);
                DrawTextA(dc, text, whole ? length : length - (digits - 2 * remaining), &rect, 0);
                return;
            }
            const int length = hex.Item(text, item, GroupCode(), index % 2, prefixed);
            DrawTextA(dc, text, length, &rect, 0);
            rect.left += info.itemWidth + metrics.itemGap;
        }
        rect.left = area.left;
        OffsetRect(&rect, 0, info.lineHeight);
    }
}

void HexView::DrawItemsAndText(HDC dc, const RECT& area, const LineInfo& info) const
{
    const int count = info.itemsPerLine;
    const int digits = DigitsPerItem(GroupCode());
    ZO_ASSERT(count * digits % 2 == 0, "0 == (info.numItemsPerLine * nibblesPerItem) % 2");
    const int characters = count * digits / 2;
    RECT items = area;
    items.right = area.left + count * info.itemWidth + (count - 1) * metrics.itemGap;

    RECT column = area;
    column.left = items.right + metrics.horizontalMargin;
    const int room = area.right - items.right;
    const int width = metrics.horizontalMargin + info.charWidth * characters;
    if (width < room) {
        switch (const UINT alignment = style & QHVS_TEXTALIGNMASK) {
        case QHVS_TEXTCENTRE: column.left += (room - width) / 2; break;
        case QHVS_TEXTLEFT: break;
        case QHVS_TEXTRIGHT: column.left += room - width; break;
        default: Trace_PrintfA("%s: Unrecognised text alignment style: 0x%04x\n", WC_ZOHEXVIEWA, alignment); break;
        }
    }
    DrawItems(dc, items, info);
    DrawCharacters(dc, column, info, characters);
}
