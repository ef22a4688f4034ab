// What the child, its header, the edit cell and the edit bar tell the control.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>

#include <algorithm>

namespace {

// Notification codes count down from their block's first, so a range is given from its last code.
bool IsBetween(UINT code, UINT last, UINT first) { return code >= last && code <= first; }

// The header's notifications of changing and tracking items, in either character set.
bool IsHeaderCode(UINT code)
{
    return IsBetween(code, HDN_TRACKA, HDN_ITEMCHANGINGA) || IsBetween(code, HDN_TRACKW, HDN_ITEMCHANGINGW);
}

bool IsIgnoredCode(UINT code)
{
    return code == LVN_ODCACHEHINT || code == LVN_ITEMACTIVATE || code == LVN_ODSTATECHANGED ||
           code == LVN_ODFINDITEMA || code == LVN_MARQUEEBEGIN || code == LVN_ODFINDITEMW;
}

bool IsDisplayCode(UINT code)
{
    return code == LVN_BEGINLABELEDITA || code == LVN_BEGINLABELEDITW || code == LVN_ENDLABELEDITA ||
           code == LVN_ENDLABELEDITW || code == LVN_GETDISPINFOA || code == LVN_GETDISPINFOW ||
           code == LVN_SETDISPINFOA || code == LVN_SETDISPINFOW;
}

bool IsListCode(UINT code)
{
    return code == LVN_ITEMCHANGING || code == LVN_ITEMCHANGED || code == LVN_INSERTITEM || code == LVN_DELETEITEM ||
           code == LVN_DELETEALLITEMS || code == LVN_COLUMNCLICK || code == LVN_BEGINDRAG || code == LVN_BEGINRDRAG;
}

} // namespace

LRESULT ListViewCtrl::OnNotify(NMHDR& header)
{
    Trace_Nfy(QWC_ZoListView, hwnd, &header);
    const UINT code = header.code;
    if (IsHeaderCode(code) || IsIgnoredCode(code))
        return 0;
    if (IsDisplayCode(code))
        return OnDisplayNotify(reinterpret_cast<NMLVDISPINFOA&>(header));
    if (IsListCode(code))
        return OnListNotify(reinterpret_cast<NMLISTVIEW&>(header));
    if (IsBetween(code, NM_KILLFOCUS, NM_OUTOFMEMORY))
        return OnCommonNotify(header);

    switch (code) {
    case QEBNM_GETBTNSTATE: return OnButtonState(reinterpret_cast<EditBarBtnState&>(header));
    case QCCNM_MODIFYMENU:
    case QCCNM_MENUSELECTA:
    case QCCNM_MENUSELECTW: return 0;
    case QECNM_POSCHANGING: return OnEditCellMoving(reinterpret_cast<EditCellPosInfo&>(header));
    case LVN_GETINFOTIPA:
    case LVN_GETINFOTIPW: return OnInfoTip(reinterpret_cast<const NMLVGETINFOTIPA&>(header));
    case LVN_KEYDOWN: return OnKeyDownNotify(reinterpret_cast<const NMLVKEYDOWN&>(header));
    default: Trace_PrintfA("%s: Unrecognised, and unhandled, notification: 0x%08x\n", kClassName, code); return 0;
    }
}

// The control has no tips of its own: the request is only traced.
LRESULT ListViewCtrl::OnInfoTip(const NMLVGETINFOTIPA& block) const
{
    Trace_PrintfA(block.hdr.code == LVN_GETINFOTIPA ? "%s: OnGetInfoTipA(): item: %d; subitem: %d\n"
                                                    : "%s: OnGetInfoTipW(): item: %d; subitem: %d\n",
                  kClassName, block.iItem, block.iSubItem);
    return 0;
}

LRESULT ListViewCtrl::OnKeyDownNotify(const NMLVKEYDOWN& block) const
{
    NMLVKEYDOWN copy = block;
    copy.hdr = Header(block.hdr.code);
    return Notify(copy.hdr);
}

LRESULT ListViewCtrl::OnDisplayNotify(NMLVDISPINFOA& block)
{
    NMLVDISPINFOA copy = block;
    copy.hdr = Header(block.hdr.code);
    LRESULT result = 0;
    switch (block.hdr.code) {
    case LVN_BEGINLABELEDITA:
    case LVN_BEGINLABELEDITW: result = OnBeginLabelEdit(copy); break;
    case LVN_ENDLABELEDITA:
    case LVN_ENDLABELEDITW: result = OnEndLabelEdit(copy); break;
    case LVN_GETDISPINFOA: result = OnGetDisplayInfo(copy); break;
    case LVN_GETDISPINFOW: result = OnWideDisplayInfo(copy); break;
    default: ZO_FAIL("0"); break; // the child is never given editable callback texts
    }
    block.item = copy.item;
    return result;
}

// A child of the wide character set asks for texts in its own; the control makes them in ANSI.
LRESULT ListViewCtrl::OnWideDisplayInfo(NMLVDISPINFOA& block)
{
    const auto wide = reinterpret_cast<LPWSTR>(block.item.pszText);
    const int room = block.item.cchTextMax;
    char text[kTextBufferSize] = "";
    const bool asked = (block.item.mask & LVIF_TEXT) && wide && room > 0;
    if (asked) {
        block.item.pszText = text;
        block.item.cchTextMax = sizeof text;
    }
    const LRESULT result = OnGetDisplayInfo(block);
    if (asked) {
        if (!MultiByteToWideChar(CP_ACP, 0, text, -1, wide, room))
            wide[room - 1] = 0;
        block.item.pszText = reinterpret_cast<LPSTR>(wide);
        block.item.cchTextMax = room;
    }
    return result;
}

LRESULT ListViewCtrl::OnListNotify(NMLISTVIEW& block)
{
    // A move writes both rows' items in the child at once: the parent hears of no half exchange, and cannot refuse one.
    // A quiet deletion tells the parent of its item afterwards.
    const bool changing = block.hdr.code == LVN_ITEMCHANGING || block.hdr.code == LVN_ITEMCHANGED;
    if ((bExchangingRows || bDeletingQuietly) && changing)
        return 0;
    NMLISTVIEW copy = block;
    copy.hdr = Header(block.hdr.code);
    switch (block.hdr.code) {
    case LVN_COLUMNCLICK:
        if (const LRESULT sorted = OnColumnClick(copy))
            return sorted;
        break;
    case LVN_DELETEALLITEMS: return OnDeleteAllItems(copy);
    case LVN_DELETEITEM: return OnDeleteItem(block, copy);
    case LVN_INSERTITEM:
        ZO_ASSERT(pcellInserting, "pCtrl->pcellInserting");
        ZO_ASSERT(uState & kInserting, "pCtrl->bInserting");
        break;
    case LVN_ITEMCHANGED:
        if (hwndEditBar && ((copy.uNewState ^ copy.uOldState) & LVIS_SELECTED))
            RefreshEditBar();
        break;
    default: break;
    }
    return PassListNotify(block, copy);
}

// The parent's answer goes back to the child, with what the parent wrote into the copy.
LRESULT ListViewCtrl::PassListNotify(NMLISTVIEW& block, NMLISTVIEW& copy) const
{
    const LRESULT answer = Notify(copy.hdr);
    std::copy_n(reinterpret_cast<BYTE*>(&copy) + offsetof(NMLISTVIEW, iItem), sizeof copy - offsetof(NMLISTVIEW, iItem),
                reinterpret_cast<BYTE*>(&block) + offsetof(NMLISTVIEW, iItem));
    return answer;
}

LRESULT ListViewCtrl::OnCommonNotify(const NMHDR& header)
{
    const UINT code = header.code;
    if (code == NM_KILLFOCUS || code == NM_SETFOCUS) {
        ShowFocusColour(code == NM_SETFOCUS);
        if (Flag(QLVF_EXTENDEDREPORT) && IsReport())
            RepaintSelection();
    }
    if (code == NM_CLICK)
        NoteClick();
    NMHDR bare = Header(code);
    return Notify(bare);
}

// The focus colour goes with the focus unless the edit cell takes it; with QCCFS_ALWAYS it comes with the focus too.
void ListViewCtrl::ShowFocusColour(bool focused)
{
    if (!focused && bErrorFocus && (!hwndEditCell || GetFocus() != hwndEditCell)) {
        InvalidateChild();
        bErrorFocus = false;
    }
    if (focused && FocusStyle() == QCCFS_ALWAYS && !bErrorFocus) {
        bErrorFocus = true;
        InvalidateChild();
    }
}

// In the extended report the control draws the rows, and the selected ones look different without the focus.
void ListViewCtrl::RepaintSelection() const
{
    if (!(styleCtrl & LVS_SINGLESEL)) {
        RepaintChild();
        return;
    }
    RECT rect{.left = LVIR_BOUNDS};
    const int only = SendToSelf(QCCM_GETONLYSEL);
    if (only >= 0 && SendToChild(LVM_GETITEMRECT, only, As<LPARAM>(&rect)))
        RepaintChild(&rect);
}

// A click on another item, or beside the items, changes what the edit bar offers.
void ListViewCtrl::NoteClick()
{
    POINT point{};
    int item = -1;
    if (GetCursorPos(&point) && ScreenToClient(hwndChild, &point)) {
        LVHITTESTINFO hit{.pt = point};
        item = SendToChild(LVM_HITTEST, 0, As<LPARAM>(&hit));
    }
    if (item != nClickItem)
        RefreshEditBar();
    nClickItem = item;
}
