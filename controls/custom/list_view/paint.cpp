// Drawing: the header items, always, and the rows of the extended report from their typed cells.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <controls/core/resources.h>
#include <galdry/paint.h>
#include <hoskel/bitmap.h>
#include <hoskel/text.h>

#include <algorithm>

namespace {

constexpr int kCellMargin = 2;
constexpr int kNextCellGap = 12;
constexpr int kHeaderMargin = 6;
constexpr UINT kReadMask = QCCIF_TYPE | QCCIF_PARAM | QCCIF_STATE | QCCIF_TEXTCLR | QCCIF_BKCLR | QCCIF_TEXT;
constexpr UINT kStateReadMask = 0x8F;
// What a row's state holds for its drawing beyond what a read of its cell gives: the child's item keeps them.
constexpr UINT kItemOnlyStates = QCCIS_GREYED | LVIS_OVERLAYMASK;
constexpr UINT kPathFlag = 0x80000000;
constexpr ROpType kTransparentColour = -5;
constexpr COLORREF kMarkBackground = RGB(255, 0, 0);

COLORREF SystemOr(COLORREF colour, int fallback) { return IsValidColour(colour) ? colour : GetSysColor(fallback); }

RECT ItemPart(HWND child, int item, int part)
{
    RECT rect{.left = part};
    SendMessageA(child, LVM_GETITEMRECT, item, As<LPARAM>(&rect));
    return rect;
}

int IconWidth(HIMAGELIST list, int* height = nullptr)
{
    int cx = 0, cy = 0;
    if (list)
        ImageList_GetIconSize(list, &cx, &cy);
    if (height)
        *height = cy;
    return cx;
}

struct RowLook {
    COLORREF text;
    COLORREF background;
    bool cellColours;
};

// The callback colours and image of a row, from the parent; the window's own when it has none to give. False when the
// parent has destroyed the control.
bool AskCallbacks(const ListViewCtrl& list, const CellItemA& cell, RowLook& look, int& image)
{
    const struct {
        bool callback;
        UINT bit;
    } asked[] = {{look.background == QCCIV_CALLBACK_CLR, QCCIF_BKCLR},
                 {look.text == QCCIV_CALLBACK_CLR, QCCIF_TEXTCLR},
                 {image == QCCIV_CALLBACK_IMAGE, QCCIF_IMAGE}};
    if (!std::ranges::any_of(asked, [](const auto& entry) { return entry.callback; }))
        return true;

    CellItemA question{.mask = QCCIF_STATE,
                       .nItem = cell.nItem,
                       .state = cell.state,
                       .stateMask = cell.stateMask,
                       .image = QCCIV_CALLBACK_IMAGE,
                       .clrText = QCCIV_CALLBACK_CLR,
                       .clrBk = QCCIV_CALLBACK_CLR};
    if (cell.mask & QCCIF_PARAM) {
        question.mask |= QCCIF_PARAM;
        question.lParam = cell.lParam;
    }
    for (const auto& [callback, bit] : asked)
        question.mask |= callback ? bit : 0;
    if (!list.AskCellInfo(question))
        question = {.image = QCCIV_NO_IMAGE, .clrText = CLR_INVALID, .clrBk = CLR_INVALID};
    if (look.background == QCCIV_CALLBACK_CLR)
        look.background = question.clrBk;
    if (look.text == QCCIV_CALLBACK_CLR)
        look.text = question.clrText;
    if (image == QCCIV_CALLBACK_IMAGE)
        image = question.image;
    return list.Alive();
}

struct CellToDraw {
    const CellItemA& cell;
    LPCSTR text; // of a string cell
    const ColumnItemA& column;
    UINT index;
    const RECT& area;
};

// A cell's colours of its own, or its column's, and its value; the row's colours are put back afterwards.
void DrawCell(const ListViewCtrl& list, const DRAWITEMSTRUCT& request, const CellToDraw& drawn, const RowLook& look)
{
    const HDC dc = request.hDC;
    const CellItemA& cell = drawn.cell;
    const ColumnItemA& column = drawn.column;
    const RECT& area = drawn.area;
    COLORREF text = look.text;
    if (look.cellColours) {
        text = cell.clrText != look.text && IsValidColour(cell.clrText) ? cell.clrText
               : IsValidColour(column.dwData2)                          ? column.dwData2
                                                                        : look.text;
        const COLORREF back = cell.clrBk != look.background && IsValidColour(cell.clrBk) ? cell.clrBk
                              : IsValidColour(column.dwData3)                            ? column.dwData3
                                                                                         : CLR_INVALID;
        const RECT margins{area.left - kCellMargin, area.top, area.right + kCellMargin, area.bottom};
        if (IsValidColour(back))
            FillSolidRect(dc, &margins, back);
    }
    const TextColourScope colour{dc, text};
    if (cell.type == QCCIT_OWNERDRAW) {
        DRAWITEMSTRUCT part = request;
        part.rcItem = area;
        list.DrawByParent(part, ParamOf(cell));
        return;
    }
    char shown[kTextBufferSize] = "";
    LPCSTR value = shown;
    if ((cell.type & kCellTypeMask) == QCCIT_STRING)
        value = drawn.text;
    else if (list.FormatCell(cell, drawn.index, shown) < 0)
        ZO_FAIL("(\"Unrecognised cell type\", 0)");
    const UINT kind = list.IsColumn(drawn.index) ? list.pColumns[drawn.index].uDirColumn : 0;
    const bool path =
        list.Flag(QLVF_DIRECTORY) &&
        ((kind & QDIRS_FOLDER) || (drawn.index == 0 && (list.dirStyle & (QDIRS_PATHNAMES | QDIRS_FULLPATH))));
    SqueezeWriteA(dc, value, -1, &area,
                  DT_SINGLELINE | DT_VCENTER | (column.fmt & kAlignmentMask) | (path ? kPathFlag : 0), nullptr);
}

// What the row's state means for its drawing, while the child has the focus or shows the selection always.
struct RowState {
    bool greyed;
    bool selected;
    bool cut;
    bool focused;
};

RowState StateOf(const ListViewCtrl& list, const DRAWITEMSTRUCT& request, const CellItemA& cell)
{
    const bool focus = GetFocus() == list.hwndChild;
    const UINT state = cell.state;
    const bool greyed = (request.itemState & ODS_DISABLED) || (state & cell.stateMask & QCCIS_GREYED);
    const bool shown = focus || (list.styleCtrl & LVS_SHOWSELALWAYS);
    return {.greyed = greyed,
            .selected = (state & (LVIS_SELECTED | LVIS_DROPHILITED)) && shown && !greyed,
            .cut = (state & LVIS_CUT) && focus,
            .focused = (state & LVIS_FOCUSED) && focus};
}

// Greyed, the error focus, selected, or the cell's own colours, which its neighbours may then change for themselves.
RowLook LookOf(const ListViewCtrl& list, const CellItemA& cell, const RowState& state, COLORREF textBackground)
{
    if (state.greyed)
        return {GetSysColor(COLOR_GRAYTEXT), textBackground, false};
    RowLook look{cell.clrText, cell.clrBk, !state.selected};
    if (list.bErrorFocus)
        look.background = list.FocusColour();
    else if (state.selected)
        look = {GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT), false};
    return look;
}

struct ImageToDraw {
    HIMAGELIST list;
    int index; // nothing is drawn below 0
};

// The state image at the foot of the icon area, then the item image beside it.
void DrawImages(HDC dc, RECT icons, ImageToDraw state, ImageToDraw item, UINT itemStyle)
{
    if (state.list) {
        int cy = 0;
        const int cx = IconWidth(state.list, &cy);
        if (state.index >= 0) {
            const int top = GetRectHeight(icons) > cy + 2 ? icons.bottom - 1 - cy : icons.top;
            ImageList_Draw(state.list, state.index, dc, icons.left, top, ILD_TRANSPARENT);
        }
        icons.left += cx;
    }
    if (item.list && item.index >= 0)
        ImageList_Draw(item.list, item.index, dc, icons.left, icons.top, itemStyle);
}

// The row's cells from left to right, each in its column; a column of unknown width runs to the label's end. `cell`
// holds the first, read into `text`.
void DrawCells(const ListViewCtrl& list, const DRAWITEMSTRUCT& request, CellItemA cell, char (&text)[kTextBufferSize],
               const RECT& label, const RowLook& look)
{
    ColumnItemA column{.mask = QCCCF_FMT | QCCCF_WIDTH | QCCCF_DATA2 | QCCCF_DATA3};
    ZO_ASSERT(list.GetColumn(0, &column),
              "(int)_Lumret_SendMsg((pCtrl->hwnds[0]),(((0x0400+0x120)+0x500)+0x09),(WPARAM)("
              "int)0,(LPARAM)(ColumnItemA *)&column)");
    RECT area{label.left + kCellMargin, label.top,
              column.cx < 0 ? label.right : request.rcItem.left + column.cx - kCellMargin, label.bottom};

    for (UINT index = 0; index < std::max<UINT>(list.nCols, 1); ++index) {
        if (cell.type & kCellTypeMask && cell.type != _QCCIT_UNINITIALISED)
            DrawCell(list, request, {cell, text, column, index, area}, look);

        if (index + 1 >= list.nCols || !list.Alive())
            break;
        text[0] = 0;
        cell = {.mask = kReadMask,
                .nItem = As<int>(request.itemID),
                .nSubItem = static_cast<int>(index + 1),
                .stateMask = kStateReadMask,
                .pszVal = text,
                .cchTextMax = sizeof text};
        column = {.mask = QCCCF_FMT | QCCCF_WIDTH | QCCCF_DATA2 | QCCCF_DATA3};
        if (!list.GetItem(&cell) || !list.GetColumn(index + 1, &column))
            break;
        const int previousRight = area.right;
        area.left = previousRight + kNextCellGap;
        area.right = column.cx < 0 ? label.right : previousRight + column.cx;
    }
}

// Where a header item's image, title and sort mark go. A width below 0 means that the item has no such part.
struct HeaderPlace {
    int imageLeft;
    RECT text;
    UINT textFlags;
    bool markFits;
};

HeaderPlace PlaceHeader(const RECT& rect, int alignment, int titleWidth, int imageWidth, int markWidth)
{
    const bool image = imageWidth >= 0;
    const int imageRoom = image ? imageWidth + kHeaderMargin : 0;
    const int content = titleWidth + imageRoom;
    const int total = content + (markWidth >= 0 ? kHeaderMargin + markWidth : 0);
    const int room = GetRectWidth(rect);
    HeaderPlace place{rect.left, rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT, markWidth >= 0 && total <= room};

    if (alignment == HDF_LEFT) {
        place.text.left = rect.left + imageRoom;
    } else if (alignment == HDF_CENTER) {
        const int block = total <= room ? total : content <= room ? content : -1;
        place.imageLeft = block >= 0 ? rect.left + (room - block) / 2 : rect.left;
        place.text.left = place.imageLeft + imageRoom;
    } else {
        place.imageLeft = rect.right - (image ? imageWidth : 0);
        place.text.right = rect.right - imageRoom - (place.markFits ? markWidth + kHeaderMargin : 0);
        place.textFlags = DT_SINGLELINE | DT_VCENTER | DT_RIGHT;
    }
    return place;
}

} // namespace

HBITMAP ListViewCtrl::SortMark(int direction, int* width)
{
    *width = 0;
    if (direction == 0 || !Flag(QLVF_SORTMARKS))
        return nullptr;
    const bool solid = HIWORD(dwComCtlVersion) >= 6;
    const bool ascending = direction > 0;
    auto& bitmap = ascending ? hbmSortAscending : hbmSortDescending;
    int& cx = ascending ? cxSortAscending : cxSortDescending;
    if (!bitmap) {
        const UINT id = ascending ? (solid ? QCCIDB_SORT_ASCENDING_SOLID : QCCIDB_SORT_ASCENDING)
                                  : (solid ? QCCIDB_SORT_DESCENDING_SOLID : QCCIDB_SORT_DESCENDING);
        bitmap.Reset(LoadStock<HBITMAP>(id));
        BITMAP info{};
        cx = bitmap && GetObjectA(bitmap, sizeof info, &info) ? info.bmWidth : 0;
    }
    *width = cx;
    return bitmap;
}

// The child goes on through its items and columns when a row or a header item is drawn: the parent, asked for a part
// of it, may not move them.
LRESULT ListViewCtrl::OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const RowsInHand inHand{*this};
    if (item.CtlType == ODT_HEADER)
        return OnDrawHeader(item);
    if (item.CtlType == ODT_LISTVIEW)
        return OnDrawRow(item);
    ZO_FAIL("0");
    return 0;
}

LRESULT ListViewCtrl::OnMeasureItem(MEASUREITEMSTRUCT& item) const
{
    if ((styleCtrl & kViewMask) == kOwnerDrawnReport)
        return MeasureByParent(item, item.itemData);
    int height = 0;
    IconWidth(ItemImages(), &height);
    item.itemHeight = RowHeight(height);
    return 1;
}

// The row's first cell as its drawing needs it, with the states that only the child's item keeps. False when the
// parent, asked for a callback value, has destroyed the control.
bool ListViewCtrl::ReadDrawnRow(CellItemA& cell)
{
    const bool read = GetItem(&cell);
    if (!Alive())
        return false;
    ZO_ASSERT(read, "(BOOL)_Lumret_SendMsg((hwnd),(((0x0400+0x120)+0x500)+0x25),0,(LPARAM)(CellItemA *)&cell)");
    cell.state = (cell.state & ~kItemOnlyStates) | SendToChild(LVM_GETITEMSTATE, cell.nItem, kItemOnlyStates);
    cell.stateMask |= kItemOnlyStates;
    return true;
}

// A row whose item the parent is hearing the deletion of has gone to the free list: its item is drawn empty.
LRESULT ListViewCtrl::OnDrawRow(const DRAWITEMSTRUCT& request)
{
    const auto* row = As<const CellItemX*>(request.itemData);
    if (RowCell(request.itemID) != row)
        return TRUE;
    AssertValidCell(row);
    ZO_ASSERT(As<int>(request.itemID) >= 0, "(Int)lpDIS->itemID >= 0");
    if (ViewKind() == kOwnerDrawnReport)
        return DrawByParent(request, row ? ParamOf(row->cell) : 0);

    const HDC dc = request.hDC;
    const int item = request.itemID;
    const HIMAGELIST images = ItemImages();
    const auto states = As<HIMAGELIST>(SendToChild(LVM_GETIMAGELIST, LVSIL_STATE));
    ZO_ASSERT(!(Flag(QLVF_HIDEITEMIMAGES) && images), "!(pCtrl->bHideItemImages && hilItem != NULL)");
    ZO_ASSERT(!(Flag(QLVF_HIDESTATEIMAGES) && states),
              "!(pCtrl->bHideStateImages && ListView_GetImageList(pCtrl->_hwndChild,LVSIL_STATE) != NULL)");

    char text[kTextBufferSize] = "";
    CellItemA cell{.mask = kReadMask | (images ? QCCIF_IMAGE : 0u),
                   .nItem = item,
                   .stateMask = kStateReadMask,
                   .pszVal = text,
                   .cchTextMax = sizeof text};
    if (!ReadDrawnRow(cell))
        return 0;
    const COLORREF textBackground = SystemOr(SendToChild(LVM_GETTEXTBKCOLOR), COLOR_WINDOW);
    const RowState state = StateOf(*this, request, cell);
    const int stateImage = StateImageOf(false, &cell);

    RowLook look = LookOf(*this, cell, state, textBackground);
    int image = images ? cell.image : QCCIV_NO_IMAGE;
    if (!AskCallbacks(*this, cell, look, image))
        return 0;
    look.background = SystemOr(look.background, COLOR_WINDOW);
    look.text = SystemOr(look.text, COLOR_WINDOWTEXT);

    const RECT bounds = request.rcItem;
    RECT label = bounds;
    label.left += kCellMargin;
    RECT icons{};
    if (images || states) {
        label = ItemPart(hwndChild, item, LVIR_LABEL);
        label.right = bounds.right;
        icons = {bounds.left + kCellMargin, bounds.top, label.left, bounds.bottom};
        FillSolidRect(dc, &icons, textBackground);
    }

    const SavedDc saved{dc};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look.text);
    FillSolidRect(dc, &label, look.background);

    UINT imageStyle = ILD_TRANSPARENT | (cell.state & LVIS_OVERLAYMASK);
    if (Flag(QLVF_BLENDIMAGES))
        imageStyle |= state.cut ? ILD_BLEND25 : state.selected ? ILD_BLEND50 : 0;
    DrawImages(dc, icons, {states, stateImage}, {images, image}, imageStyle);
    DrawCells(*this, request, cell, text, label, look);

    if (state.focused)
        DrawFocusRect(dc, &label);
    return 1;
}

LRESULT ListViewCtrl::OnDrawHeader(const DRAWITEMSTRUCT& request)
{
    const int index = request.itemID;
    ZO_ASSERT(index >= 0, "nCol >= 0");
    ZO_ASSERT(hwndHeader == request.hwndItem, "pCtrl->hwndHeader == lpDIS->hwndItem");
    if (!IsColumn(index))
        return 0;
    const ColumnItemX& column = pColumns[index];
    if (HasColumnState(column, QCCCS_OWNERDRAW))
        return PassDrawToParent(request);

    const HDC dc = request.hDC;
    int markWidth = 0;
    const HBITMAP mark = SortMark(column.nSortDir, &markWidth);
    int imageWidth = 0, imageHeight = 0;
    const bool image = (column.col.mask & QCCCF_IMAGE) && hilColumn;
    if (image)
        ImageList_GetIconSize(hilColumn, &imageWidth, &imageHeight);

    RECT rect = request.rcItem;
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    rect.left += kHeaderMargin;
    rect.right -= kHeaderMargin;
    if (request.itemState & ODS_SELECTED) {
        ++rect.left;
        ++rect.top;
    } else {
        --rect.right;
        --rect.bottom;
    }

    char title[kTextBufferSize] = "";
    HDITEMA item{.mask = HDI_WIDTH | HDI_HEIGHT | HDI_TEXT | HDI_FORMAT | HDI_LPARAM,
                 .pszText = title,
                 .cchTextMax = sizeof title};
    SendMessageA(hwndHeader, HDM_GETITEMA, index, As<LPARAM>(&item));
    title[sizeof title - 1] = 0;
    SIZE extent{};
    GetTextExtentPoint32A(dc, title, rt::Length(title), &extent);

    const int alignment = item.fmt & HDF_JUSTIFYMASK;
    ZO_ASSERT(alignment == HDF_LEFT || alignment == HDF_CENTER || alignment == HDF_RIGHT, "0");
    HeaderPlace place = PlaceHeader(rect, alignment, extent.cx, image ? imageWidth : -1, mark ? markWidth : -1);

    if (image)
        ImageList_Draw(hilColumn, column.col.image, dc, place.imageLeft, rect.top, ILD_TRANSPARENT);
    SIZE drawn{};
    const BackModeScope mode{dc, TRANSPARENT};
    SqueezeWriteA(dc, title, -1, &place.text, place.textFlags, &drawn);
    if (place.markFits) {
        const int x = place.textFlags & DT_RIGHT
                          ? place.text.right + kHeaderMargin
                          : place.text.left + std::min<int>(drawn.cx, GetRectWidth(place.text)) + kHeaderMargin;
        Bitmap_DrawTransparent(dc, mark, 0, 0, x, rect.top, -1, -1, kTransparentColour, kMarkBackground);
    }
    return 1;
}
