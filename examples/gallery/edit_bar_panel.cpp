/*
 * Pairs a list box with an edit bar whose buttons change the list. Clicks on the bar arrive as
 * WM_COMMAND, and OnMessage hands the selected index to the method that deletes or moves. Adding,
 * deleting and moving each set the selection again, since the next click acts on whatever is
 * selected then.
 */
#include "panel.h"

#include <lumret/edit_bar.h>
#include <lumret/list_box.h>

#include <iterator>

namespace {

enum ControlId { kList = 1, kBar };

constexpr LPCSTR kItems[] = {"Passport", "Tickets", "Phone charger", "Umbrella", "Walking boots", "Sun cream"};
constexpr int kBarHeight = 22;

class EditBarPanel : public Panel {
public:
    explicit EditBarPanel(HWND window) : Panel{window}
    {
        InitialiseZoListBoxA(Module());
        InitialiseZoEditBarA(Module());
        list = Add(WC_ZOLISTBOXA, "", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                   {0, 0, Width(), Height()}, kList, WS_EX_CLIENTEDGE);
        for (const LPCSTR item : kItems)
            Send(list, LB_ADDSTRING, 0, item);
        Send(list, LB_SETCURSEL, 1);

        // Bound, the bar takes its strip from the top of the list.
        bar = Add(WC_ZOEDITBARA, "Packing list",
                  QEBS_ADD | QEBS_EDIT | QEBS_DEL | QEBS_MOVE | QEBS_HOTTRACK | QEBS_ATTACH,
                  {0, 0, Width(), kBarHeight}, kBar);
        Send(bar, QEBM_SETASSOCIATE, list);
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message != WM_COMMAND || LOWORD(wParam) != kBar)
            return std::nullopt;
        // Read before the switch, because the methods below change the selection.
        const int item = Send(list, LB_GETCURSEL);
        switch (HIWORD(wParam)) {
        case QEBN_NEWCLICKED: Append(); break;
        case QEBN_EDITCLICKED: Say("Would edit \"" + Text(item) + "\""); break;
        case QEBN_DELCLICKED: Delete(item); break;
        case QEBN_MOVEUPCLICKED: Move(item, QCCM_MOVEITEMUP, item - 1); break;
        case QEBN_MOVEDOWNCLICKED: Move(item, QCCM_MOVEITEMDOWN, item + 1); break;
        }
        return 0;
    }

private:
    std::string Text(int item) const
    {
        char text[64] = "";
        // The length leaves out the closing null, so 63 characters just fit; a longer text comes
        // back as an empty string.
        if (Send(list, LB_GETTEXTLEN, item) < LRESULT(sizeof text))
            Send(list, LB_GETTEXT, item, text);
        return text;
    }

    void Append()
    {
        // The counter only grows, so the number of a deleted item is not used again.
        const std::string text = "Item " + std::to_string(++added);
        Send(list, LB_SETCURSEL, Send(list, LB_ADDSTRING, 0, text.c_str()));
        Say("Added \"" + text + "\"");
    }

    void Delete(int item) const
    {
        // Fetched first, because after the deletion the index belongs to the item that followed.
        const std::string text = Text(item);
        Send(list, LB_DELETESTRING, item);
        // The following item moves into the gap and is selected. Deleting index 5 of six leaves
        // five, so min(5, 4) picks the new last one; deleting the only item gives -1, which clears
        // the selection.
        Send(list, LB_SETCURSEL, std::min<LRESULT>(item, Send(list, LB_GETCOUNT) - 1));
        Say("Deleted \"" + text + "\"");
    }

    // The last argument is where the item stands after the move, so the name is read there: item 2
    // moved up is selected and named at 1.
    void Move(int item, UINT message, int to) const
    {
        Send(list, message, item);
        Send(list, LB_SETCURSEL, to);
        Say("Moved \"" + Text(to) + "\"");
    }

    HWND list = nullptr;
    HWND bar = nullptr;
    int added = 0;
};

const PanelEntry entry{Slot::EditBar, "Edit bar", MakePanel<EditBarPanel>};

} // namespace
