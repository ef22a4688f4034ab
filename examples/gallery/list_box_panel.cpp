/*
 * Keeps a stock of parts in a three-column list whose cells can be edited in place. The
 * constructor sets the columns, adds the rows, sorts them and then binds an edit bar to the list.
 * Later input takes two paths: bar clicks come by WM_COMMAND to OnBarCommand, which adds, edits or
 * deletes rows, and changed cells come by WM_NOTIFY to OnCellChanged, whose answer decides whether
 * the new value stands.
 */
#include "panel.h"

#include <lumret/edit_bar.h>
#include <lumret/edit_cell.h>
#include <lumret/image_button.h>
#include <lumret/list_box.h>

#include <iterator>

namespace {

constexpr int kListId = 1;
constexpr int kBarId = 2;
constexpr int kTitleHeight = 18;
constexpr int kBarHeight = 22;

struct Column {
    LPCSTR title;
    int width;
    int dataType;
    bool right;
};

// The position in this table is the column number used elsewhere: AddPart fills cells 1 and 2, and
// OnCellChanged takes 1 for the stock. Reordering the table means changing both.
constexpr Column kColumns[] = {
    {"Part", 128, QCCDT_STRING, false},
    {"In stock", 64, QCCDT_LONG, true},
    {"Price", 72, QCCDT_DOUBLE, true},
};

struct Part {
    LPCSTR name;
    LONG stock;
    double price;
};

constexpr Part kParts[] = {
    {"Brass hinge", 48, 3.20},   {"Copper wire, 2 mm", 120, 0.85}, {"Oak dowel", 300, 0.40},
    {"Steel bracket", 75, 1.95}, {"Walnut veneer", 12, 14.50},     {"Cork washer", 260, 0.12},
    {"Beech knob", 36, 2.60},    {"Linen thread", 90, 1.10},       {"Pine batten", 64, 4.75},
    {"Felt pad", 500, 0.08},     {"Iron rivet", 1000, 0.05},       {"Maple offcut", 8, 6.30},
    {"Rubber foot", 140, 0.35},  {"Zinc screw, 4 mm", 2000, 0.03},
};

class ListBoxPanel : public Panel {
public:
    explicit ListBoxPanel(HWND window) : Panel{window}
    {
        InitialiseZoListBoxA(Module());
        InitialiseZoEditCellA(Module());
        InitialiseZoImageButtonA(Module());

        // Tracks where the columns start: widths of 128, 64 and 72 put the titles at 4, 132 and
        // 196.
        int x = 2;
        for (const Column& column : kColumns) {
            const HWND title = AddLabel(column.title, {x + 2, 0, column.width - 6, kTitleHeight});
            if (column.right)
                SetWindowLongA(title, GWL_STYLE, GetWindowLongA(title, GWL_STYLE) | SS_RIGHT);
            x += column.width;
        }
        list = Add(WC_ZOLISTBOXA, "",
                   WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
                   {0, kTitleHeight, Width(), Height() - kTitleHeight}, kListId);
        SetColumns();
        for (const Part& part : kParts)
            AddPart(part);
        Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
        Send(list, QLBM_SETCONTEXTMENU, 0xFF);
        // Comes after all the rows and before the selection, so that index 2 below means the third
        // row as sorted.
        Send(list, QCCM_SORTITEMS);
        Send(list, LB_SETSEL, TRUE, 2);

        // Bound, the bar takes its strip from the bottom of the list, and follows the selection.
        InitialiseZoEditBarA(Module());
        const HWND bar =
            Add(WC_ZOEDITBARA, "Parts", QEBS_ADD | QEBS_EDIT | QEBS_DEL | QEBS_HOTTRACK | QEBS_ATTACH | QEBS_FARSIDE,
                {0, Height() - kBarHeight, Width(), kBarHeight}, kBarId);
        Send(bar, QEBM_SETASSOCIATE, list);
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The code is read through NMHDR, with which a notification begins, before the larger type
        // is assumed.
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == QCCNM_CELLCHANGED)
            return OnCellChanged(*QCNotify_Cell(reinterpret_cast<QCNotify*>(lParam)));
        if (message == WM_COMMAND && LOWORD(wParam) == kListId && HIWORD(wParam) == QLBN_ENDSORT)
            Say("The parts are sorted again");
        if (message == WM_COMMAND && LOWORD(wParam) == kBarId)
            OnBarCommand(HIWORD(wParam));
        return std::nullopt;
    }

private:
    void SetColumns() const
    {
        // These are the widths of single columns, not running positions. They are written out one
        // by one, so a fourth column needs an entry here too.
        const int widths[] = {kColumns[0].width, kColumns[1].width, kColumns[2].width};
        Send(list, LB_SETTABSTOPS, std::size(widths), widths);
        for (int index = 0; const Column& column : kColumns) {
            ColumnItemA description{.mask = QCCCF_FMT | QCCCF_DATATYPE,
                                    .fmt = column.right ? QCCCFMT_RIGHT : QCCCFMT_LEFT,
                                    .nDataType = column.dataType};
            Send(list, QLBM_SETCOLUMN, index++, &description);
        }
    }

    // Inserts a row with its first cell, then sets the other two, and returns the row's index. One
    // CellItemA serves all three calls, so a member set for one call goes along with the next
    // unless it is overwritten.
    int AddPart(const Part& part) const
    {
        // The cast only suits the member's type; the name is a string literal and must not be
        // written to.
        CellItemA cell{.mask = QCCIF_TYPE, .nItem = -2, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(part.name)};
        // The list sorts, so the row need not be the last one; the index that comes back addresses
        // the remaining cells.
        cell.nItem = Send(list, QLBM_INSERTITEM, 0, &cell);
        cell.nSubItem = 1;
        cell.type = QCCIT_LONG;
        cell.lVal = part.stock;
        Send(list, QLBM_SETITEM, 0, &cell);
        cell.nSubItem = 2;
        cell.mask |= QCCIF_DECPLACES;
        cell.type = QCCIT_DOUBLE;
        cell.dblVal = part.price;
        cell.nDecPlaces = DECPLACES_DEFAULT;
        Send(list, QLBM_SETITEM, 0, &cell);
        // Low stock is marked in red: in kParts, the veneer with 12 and the maple offcut with 8. A
        // part added from the bar starts at 0 and gets the colour as well.
        if (part.stock < 20)
            Send(list, QCCM_SETTEXTCLR, cell.nItem, RGB(170, 0, 0));
        return cell.nItem;
    }

    void OnBarCommand(UINT code) const
    {
        switch (code) {
        case QEBN_NEWCLICKED: {
            const int item = AddPart({"New part", 0, 0.0});
            // Selections add up in a list with LBS_EXTENDEDSEL. Index -1 clears them all, so the
            // new row ends up as the only one selected.
            Send(list, LB_SETSEL, FALSE, -1);
            Send(list, LB_SETSEL, TRUE, item);
            Send(list, QLBM_EDITCELL, item, 0);
            break;
        }
        case QEBN_EDITCLICKED: Send(list, QLBM_EDITCELL, Send(list, QCCM_GETONLYSEL), 0); break;
        case QEBN_DELCLICKED:
            // Counted while the rows are still there; after the deletion the number would be lost.
            Say(std::to_string(Send(list, QCCM_GETSELECTEDCOUNT)) + " part(s) deleted");
            Send(list, QCCM_DELETEALLSELECTEDITEMS);
            break;
        }
    }

    // A stock cannot be negative; everything else is taken.
    static LRESULT OnCellChanged(const CellItemA& cell)
    {
        if (cell.nSubItem == 1 && cell.type == QCCIT_LONG && cell.lVal < 0) {
            Say("A stock of less than nothing? The old one is kept");
            // Refuses the edit, where the 0 below accepts it.
            return -1;
        }
        // Rows count from 0 in the list and from 1 in the message: nItem 4 is reported as row 5.
        Say(std::string{kColumns[cell.nSubItem].title} + " of row " + std::to_string(cell.nItem + 1) + " changed");
        return 0;
    }

    HWND list;
};

const PanelEntry entry{Slot::ListBox, "List box", MakePanel<ListBoxPanel>};

} // namespace
