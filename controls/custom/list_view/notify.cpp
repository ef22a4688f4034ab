// What the child, its header, the edit cell and the edit bar tell the control.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>

#include <algorithm>

namespace {

bool IsHeaderCode(UINT code)
{
    constexpr int kFirst = static_cast<int>(HDN_FIRST);
    const int value = static_cast<int>(code);
    return (value <= kFirst && value >= kFirst - 8) || (value <= kFirst - 20 && value >= kFirst - 28);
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
    if (static_cast<int>(code) <= static_cast<int>(NM_OUTOFMEMORY) &&
        static_cast<int>(code) >= static_cast<int>(NM_KILLFOCUS))
        return OnCommonNotify(header);

    switch (code) {
    case QEBNM_GETBTNSTATE: return OnButtonState(reinterpret_cast<EditBarBtnState&>(header));
    case QCCNM_MODIFYMENU:
    case QCCNM_MENUSELECTA:
    case QCCNM_MENUSELECTW: return 0;
    case QECNM_POSCHANGING: return OnEditCellMoving(reinterpret_cast<EditCellPosInfo&>(header));
    case LVN_GETINFOTIPA:
    case LVN_GETINFOTIPW: {
        const auto& tip = reinterpret_cast<NMLVGETINFOTIPA&>(header);
        Trace_PrintfA(code == LVN_GETINFOTIPA ? "%s: OnGetInfoTipA(): item: %d; subitem: %d\n"
                                              : "%s: OnGetInfoTipW(): item: %d; subitem: %d\n",
                      kClassName, tip.iItem, tip.iSubItem);
        return 0;
    }
    case LVN_KEYDOWN: {
        NMLVKEYDOWN copy = reinterpret_cast<NMLVKEYDOWN&>(header);
        copy.hdr = Header(code);
        return Notify(copy.hdr);
    }
    default: Trace_PrintfA("%s: Unrecognised, and unhandled, notification: 0x%08x\n", kClassName, code); return 0;
    }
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
    NMLISTVIEW copy = block;
    copy.hdr = Header(block.hdr.code);
    // The rows move or go once the child has heard the answer: the row last read, by the control or by the parent
    // meanwhile, is forgotten then as well as now.
    const bool moves =
        block.hdr.code == LVN_INSERTITEM || block.hdr.code == LVN_DELETEITEM || block.hdr.code == LVN_DELETEALLITEMS;
    if (moves)
        ForgetRowCache();
    const auto forget = [&](LRESULT answer) {
        if (moves)
            ForgetRowCache();
        return answer;
    };
    switch (block.hdr.code) {
    case LVN_COLUMNCLICK:
        if (const LRESULT sorted = OnColumnClick(copy))
            return sorted;
        break;
    case LVN_DELETEALLITEMS: return forget(OnDeleteAllItems(copy));
    case LVN_DELETEITEM: OnDeleteItem(copy); break;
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
    const LRESULT answer = Notify(copy.hdr);
    std::copy_n(reinterpret_cast<BYTE*>(&copy) + offsetof(NMLISTVIEW, iItem), sizeof copy - offsetof(NMLISTVIEW, iItem),
                reinterpret_cast<BYTE*>(&block) + offsetof(NMLISTVIEW, iItem));
    return forget(answer);
}

LRESULT ListViewCtrl::OnCommonNotify(const NMHDR& header)
{
    const UINT focusStyle = FocusStyle();
    const UINT code = header.code;
    if (code == NM_KILLFOCUS && bErrorFocus && (!hwndEditCell || GetFocus() != hwndEditCell)) {
        InvalidateChild();
        bErrorFocus = false;
    }
    if (code == NM_SETFOCUS && focusStyle == QCCFS_ALWAYS && !bErrorFocus) {
        bErrorFocus = true;
        InvalidateChild();
    }
    if ((code == NM_KILLFOCUS || code == NM_SETFOCUS) && Flag(QLVF_EXTENDEDREPORT) && IsReport()) {
        if (!(styleCtrl & LVS_SINGLESEL)) {
            InvalidateAndUpdate(hwndChild);
        } else {
            RECT rect{.left = LVIR_BOUNDS};
            const int only = SendToSelf(QCCM_GETONLYSEL);
            if (only >= 0 && SendToChild(LVM_GETITEMRECT, only, As<LPARAM>(&rect)))
                InvalidateAndUpdate(hwndChild, &rect);
        }
    }
    if (code == NM_CLICK) {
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
    NMHDR bare = Header(header.code);
    return Notify(bare);
}
