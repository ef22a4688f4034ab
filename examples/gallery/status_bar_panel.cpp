#include "panel.h"
#include "symbols.h"

#include <lumret/status_bar.h>

#include <iterator>

namespace {

constexpr DWORD kStyle = QSBS_TRAY | QSBS_CLOCK | QSBS_PROGRESS | QSBS_CLOCKDBLCLK;
constexpr UINT_PTR kKeyboardTimer = 1;
constexpr UINT kKeyboardPollMs = 200;
constexpr int kProgressPercent = 65;

// The indicators show the keyboard's lock keys; the bar itself never reads the keyboard.
constexpr struct {
    UINT indicator;
    int key;
} kLockKeys[] = {{QSBI_SCROLL, VK_SCROLL}, {QSBI_NUM, VK_NUMLOCK}, {QSBI_CAPS, VK_CAPITAL}};

constexpr struct {
    Symbol symbol;
    LPCSTR tip;
    LPCSTR clicked;
} kTrayItems[] = {
    {{Shape::Disc, kLeafGreen}, "Connected to the server", "The connection is fine"},
    {{Shape::Diamond, kAmber}, "Two documents have unsaved changes", "Nothing has been saved yet"},
};

class StatusBarPanel : public Panel {
public:
    explicit StatusBarPanel(HWND window) : Panel{window}
    {
        InitialiseZoStatusBarA(Module());
        bar = Add(WC_ZOSTATUSBARA, "Ready", kStyle, {0, 0, Width(), Height()});

        for (const auto& [symbol, tip, clicked] : kTrayItems) {
            symbols.push_back(MakeSymbols({symbol}));
            icons.push_back(ImageList_GetIcon(symbols.back().get(), 0, ILD_NORMAL));
            QSBTrayItem item{QSBTIF_ICON | QSBTIF_TIP, {}, icons.back(), {}};
            lstrcpynA(item.szTip, tip, sizeof item.szTip);
            Send(bar, QSBM_INSERTTRAYITEM, -1, &item);
        }

        Send(bar, QSBM_SETINDICATOR, QSBI_OVR, FALSE);
        ShowLockKeys();
        SetTimer(window, kKeyboardTimer, kKeyboardPollMs, nullptr);

        const HWND progress = reinterpret_cast<HWND>(Send(bar, QSBM_GETPROGRESSWND));
        Send(progress, PBM_SETPOS, kProgressPercent);
    }

    ~StatusBarPanel() override
    {
        KillTimer(window, kKeyboardTimer);
        DestroyWindow(bar);
        for (const HICON icon : icons)
            DestroyIcon(icon);
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kKeyboardTimer) {
            ShowLockKeys();
            return 0;
        }
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == QSBN_TRAYITEM) {
            const auto& click = *reinterpret_cast<QSBTrayNotify*>(lParam);
            if (click.message == WM_LBUTTONUP && click.item < static_cast<int>(std::size(kTrayItems)))
                Say(kTrayItems[click.item].clicked);
            return 0;
        }
        return std::nullopt;
    }

    void OnStatus(const std::string& text) override { Send(bar, WM_SETTEXT, 0, text.c_str()); }

private:
    // Each change repaints the bar, so only changes are sent.
    void ShowLockKeys()
    {
        for (int index = 0; const auto& [indicator, key] : kLockKeys) {
            const int on = GetKeyState(key) & 1;
            if (on != locked[index])
                Send(bar, QSBM_SETINDICATOR, indicator, on);
            locked[index++] = on;
        }
    }

    HWND bar = nullptr;
    std::vector<ImageList> symbols;
    std::vector<HICON> icons;
    int locked[std::size(kLockKeys)] = {-1, -1, -1};
};

const PanelEntry entry{Slot::StatusBar, "Status bar", MakePanel<StatusBarPanel>};

} // namespace
