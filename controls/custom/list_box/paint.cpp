// Drawing an item: its colours, its image and then its cells, each in its column.
#include "list_box.h"

#include <brenvik/file.h>
#include <fennor/file_time.h>
#include <galdry/paint.h>
#include <hoskel/file_size.h>
#include <hoskel/text.h>

namespace {

// Left free on both sides of a cell's text, so the texts of neighbouring columns are at least 4
// pixels apart.
constexpr int kCellMargin = 2;
// The size given to the formatters, which must not exceed CellText::kFormattedSize, the room that
// is there.
constexpr int kDirectoryTextSize = 41;

// CLR_INVALID stands for no colour of its own, and ColourOr then takes the next choice.
struct Colours {
    COLORREF text = CLR_INVALID;
    COLORREF background = CLR_INVALID;
};

bool IsOwnerDrawnCell(const CellItemA& cell)
{
    return cell.type == QCCIT_OWNERDRAW && (cell.mask & (QCCIF_TYPE | QCCIF_PARAM));
}

// The size, date and attributes of a directory listing have texts of their own, for as long as they are of that type.
std::optional<CellText> DirectoryText(const CellItemA& cell, UINT kind)
{
    // No value and an empty text differ: without a value PaintCell goes on to TextOf, while an
    // empty text draws nothing. A negative size and a file time of zero give the empty text.
    CellText text;
    if (kind == QDIRS_SIZE && cell.type == QCCIT_LONG) {
        if (cell.lVal >= 0)
            FileSize_ToStringA(text.formatted, kDirectoryTextSize, cell.lVal);
    } else if (kind == QDIRS_DATE && IsFileTimeType(cell.type)) {
        if (cell.ftVal.dwLowDateTime || cell.ftVal.dwHighDateTime)
            FormatCellValue(cell, FTS_NOSECONDS, {text.formatted, kDirectoryTextSize});
    } else if (kind == QDIRS_ATTRIBUTES && cell.type == QCCIT_LONG) {
        File_AttribToStringA(cell.lVal, text.formatted, kDirectoryTextSize);
    } else {
        return std::nullopt;
    }
    text.length = rt::Length(text.formatted);
    return text;
}

// Draws one item. The parent is asked for callback values on the way, and the drawing stops if it deletes rows.
class ItemPainter {
public:
    ItemPainter(const ListBoxCtrl& box, const DRAWITEMSTRUCT& request, const CellItemX* row)
        : box{box}, request{request}, dc{request.hDC}, item{As<int>(request.itemID)}, row{row},
          first{row ? row->cell : CellItemA{}}, watch{box.rowIdentity}, area{request.rcItem},
          greyed{(request.itemState & ODS_DISABLED) || (first.state & first.stateMask & QCCIS_GREYED)},
          selected{(request.itemState & ODS_SELECTED) && !greyed && !(box.styleCtrl & LBS_NOSEL)},
          opaque{(request.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) || selected || greyed}
    {}

    void Paint();

private:
    CellItemA Question(UINT member) const;
    COLORREF RowColour(UINT bit, COLORREF CellItemA::*member, ColourSlot slot) const;
    Colours PlainColours() const;
    Colours ColoursOf(const CellItemA& cell, const ColumnItemA& column) const;
    int Image() const;
    void Fill(const RECT& rect, COLORREF colour) const { FillSolidRect(dc, &rect, colour); }
    void PaintImage(COLORREF background);
    void PaintCells() const;
    void PaintCell(const CellItemA& cell, const ColumnItemX& column, const RECT& rect) const;
    UINT TextFlags(const CellItemA& cell, const ColumnItemX& column) const;

    const ListBoxCtrl& box;
    const DRAWITEMSTRUCT& request;
    const HDC dc;
    const int item;
    const CellItemX* const row;
    // Copied so that the colours, the state and the image can still be read after a question to
    // the parent has cost the row.
    const CellItemA first; // without its texts, which are not the copy's own
    // Made before the parent is asked anything. PaintCells tests it before it follows the row's
    // pointers.
    const RowWatch watch;
    RECT area;
    // The order of these members counts, since they are initialised as declared: selected reads
    // greyed, and opaque reads both.
    const bool greyed;
    const bool selected;

    // Otherwise only the focus rectangle comes or goes. What is there is then left alone, as that is drawn by XOR.
    const bool opaque;
    Colours colours;
};

void ItemPainter::Paint()
{
    // An empty list box is drawn with itemID -1 to show the focus. An area without height gets
    // that of an item, so that the focus rectangle can be seen.
    if (item < 0 && GetRectHeight(area) <= 0)
        area.bottom = area.top + box.ItemHeight();

    // The plain colours are worked out for a selected row too, because its image stands on the
    // plain background and not on the highlight.
    const Colours plain = greyed ? Colours{GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_WINDOW)} : PlainColours();
    colours = selected ? Colours{GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)} : plain;

    // A parent that destroys the list box while it is asked takes the child's device context with it.
    if (!box.Alive())
        return;

    const TextColourScope textColour{dc, colours.text};
    const BackColourScope backColour{dc, colours.background};
    const BackModeScope backMode{dc, TRANSPARENT};
    // This comes before the fill because PaintImage moves area.left past the image; the highlight,
    // the cells and the focus rectangle then begin to the right of it.
    if (item >= 0 && box.bShowImages && ImageHolder_HasImageList(box.hImages))
        PaintImage(plain.background);
    if (opaque)
        Fill(area, colours.background);
    PaintCells();

    // When a plain row loses the focus, the action is ODA_FOCUS without ODS_FOCUS and opaque is
    // false: drawing the rectangle a second time removes it. In a selected row the fill has
    // removed it already, so nothing is drawn.
    if (box.Alive() && !greyed && ((request.itemState & ODS_FOCUS) || ((request.itemAction & ODA_FOCUS) && !opaque)))
        DrawFocusRect(dc, &area);
}

CellItemA ItemPainter::Question(UINT member) const
{
    // The row's own parameter goes along only when the row has one, and the values asked for start
    // as the callback marks.
    return {.mask = member | (first.mask & QCCIF_PARAM),
            .nItem = item,
            .nSubItem = first.nSubItem,
            .state = first.state,
            .stateMask = first.stateMask,
            .lParam = ParamOf(first),
            .image = QCCIV_CALLBACK_IMAGE,
            .clrText = QCCIV_CALLBACK_CLR,
            .clrBk = QCCIV_CALLBACK_CLR};
}

// An unanswered text colour is the list box's own, and an unanswered background the parent's.
COLORREF ItemPainter::RowColour(UINT bit, COLORREF CellItemA::*member, ColourSlot slot) const
{
    // The slot's colour may itself be invalid; PlainColours then turns to the parent and at last
    // to the system colours.
    if (!(first.mask & bit))
        return box.Colour(slot);
    if (first.*member != QCCIV_CALLBACK_CLR)
        return first.*member;

    CellItemA answer = Question(bit);
    if (box.AskCellInfo(answer))
        return answer.*member;
    return slot == kTextSlot ? box.Colour(slot) : CLR_INVALID;
}

Colours ItemPainter::PlainColours() const
{
    const COLORREF background =
        box.bErrorFocus ? box.Colour(kFocusSlot) : RowColour(QCCIF_BKCLR, &CellItemA::clrBk, kTextBackgroundSlot);
    // Paint uses only the background of a selected row's plain colours, so the parent is spared
    // the question about its text.
    const COLORREF text =
        selected ? GetSysColor(COLOR_WINDOWTEXT) : RowColour(QCCIF_TEXTCLR, &CellItemA::clrText, kTextSlot);

    Colours parent;
    // WM_CTLCOLORLISTBOX is sent only when a colour is still missing, and only the missing one is
    // taken from the answer. The questions above may have destroyed the list box, hence the test.
    if (!(IsValidColour(text) && IsValidColour(background)) && box.Alive())
        GetParentCtlColours(box.hwnd, dc, WM_CTLCOLORLISTBOX, &parent.text, &parent.background);
    return {ColourOr(text, ColourOr(parent.text, GetSysColor(COLOR_WINDOWTEXT))),
            ColourOr(background, ColourOr(parent.background, GetSysColor(COLOR_WINDOW)))};
}

// A cell's colours where they are not the row's, else its column's; invalid where it has none of its own.
Colours ItemPainter::ColoursOf(const CellItemA& cell, const ColumnItemA& column) const
{
    if (greyed || selected)
        return {};

    // A cell colour equal to the row's counts as none. With a red row, a red cell and a blue
    // column the result is blue; a green cell stays green. Without a column colour the result is
    // invalid, and PaintCell uses the row's.
    const auto choose = [](bool inCell, COLORREF own, COLORREF ofRow, bool inColumn, COLORREF ofColumn) {
        return inCell && IsValidColour(own) && own != ofRow ? own : inColumn ? ofColumn : CLR_INVALID;
    };
    return {choose(cell.mask & QCCIF_TEXTCLR, cell.clrText, colours.text, column.mask & QCCCF_DATA2, column.dwData2),
            choose(cell.mask & QCCIF_BKCLR, cell.clrBk, colours.background, column.mask & QCCCF_DATA3, column.dwData3)};
}

// A class that is derived from the list box may supply what the parent does not.
int ItemPainter::Image() const
{
    if (!(first.mask & QCCIF_IMAGE))
        return QCCIV_NO_IMAGE;
    if (first.image != QCCIV_CALLBACK_IMAGE)
        return first.image;
    CellItemA answer = Question(QCCIF_IMAGE);
    return box.AskCellInfo(answer) || box.AskCellInfo(answer, box.hwnd) ? answer.image : QCCIV_NO_IMAGE;
}

void ItemPainter::PaintImage(COLORREF background)
{
    const SIZE size = box.ImageSize();
    const RECT place{area.left, area.top, area.left + size.cx, area.bottom};
    // Moved even when nothing is painted here, as the focus rectangle must fall exactly where it
    // was drawn before to be erased.
    area.left = place.right;
    if (!opaque)
        return;

    Fill(place, background);
    // Image() may ask the parent, so the list box is tested after it. An index outside the image
    // list draws nothing, but the place stays filled and reserved.
    if (const int image = Image(); box.Alive() && image >= 0 && image < ImageHolder_GetImageCount(box.hImages)) {
        // An image of 16 in a row of 20 starts 2 below the top; one taller than the row starts at
        // the top.
        const int top = place.top + std::max<int>(GetRectHeight(place) - size.cy, 0) / 2;
        ImageHolder_Draw(box.hImages, dc, image, place.left, top,
                         selected && box.bSelectImage ? IHD_BLEND50 : IHD_TRANSPARENT);
    }
}

// The columns are laid out from x = 0, wherever the item begins.
void ItemPainter::PaintCells() const
{
    // With widths 100 and 50 and no image, the first cell runs from 2 to 98 and the second from
    // 102 to 148. An image 16 wide moves only the first cell's left edge, to 18.
    RECT rect{area.left + kCellMargin, area.top, -kCellMargin, area.bottom};
    const CellItemX* cell = watch ? row : nullptr;
    for (int index = 0; cell && box.IsColumn(index); ++index) {
        // A copy, because painting the cell may ask the parent, which may change the columns
        // meanwhile.
        const ColumnItemX column = box.pColumns[index];
        // A negative width takes what is left of the item. A multi-column list box shows one cell
        // per item, over its whole width.
        rect.right = column.col.cx < 0 || box.IsMultiColumn() ? area.right : rect.right + column.col.cx;
        if (cell->cell.type != _QCCIT_UNINITIALISED)
            PaintCell(cell->cell, column, rect);
        rect.left = rect.right + 2 * kCellMargin;
        // The link is read only while the watch holds, since the cell may have been deleted while
        // it was painted.
        cell = watch && !box.IsMultiColumn() ? cell->next : nullptr;
    }
}

void ItemPainter::PaintCell(const CellItemA& cell, const ColumnItemX& column, const RECT& rect) const
{
    const Colours own = ColoursOf(cell, column.col);
    const TextColourScope textColour{dc, ColourOr(own.text, colours.text)};
    const BackColourScope backColour{dc, ColourOr(own.background, colours.background)};
    // Without a background of its own the cell stands on what Paint has filled already.
    if (opaque && IsValidColour(own.background))
        Fill(rect, own.background);

    if (IsOwnerDrawnCell(cell)) {
        DRAWITEMSTRUCT part = request;
        part.rcItem = rect;
        box.DrawByParent(part, cell.lParam);
    } else if (opaque && rect.left < rect.right) {
        // Worked out before TextOf, which may ask the parent: TextFlags reads the row, and the row
        // may be gone afterwards.
        const UINT flags = TextFlags(cell, column);
        auto text = DirectoryText(cell, box.bDirListing ? column.uDirColumn : 0);
        if (!text)
            text = box.TextOf(item, cell);
        // The text outlives its cell, but the device context does not outlive the list box.
        if (text->length > 0 && box.Alive())
            SqueezeWriteA(dc, text->Get(), text->length, &rect, flags, nullptr);
    }
}

UINT ItemPainter::TextFlags(const CellItemA& cell, const ColumnItemX& column) const
{
    // The first cell is known by its address, so the cell must reach this method by reference and
    // not as a copy.
    const bool path = box.bDirListing && (column.uDirColumn == QDIRS_FOLDER ||
                                          (&cell == &row->cell && (box.dirStyle & (QDIRS_PATHNAMES | QDIRS_FULLPATH))));
    const bool right = (column.col.mask & QCCCF_FMT) && (column.col.fmt & QCCCFMT_RIGHT);
    return DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (right ? DT_RIGHT : DT_LEFT) | (path ? SQUEEZE_PATH : 0);
}

} // namespace

LRESULT ListBoxCtrl::OnDrawItem(const DRAWITEMSTRUCT& item) const
{
    const CellItemX* row = As<int>(item.itemID) < 0 ? nullptr : RowFromData(item.itemData);
    AssertValid(row);
    // An owner-drawn first cell hands the whole item to the parent; the test in PaintCell is for
    // the cells after it.
    if (IsOwnerDrawn() || (row && IsOwnerDrawnCell(row->cell)))
        return DrawByParent(item, row ? row->cell.lParam : 0);

    ItemPainter{*this, item, row}.Paint();
    return 1;
}

LRESULT ListBoxCtrl::OnMeasureItem(MEASUREITEMSTRUCT& item) const
{
    if (!IsOwnerDrawn()) {
        item.itemHeight = ItemHeight();
        return 1;
    }
    // Only a list box with items of varying height, in both windows' styles, asks about a
    // particular row. Otherwise the parent is asked with a parameter of 0.
    const bool perItem = (styleChild & styleCtrl & LBS_OWNERDRAWVARIABLE) && As<int>(item.itemID) >= 0;
    const CellItemX* row = perItem ? RowFromData(item.itemData) : nullptr;
    return MeasureByParent(item, row ? row->cell.lParam : 0);
}
