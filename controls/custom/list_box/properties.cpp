// The data, image, state and colours of items, which live in a row's first cell, and the list box's own colours.
#include "list_box.h"

namespace {

struct CellColour {
    UINT bit;
    COLORREF CellItemA::*member;

    COLORREF In(const CellItemA& cell) const { return cell.mask & bit ? cell.*member : CLR_INVALID; }
};

constexpr CellColour kText{QCCIF_TEXTCLR, &CellItemA::clrText};
constexpr CellColour kBackground{QCCIF_BKCLR, &CellItemA::clrBk};

const CellColour& CellColourFor(ColourSlot slot) { return slot == kTextSlot ? kText : kBackground; }

LONG PackedState(const CellItemA& cell) { return MAKELONG(cell.state & cell.stateMask, cell.stateMask); }

} // namespace

LRESULT ListBoxCtrl::SetItemData(int item, LPARAM data)
{
    CellItemX* row = ReportedRowAt(item);
    if (!row)
        return LB_ERR;

    row->cell.mask |= QCCIF_PARAM;
    row->cell.lParam = data;
    if ((row->cell.type & QCCIT_OWNERDRAW) || IsOwnerDrawn())
        InvalidateItem(item);
    return item;
}

LRESULT ListBoxCtrl::GetItemData(int item) const
{
    const CellItemX* row = ReportedRowAt(item);
    return row && (row->cell.mask & QCCIF_PARAM) ? row->cell.lParam : LB_ERR;
}

LRESULT ListBoxCtrl::SetItemImage(int item, int image)
{
    CellItemX* row = ReportedRowAt(item);
    if (!row)
        return -1;

    row->cell.mask |= QCCIF_IMAGE;
    row->cell.image = image < ImageHolder_GetImageCount(hImages) ? std::max(image, QCCIV_NO_IMAGE) : QCCIV_NO_IMAGE;
    RECT rect{};
    GetItemRect(QCCM_GETIMAGERECT, item, &rect);
    InvalidateChild(&rect);
    return item;
}

LRESULT ListBoxCtrl::GetItemImage(int item) const
{
    const CellItemX* row = ReportedRowAt(item);
    if (!row)
        return -1;
    return row->cell.mask & QCCIF_IMAGE ? row->cell.image : QCCIV_NO_IMAGE;
}

LRESULT ListBoxCtrl::SetItemState(int item, UINT state, UINT mask)
{
    CellItemX* row = ReportedRowAt(item);
    if (!row)
        return -1;

    CellItemA& cell = row->cell;
    const LONG previous = PackedState(cell);
    cell.mask |= QCCIF_STATE;
    cell.stateMask |= mask;
    cell.state = (cell.state & ~mask) | (state & mask);
    InvalidateItem(item);
    return previous;
}

LRESULT ListBoxCtrl::GetItemState(int item, UINT mask) const
{
    const CellItemX* row = ReportedRowAt(item);
    return row ? PackedState(row->cell) & mask : -1;
}

COLORREF ListBoxCtrl::GetItemColour(int item, ColourSlot slot) const
{
    if (item < 0)
        return Colour(slot);
    const CellItemX* row = RowAt(item);
    AssertValid(row);
    return row ? ColourOr(CellColourFor(slot).In(row->cell), Colour(slot)) : CLR_INVALID;
}

COLORREF ListBoxCtrl::SetItemColour(int item, ColourSlot slot, COLORREF colour)
{
    if (item < 0)
        return ColourHolder_SetColour(hColours, slot, colour);

    const COLORREF previous = GetItemColour(item, slot);
    if (CellItemX* row = RowAt(item)) {
        row->cell.mask |= CellColourFor(slot).bit;
        row->cell.*CellColourFor(slot).member = colour;
    }
    return previous;
}

// Callers get the new colour back, not the previous one.
COLORREF ListBoxCtrl::SetFocusColour(COLORREF colour)
{
    ColourHolder_SetColour(hColours, kFocusSlot, colour);
    return colour;
}

LRESULT ListBoxCtrl::SetImageList(int index, HIMAGELIST list)
{
    const HIMAGELIST previous = ImageHolder_SetImageList(hImages, list, index, FALSE);
    ForgetItemHeight();
    if (const int height = ItemHeight(); (styleChild & LBS_OWNERDRAWFIXED) && SendToChild(LB_GETITEMHEIGHT) < height)
        SendToChild(LB_SETITEMHEIGHT, 0, height);
    return As<LRESULT>(previous);
}

LRESULT ListBoxCtrl::ShowImages(bool show)
{
    if (std::exchange(bShowImages, show) == show)
        return show;

    RECT area = ClientRect(hwndChild);
    if (!IsMultiColumn())
        area.right = CellExtent(0, 0).right;
    if (hwndChild)
        InvalidateAndUpdate(hwndChild, &area);
    return !show;
}

LRESULT ListBoxCtrl::OnColourList(HDC dc)
{
    const LRESULT parentBrush = SendToParent(WM_CTLCOLORLISTBOX, As<WPARAM>(dc), As<LPARAM>(hwnd));
    if (!Alive())
        return parentBrush;
    if (const COLORREF text = Colour(kTextSlot); IsValidColour(text))
        SetTextColor(dc, text);
    if (const COLORREF focus = Colour(kFocusSlot); bErrorFocus && IsValidColour(focus)) {
        SetBkColor(dc, focus);
        return As<LRESULT>(hbrFocus.For(focus));
    }
    if (const COLORREF behindText = Colour(kTextBackgroundSlot); IsValidColour(behindText))
        SetBkColor(dc, behindText);
    const COLORREF background = Colour(kBackgroundSlot);
    return IsValidColour(background) ? As<LRESULT>(hbrBk.For(background)) : parentBrush;
}

LRESULT ListBoxCtrl::OnColourEditCell(HDC dc, HWND sender)
{
    ZO_ASSERT(sender == hwndEditCell, "lpCtrl->hwndEditCell == hwndChild");

    const COLORREF focus = Colour(kFocusSlot);
    const CellItemX* edited = bErrorFocus && IsValidColour(focus) ? nullptr : CellAt(EditItem(), EditColumn());
    const auto colourFor = [&](ColourSlot slot) {
        return ColourOr(edited ? CellColourFor(slot).In(edited->cell) : CLR_INVALID, Colour(slot));
    };
    // The edit is inside its own painting: the parent may change the rows meanwhile, but not end the edit.
    const FlagScope colouring{bColouringEdit, true};
    return ColourEditCell(dc, focus, colourFor(kTextSlot), colourFor(kTextBackgroundSlot));
}
