#include "panel.h"

#include <lumret/progress.h>

namespace {

constexpr int kLabelWidth = 80;
constexpr int kBarWidth = 210;
constexpr int kRowPitch = 34;
constexpr int kRowHeight = 20;
constexpr UINT_PTR kCopyTimer = 1;
constexpr UINT kCopyStepMs = 250;

constexpr COLORREF kMeadow = RGB(76, 160, 92);
constexpr COLORREF kPale = RGB(236, 244, 236);
constexpr COLORREF kOcean = RGB(38, 98, 178);
constexpr COLORREF kMist = RGB(230, 236, 246);

class ProgressPanel : public Panel {
public:
    explicit ProgressPanel(HWND window) : Panel{window}
    {
        InitialiseZoProgressA(Module());

        // The default look: a percentage with two decimals, in contrast with the bar.
        copying = AddRow(0, "Copying", 0, "");
        Send(copying, QPCM_SETRANGE, 0, 1340);
        Send(copying, QPCM_SETPOS, 862);
        Send(copying, QPCM_SETINC, 7);
        SetTimer(window, kCopyTimer, kCopyStepMs, nullptr);

        const HWND disk = AddRow(1, "Disk (GB)", QPCS_POSRANGE | QPCS_CONTRASTTEXT, "");
        Send(disk, QPCM_SETCOLOURS, kPale, kMeadow);
        Send(disk, QCCM_SETTEXTCLR, 0, kMeadow);
        Send(disk, QPCM_SETRANGE, 0, 250);
        Send(disk, QPCM_SETPOS, 183);

        const HWND download = AddRow(2, "Download", QPCS_WINDOWTEXT | QPCS_LEFT | QPCS_CONTRASTTEXT, "3 of 7 files");
        Send(download, QPCM_SETCOLOURS, kMist, kOcean);
        Send(download, QCCM_SETTEXTCLR, 0, kOcean);
        Send(download, QPCM_SETGRADUATION, 12, 8);
        Send(download, QPCM_SETPOS, 43);

        const HWND uploaded = AddRow(3, "Uploaded", QPCS_FRACTION | QPCS_RIGHT, "");
        Send(uploaded, QPCM_SETPOS, 100);
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message != WM_TIMER || wParam != kCopyTimer)
            return std::nullopt;
        Send(copying, QPCM_STEP);
        if (Send(copying, QPCM_GETPOS) == 0)
            Say("The copy is done, and begins again");
        return 0;
    }

private:
    HWND AddRow(int row, LPCSTR label, DWORD style, LPCSTR text) const
    {
        const int y = row * kRowPitch;
        AddLabel(label, {0, y, kLabelWidth, kRowHeight});
        return Add(WC_ZOPROGRESSA, text, style, {kLabelWidth, y, kBarWidth, kRowHeight}, 0, WS_EX_STATICEDGE);
    }

    HWND copying = nullptr;
};

const PanelEntry entry{Slot::Progress, "Progress bar", MakePanel<ProgressPanel>};

} // namespace
