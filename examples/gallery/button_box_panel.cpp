/*
 * Shows three buttons whose boxes hold a list, an editor and a menu. Opening one starts an
 * exchange: the button asks by WM_NOTIFY how to create and place its box, reports by WM_COMMAND
 * that the box exists, and Fill then puts the content in. What the user does inside comes back as
 * a relayed message or as a menu command, and ends in Choose or in the note buffer that refills
 * the editor next time.
 */
#include "panel.h"

#include <lumret/button_box.h>

namespace {

enum ControlId { kListButton = 1, kNoteButton, kMenuButton };

// Menu commands and control ids both arrive in the low word of wParam, so the commands start well
// above the ids 1 to 3.
constexpr UINT kFirstMenuCommand = 100;
constexpr LPCSTR kFruit[] = {"Apple", "Cherry", "Damson", "Pear", "Quince"};
constexpr LPCSTR kSizes[] = {"Small", "Medium", "Large"};
constexpr RECT kBoxSize{-1, -1, 140, 84};

class ButtonBoxPanel : public Panel {
public:
    explicit ButtonBoxPanel(HWND window) : Panel{window}
    {
        InitialiseZoButtonBoxA(Module());
        Send(AddBox(kListButton, "Opens a list", kFruit[0], QBBO_BOTTOMRIGHT), QBBM_SETBOXCLASSNAMEA, 0, "ListBox");
        Send(AddBox(kNoteButton, "Opens an editor", "Note", QBBO_RIGHTDOWN), QBBM_SETBOXCLASSNAMEA, 0, "Edit");
        AddBox(kMenuButton, "Opens a menu", kSizes[1], QBBO_BOTTOMRIGHT);
        // Numbers the items 100, 101 and 102 in the order of kSizes, so OnMessage gets the index
        // back by subtraction: 101 gives 1, Medium.
        for (UINT command = kFirstMenuCommand; const LPCSTR size : kSizes)
            AppendMenuA(menu, MF_STRING, command++, size);
    }

    ~ButtonBoxPanel() override { DestroyMenu(menu); }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY)
            return OnNotify(wParam, *reinterpret_cast<ButtonBoxNotify*>(lParam));
        if (message == WM_COMMAND && HIWORD(wParam) == QBBN_BOXCREATED)
            Fill(LOWORD(wParam));
        else if (message == WM_COMMAND && LOWORD(wParam) >= kFirstMenuCommand)
            Choose(kMenuButton, kSizes[LOWORD(wParam) - kFirstMenuCommand]);
        return std::nullopt;
    }

private:
    HWND AddBox(int id, LPCSTR label, LPCSTR caption, UINT orientation) const
    {
        // Ids run from 1 without gaps and so give the row as well: kMenuButton, 3, lands at 2 * 40
        // = 80.
        const int y = (id - kListButton) * 40;
        AddLabel(label, {0, y, 100, 32});
        const HWND button = Add(WC_ZOBUTTONBOXA, caption, WS_TABSTOP | QIBS_3DFRAME | QIBS_TEXT | QIBS_IMAGERIGHT,
                                {100, y, 110, 32}, id);
        Send(button, QIBM_SETMARGIN, 2);
        Send(button, QBBM_SETBOXORIENTATION, orientation);
        return button;
    }

    LRESULT OnNotify(int id, ButtonBoxNotify& block)
    {
        switch (block.notify.hdr.code) {
        case QBBNM_CREATINGBOX: return Describe(id, block);
        case QBBNM_PLACINGBOX: block.rect = kBoxSize; return 0;
        case QBBNM_RELAYMSG: OnBoxMessage(id, block.msg); return 0;
        default: return 0;
        }
    }

    // The menu button answers with an owner window and a menu handle; the other two add styles and
    // return 0.
    LRESULT Describe(int id, ButtonBoxNotify& block) const
    {
        if (id == kMenuButton) {
            block.hwnd = window;
            return reinterpret_cast<LRESULT>(menu);
        }
        // Without LBS_NOTIFY a list box sends no LBN_SELCHANGE, and OnBoxMessage would not learn
        // of a choice.
        block.style |= id == kListButton ? LBS_NOTIFY : ES_MULTILINE | ES_AUTOVSCROLL;
        return 0;
    }

    void Fill(int id) const
    {
        const auto child = reinterpret_cast<HWND>(Send(GetDlgItem(window, id), QBBM_GETBOXHWND));
        if (id == kNoteButton) {
            SetWindowTextA(child, note);
            return;
        }
        for (const LPCSTR fruit : kFruit)
            Send(child, LB_ADDSTRING, 0, fruit);
    }

    // The box's child notifies the popup round it, which relays that here.
    void OnBoxMessage(int id, const MSG& relayed)
    {
        if (relayed.message != WM_COMMAND)
            return;
        // Copied at each change, so the text outlives the editor; the buffer keeps at most 255
        // characters.
        if (id == kNoteButton && HIWORD(relayed.wParam) == EN_CHANGE)
            GetWindowTextA(relayed.hwnd, note, sizeof note);
        if (id != kListButton || HIWORD(relayed.wParam) != LBN_SELCHANGE)
            return;
        if (const int index = Send(relayed.hwnd, LB_GETCURSEL); index != LB_ERR)
            Choose(id, kFruit[index]);
        // Posted, not sent: the list box is still inside its own notification, and destroying it
        // there would pull the window from under the running call.
        PostMessageA(GetDlgItem(window, id), QBBM_DESTROYBOX, 0, 0);
    }

    void Choose(int id, LPCSTR choice) const
    {
        SetDlgItemTextA(window, id, choice);
        Say(std::string{choice} + " was chosen");
    }

    // Member initialisers run before the constructor's body, which already appends to this menu.
    const HMENU menu = CreatePopupMenu();
    char note[256] = "Escape closes this box.";
};

const PanelEntry entry{Slot::ButtonBox, "Button box", MakePanel<ButtonBoxPanel>};

} // namespace
