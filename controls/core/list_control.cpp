#include "list_control.h"

#include <galdry/window.h>

#include <algorithm>

bool IsEditColourRequest(UINT message, LPARAM sender)
{
    const auto window = As<HWND>(sender);
    return message == WM_CTLCOLOREDIT ||
           (message == WM_CTLCOLORSTATIC && HasStyle(window, ES_READONLY) && IsWindowClassA(window, WC_EDITA));
}

std::optional<LRESULT> PassToOuterWindow(const Message& message)
{
    if (message.id == WM_MENUSELECT)
        return RelayMessage(GetParent(message.window), message);
    if (IsRelayedInput(message.id) || message.id == WM_COMMAND || message.id == WM_DROPFILES ||
        IsEditColourRequest(message.id, message.lParam))
        return SendMessageA(GetParent(message.window), message.id, message.wParam, message.lParam);
    return std::nullopt;
}

HBRUSH ColourBrush::For(COLORREF wanted)
{
    if (!brush || colour != wanted)
        brush.Reset(CreateSolidBrush(wanted));
    colour = wanted;
    return brush;
}

ListControl::ListControl(HWND hwnd, UINT menuMask) : WindowRecord{hwnd}, menuMask{menuMask}
{
    dirColours.fill(CLR_INVALID);
}

ListControl::~ListControl()
{
    if (pColumns) {
        for (ColumnItemX& column : std::span{pColumns, nCols})
            ColumnItem_ClearA(&column, FALSE);
        ZO_FREE(pColumns);
    }
    CellItem_EmptyFreeListA(hwnd, &pcellFree, nullptr);
}

void ListControl::RemoveFrame(DWORD others) const
{
    ModifyStyle(hwnd, kFrameStyles | others, 0);
    SetExStyle(hwnd, GetExStyle(hwnd) & ~kFrameExStyles);
}

LRESULT ListControl::SendToChild(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return hwndChild && Alive() ? SendMessageA(hwndChild, message, wParam, lParam) : 0;
}

void ListControl::InvalidateChild(const RECT* area) const
{
    if (hwndChild && Alive())
        InvalidateRect(hwndChild, area, TRUE);
}

LRESULT ListControl::AskParent(UINT code) const { return Alive() ? SendParentCommandNotify(hwnd, code) : 0; }

bool ListControl::AskCellInfo(CellItemA& cell, HWND target) const
{
    QCNotify block{};
    CellOf(block) = cell;
    if (!Alive() || !NotifyParentA(hwnd, target, 0, &block, QCCNM_GETCELLINFO))
        return false;
    cell = CellOf(block);
    return true;
}

LRESULT ListControl::DrawByParent(DRAWITEMSTRUCT item, LPARAM data) const
{
    item.hwndItem = hwnd;
    item.itemData = data;
    return PassDrawToParent(item);
}

LRESULT ListControl::PassDrawToParent(DRAWITEMSTRUCT item) const
{
    item.CtlID = Id();
    return SendToParent(WM_DRAWITEM, item.CtlID, As<LPARAM>(&item));
}

LRESULT ListControl::MeasureByParent(MEASUREITEMSTRUCT& item, LPARAM data) const
{
    MEASUREITEMSTRUCT copy = item;
    copy.CtlID = Id();
    copy.itemData = data;
    const LRESULT answer = SendToParent(WM_MEASUREITEM, copy.CtlID, As<LPARAM>(&copy));
    if (answer) {
        item.itemWidth = copy.itemWidth;
        item.itemHeight = copy.itemHeight;
    }
    return answer;
}

int ListControl::CompareByParent(UINT controlType, int firstItem, LPARAM firstData, int secondItem,
                                 LPARAM secondData) const
{
    COMPAREITEMSTRUCT pair{.CtlType = controlType,
                           .CtlID = Id(),
                           .hwndItem = hwnd,
                           .itemID1 = As<UINT>(firstItem),
                           .itemData1 = As<ULONG_PTR>(firstData),
                           .itemID2 = As<UINT>(secondItem),
                           .itemData2 = As<ULONG_PTR>(secondData)};
    return SendToParent(WM_COMPAREITEM, pair.CtlID, As<LPARAM>(&pair));
}

int ListControl::RowHeight(int imageHeight) const
{
    constexpr int kImageMargins = 2;

    const WindowDc dc{hwndChild};
    const Selection font{dc, As<HFONT>(SendToChild(WM_GETFONT))};
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    POINT character{metrics.tmAveCharWidth, metrics.tmHeight};
    LPtoDP(dc, &character, 1);
    return std::max<int>(character.y, imageHeight + kImageMargins);
}

int ListControl::ChangeActiveColumn(int column)
{
    const int previous = std::exchange(nActiveCol, column);
    if (AskParent(QLBN_ACTIVECOLCHANGED))
        nActiveCol = previous;
    return previous;
}

LRESULT ListControl::ShowErrorFocus(UINT focusStyle)
{
    if (focusStyle != QCCFS_ERROR && focusStyle != QCCFS_ALWAYS)
        return -1;

    // The focus first: when the outer window has it, its loss would end the error look.
    SetFocus(hwndChild);
    bErrorFocus = true;
    InvalidateChild();
    return 0;
}

LRESULT ListControl::ColourEditCell(HDC dc, COLORREF focus, COLORREF text, COLORREF background)
{
    const LRESULT parentBrush = SendToParent(WM_CTLCOLOREDIT, As<WPARAM>(dc), As<LPARAM>(hwnd));
    if (IsValidColour(text))
        SetTextColor(dc, text);
    if (IsValidColour(background)) {
        SetBkColor(dc, background);
        return As<LRESULT>(hbrEditCell.For(background));
    }
    if (bErrorFocus && IsValidColour(focus)) {
        SetBkColor(dc, focus);
        return As<LRESULT>(hbrFocus.For(focus));
    }
    return parentBrush;
}

LRESULT ListControl::OnPrint(HDC dc, LPARAM flags) const
{
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd))
        return 0;
    if (flags & PRF_ERASEBKGND) {
        SendToSelf(WM_ERASEBKGND, As<WPARAM>(dc));
        SendToChild(WM_ERASEBKGND, As<WPARAM>(dc));
    }
    if (!(flags & PRF_CLIENT))
        return 0;
    SendToSelf(WM_PRINTCLIENT, As<WPARAM>(dc), flags);
    return SendToChild(WM_PRINTCLIENT, As<WPARAM>(dc), flags);
}

LRESULT ListControl::BindEditBar(HWND bar)
{
    if (hwndEditBar && bar)
        return -1;
    return As<LRESULT>(std::exchange(hwndEditBar, bar) ? hwnd : bar);
}

// The bar asks the parent, which may hide the list or ask it something, and either would refresh the bar again without
// end.
void ListControl::RefreshEditBar(bool evenIfHidden)
{
    if (!hwndEditBar || !Alive() || bRefreshingBar)
        return;
    const FlagScope refreshing{bRefreshingBar, true};
    SendMessageA(hwndEditBar, QEBM_INVALIDATEBUTTONS, As<WPARAM>(hwnd), evenIfHidden);
}

LRESULT ListControl::AnswerButtonState(EditBarBtnState& block, int selected, bool firstSelected, bool lastSelected)
{
    const struct {
        UINT button;
        bool enabled;
    } rules[] = {{QEBBID_ADD, true},
                 {QEBBID_EDIT, selected == 1},
                 {QEBBID_DEL, selected >= 1},
                 {QEBBID_MOVEUP, selected == 1 && !firstSelected},
                 {QEBBID_MOVEDOWN, selected == 1 && !lastSelected}};
    for (const auto& [button, enabled] : rules) {
        if (button == block.button)
            block.state = enabled ? block.state & ~QEBBS_DISABLED : block.state | QEBBS_DISABLED;
    }
    return 1;
}

BOOL ListControl::SetDirColours(const COLORREF* colours)
{
    if (colours)
        std::copy_n(colours, dirColours.size(), dirColours.begin());
    return colours != nullptr;
}

BOOL ListControl::GetDirColours(COLORREF* colours) const
{
    if (colours)
        std::ranges::copy(dirColours, colours);
    return colours != nullptr;
}
