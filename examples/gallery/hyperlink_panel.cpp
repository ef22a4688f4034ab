/*
 * Lays out four hyperlinks and answers what they report. AddRow places each by its id, and the
 * constructor then gives some of them a target, a tip or colours. Pointing and clicking reach
 * OnMessage as WM_COMMAND, where the return value matters: for QHLN_NAVIGATE, 0 lets the link open
 * and 1 holds it back.
 */
#include "panel.h"

#include <lumret/hyperlink.h>

namespace {

enum ControlId { kMaker = 1, kFolder, kNotes, kOffline };

constexpr int kLabelWidth = 110;
constexpr int kLinkWidth = 270;
constexpr int kRowPitch = 27;
constexpr int kRowHeight = 20;

class HyperlinkPanel : public Panel {
public:
    explicit HyperlinkPanel(HWND window) : Panel{window}
    {
        InitialiseZoHyperlinkA(Module());

        AddRow("Maker", QHL_TOKEN_MAKER, WS_TABSTOP, kMaker);

        char folder[MAX_PATH]{};
        GetWindowsDirectoryA(folder, MAX_PATH);
        const HWND windows = AddRow("Folder", "The Windows folder", WS_TABSTOP, kFolder);
        Send(windows, QHLM_SETURL, 0, folder);
        Send(windows, QHLM_SETTIPTEXT, 0, folder);

        // The parent refuses to open this one; its colours are its own.
        const HWND notes = AddRow("Coloured", "Release notes for 2.19", WS_TABSTOP, kNotes);
        Send(notes, QHLM_SETLINKCLR, 0, RGB(0, 110, 60));
        Send(notes, QHLM_SETHOTCLR, 0, RGB(0, 150, 90));
        Send(notes, QHLM_SETURL, 0, "release-notes.txt");

        // Disabled and without WS_TABSTOP, so the user can neither click it nor reach it with the
        // Tab key.
        AddRow("Disabled", "Online help (offline)", WS_DISABLED, kOffline);
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_COMMAND)
            return std::nullopt;
        const HWND link = reinterpret_cast<HWND>(lParam);
        char text[MAX_PATH]{};
        // For a control's WM_COMMAND, lParam is its window, so one path serves all the links. A
        // text beyond 259 characters is cut.
        GetWindowTextA(link, text, sizeof text);
        switch (HIWORD(wParam)) {
        case QHLN_HOTENTER: Say(std::string{"Pointing at "} + text); return 0;
        case QHLN_NAVIGATE:
            // Tested before the general answer, which would announce the link as opening.
            if (LOWORD(wParam) == kNotes) {
                Say("The release notes are not installed");
                return 1;
            }
            Say(std::string{"Opening "} + text);
            return 0;
        default: return std::nullopt;
        }
    }

private:
    HWND AddRow(LPCSTR label, LPCSTR text, DWORD style, int id)
    {
        // The ids run from 1 in row order: kMaker sits at 0 and kOffline, 4, at 3 * 27 = 81.
        const int y = (id - kMaker) * kRowPitch;
        AddLabel(label, {0, y, kLabelWidth, kRowHeight});
        return Add(WC_ZOHYPERLINKA, text, style | SS_CENTERIMAGE | SS_LEFTNOWORDWRAP,
                   {kLabelWidth, y, kLinkWidth, kRowHeight}, id);
    }
};

const PanelEntry entry{Slot::Hyperlink, "Hyperlink", MakePanel<HyperlinkPanel>};

} // namespace
