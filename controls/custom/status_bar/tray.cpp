// The tray: small icons with tooltips, which tell the parent of mouse clicks.
#include "status_bar.h"

#include <incpriv/platform_version.h>

#include <algorithm>

namespace {

constexpr int kTrayInset = 2;
constexpr int kIconSpacing = 1; // between two icons
constexpr int kTipCharacters = std::size(NMTTDISPINFOW{}.szText);

POINT CursorIn(HWND window)
{
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

void CopyTip(QSBTrayItem& item, const CHAR* tip)
{
    std::copy_n(tip, std::size(item.szTip), item.szTip);
    item.szTip[std::size(item.szTip) - 1] = 0;
}

void ConvertTip(NMTTDISPINFOW& request, const CHAR* tip)
{
    WCHAR wide[std::size(QSBTrayItem{}.szTip)]{};
    MultiByteToWideChar(CP_ACP, 0, tip, -1, wide, std::size(wide) - 1);
    std::copy_n(wide, kTipCharacters - 1, request.szText);
    request.szText[kTipCharacters - 1] = 0;
    request.lpszText = request.szText;
}

} // namespace

SIZE TrayIconSize()
{
    static const SIZE size =
        IsWindows95() ? SIZE{16, 16} : SIZE{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    return size;
}

// The copy's tip is cut to its field, so that the tooltip never reads beyond the item.
LRESULT StatusBar::InsertTrayItem(WPARAM index, const QSBTrayItem* item)
{
    if (!ZO_ASSERT(item, "lpItem != NULL"))
        return -1;
    const int count = tray.Count();
    const int used = static_cast<int>(index) >= 0 && static_cast<int>(index) < count ? index : count;
    QSBTrayItem* const stored = tray.Insert(used, *item);
    if (!stored)
        return -1;
    CopyTip(*stored, item->szTip);
    if (Has(QSBS_TRAY))
        LayOut();
    return used;
}

LRESULT StatusBar::SetTrayItem(WPARAM index, const QSBTrayItem* item)
{
    QSBTrayItem* const stored = tray.At(index);
    if (!stored || !ZO_ASSERT(item, "lpItem != NULL"))
        return -1;
    if (item->mask & QSBTIF_ICON) {
        stored->hIcon = item->hIcon;
        stored->mask |= QSBTIF_ICON;
    }
    if (item->mask & QSBTIF_TIP) {
        CopyTip(*stored, item->szTip);
        stored->mask |= QSBTIF_TIP;
    }
    return index;
}

LRESULT StatusBar::GetTrayItem(WPARAM index) const { return tray.At(index) ? static_cast<LRESULT>(index) : -1; }

LRESULT StatusBar::DeleteTrayItem(WPARAM index)
{
    const QSBTrayItem* const item = tray.At(index);
    if (!item)
        return -1;
    tray.Remove(*item);
    if (Has(QSBS_TRAY))
        LayOut();
    return tray.Count();
}

int StatusBar::TrayWidth() const
{
    return 2 * kTrayInset + tray.Count() * (TrayIconSize().cx + kIconSpacing) - kIconSpacing;
}

// The first two columns, which lie before the first icon, count as that icon.
int StatusBar::TrayItemAt(POINT point) const
{
    if (!PtInRect(&layout.tray, point))
        return -1;
    const int item = (point.x - layout.tray.left - kTrayInset) / (TrayIconSize().cx + kIconSpacing);
    return item < tray.Count() ? item : -1;
}

void StatusBar::DrawTray(HDC dc) const
{
    const SIZE icon = TrayIconSize();
    RECT inner = layout.tray;
    InflateRect(&inner, -kTrayInset, -kTrayInset);
    int x = inner.left;
    const int y = inner.top + (GetRectHeight(inner) - icon.cy + 1) / 2;
    for (const QSBTrayItem& item : tray.Items()) {
        DrawIconEx(dc, x, y, item.hIcon, icon.cx, icon.cy, 0, nullptr, DI_NORMAL);
        x += icon.cx + kIconSpacing;
    }
    DrawFrame(dc, layout.tray);
}

// One tool covers the tray, and asks for the text of the item under the mouse.
void StatusBar::CreateTooltip()
{
    tooltip.Create(false, {TTTOOLINFOA_V2_SIZE, TTF_SUBCLASS, hwnd, 0, {}, nullptr, LPSTR_TEXTCALLBACKA});
}

void StatusBar::UpdateTipArea() const
{
    if (!tooltip)
        return;
    TOOLINFOA tool{TTTOOLINFOA_V2_SIZE, 0, hwnd, 0, layout.tray};
    SendMessageA(tooltip, TTM_NEWTOOLRECTA, 0, As<LPARAM>(&tool));
}

// Moving on to another item makes the tooltip ask for its text.
LRESULT StatusBar::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    if (const int item = TrayItemAt(UnpackPoint(lParam)); tooltip && item >= 0 && item != tooltipItem) {
        tooltipItem = item;
        SendMessageA(tooltip, TTM_ACTIVATE, FALSE, 0);
        SendMessageA(tooltip, TTM_ACTIVATE, TRUE, 0);
    }
    return Default(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT StatusBar::OnMouseButton(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point = UnpackPoint(lParam);
    if (const int item = TrayItemAt(point); item >= 0) {
        QSBTrayNotify block{Header(QSBN_TRAYITEM), item, message};
        Notify(block.hdr);
        return 0;
    }
    if (message == WM_LBUTTONDBLCLK && Has(QSBS_CLOCKDBLCLK) && PtInRect(&layout.clock, point))
        OpenDateTimeSettings();
    return Alive() ? Default(message, wParam, lParam) : 0;
}

LRESULT StatusBar::OnNotify(NMHDR* header)
{
    if (!header)
        return 0;
    Trace_Nfy(QWC_ZoStatusBar, hwnd, header);
    if (!tooltip || header->hwndFrom != tooltip)
        return 0;

    switch (header->code) {
    case TTN_SHOW: tooltipItem = TrayItemAt(CursorIn(hwnd)); break;
    case TTN_POP: tooltipItem = -1; break;
    case TTN_NEEDTEXTA:
    case TTN_NEEDTEXTW: SupplyTip(*header); break;
    }
    return 0;
}

// An item that has gone since the tooltip showed leaves the request as it is.
void StatusBar::SupplyTip(NMHDR& header) const
{
    const QSBTrayItem* const item = tray.At(tooltipItem);
    if (!item || !PtInRect(&layout.tray, CursorIn(hwnd)))
        return;
    if (header.code == TTN_NEEDTEXTA)
        reinterpret_cast<NMTTDISPINFOA&>(header).lpszText = const_cast<LPSTR>(item->szTip);
    else
        ConvertTip(reinterpret_cast<NMTTDISPINFOW&>(header), item->szTip);
}
