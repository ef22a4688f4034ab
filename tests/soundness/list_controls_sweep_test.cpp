// The list controls and their editing controls, destroyed with their parent from inside each notification they send.
#include "lists.h"
#include "sweep.h"

#include <lumret/resource_ids.h>
#include <lumret/string_provider.h>
#include <tests/support/modal.h>
#include <tests/support/temp_directory.h>

namespace {

// Every edit bar in these tests is made with this control id.
constexpr int kBarId = 200;

// Rows in which an edit control paints spare its colour message: Wine's edit control fails when it is destroyed inside
// the WM_CTLCOLOREDIT of its own painting.
const std::vector<UINT> kEditPainting{WM_CTLCOLOREDIT};

// The cast only satisfies the writable pszVal field. The cell holds the pointer and no copy, so
// the text must outlive the returned value. The callers pass string literals or
// LPSTR_TEXTCALLBACKA, which is a marker value and not a readable string.
CellItemA TextCell(LPCSTR text)
{
    return {.mask = QCCIF_TYPE, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(text)};
}
CellItemA LongCell(LONG value) { return {.mask = QCCIF_TYPE, .type = QCCIT_LONG, .lVal = value}; }

// Answers each callback text with "name".
Answer CallbackTexts(UINT message, WPARAM, LPARAM lParam)
{
    // The message is tested first, because lParam points to an NMHDR only for WM_NOTIFY. An empty
    // answer marks every other message as not handled here.
    if (message != WM_NOTIFY || As<NMHDR*>(lParam)->code != QCCNM_GETCELLINFO)
        return std::nullopt;
    // A reference, not a copy: the text has to be written into the cell that the notification
    // carries.
    CellItemA& cell = *QCNotify_Cell(As<QCNotify*>(lParam));
    cell.pszVal = const_cast<LPSTR>("name");
    // The length of "name" without its terminator.
    cell.cchTextMax = 4;
    return 1;
}

// Opens the control's context menu at the middle of a window and chooses the command.
void ChooseFromMenu(HWND control, HWND over, UINT command)
{
    // Made before the message is sent and kept to the end of the function, so that it is in place
    // for as long as the menu is open.
    const MenuUser user{command};
    POINT point = CentreOf(ClientRect(over));
    ClientToScreen(over, &point);
    // WM_CONTEXTMENU takes screen coordinates, hence the conversion above. The message goes to the
    // control even where the point was measured over its child.
    Send(control, WM_CONTEXTMENU, control, MAKELPARAM(point.x, point.y));
    // Handles what was posted while the menu was open, so that its effects belong to this step and
    // not to the next.
    PumpMessages();
}

// Rows of a list box or a list view, each of a name and a falling number, set through the control's messages.
void FillRows(HWND list, UINT insert, UINT set, int rows, LPCSTR name)
{
    // With three rows the item data run 1, 2, 3 while the numbers run 3, 2, 1, so sorting by
    // number reverses the order of insertion.
    for (int i = 0; i < rows; ++i) {
        CellItemA first = TextCell(name);
        // Added to the type bit that TextCell has set; assigning the mask would lose it.
        first.mask |= QCCIF_PARAM;
        first.lParam = i + 1;
        first.nItem = -1;
        // The returned index is used below, not i, because a sorted list may put the row
        // elsewhere.
        const int item = Send(list, insert, 0, &first);
        CellItemA number = LongCell(rows - i);
        number.nItem = item;
        number.nSubItem = 1;
        Send(list, set, 0, &number);
    }
}

// A list box of two columns, whose rows have a name and a falling number.
HWND ListBox(HWND parent, DWORD style = kListStyle, int rows = 60, LPCSTR name = LPSTR_TEXTCALLBACKA)
{
    // With the default name no text is stored and the parent is asked for it, so rows that use the
    // default pass CallbackTexts as their answer. Rows that pass a literal need no answer for it.
    const HWND list = MakeControl(parent, WC_ZOLISTBOXA, style);
    const int tabs[] = {80, 80};
    Send(list, LB_SETTABSTOPS, 2, tabs);
    FillRows(list, QLBM_INSERTITEM, QLBM_SETITEM, rows, name);
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
    return list;
}

// Opens the edit cell over the second row's number, and types into it.
void EditListBoxCell(HWND list)
{
    // Any of these calls may end with the list destroyed, so the handle is tested again before
    // each further use. The edit cell is looked up too, because TypeText names no window and the
    // character would otherwise go wherever the focus is.
    SetFocus(list);
    Send(list, LB_SETCURSEL, 1);
    if (IsWindow(list) && Send(list, QLBM_EDITCELL, 1, 1) && IsWindow(list) && ListBoxEditCell(list))
        TypeText("7");
}

// A list view in extended report view, of a name and a number column, with moveable edits and header sorting.
HWND ListView(HWND parent, int rows = 20, LPCSTR name = "name")
{
    const HWND view = MakeControl(parent, ZO_LISTVIEW_CLASSA, kViewStyle);
    // The order matters: "Name" becomes column 0 and "Count" column 1, the subitem in which
    // FillRows puts its number.
    for (const LPCSTR title : {"Name", "Count"}) {
        ColumnItemA column{.mask = QCCCF_TITLE | QCCCF_WIDTH, .cx = 100, .pszTitle = const_cast<LPSTR>(title)};
        // An index beyond the last column appends.
        Send(view, QLVM_INSERTCOLUMNA, 99, &column);
    }
    FillRows(view, QLVM_INSERTITEMA, QLVM_SETITEMA, rows, name);
    const UINT flags = QLVF_EXTENDEDREPORT | QLVF_EDITCELLSTYLE | QLVF_HEADERSORT | QLVF_SORTBYVALUE;
    // The first argument is the mask of what may change, the second the new values. The mask
    // covers the whole edit cell style and the value holds only QLVECS_MOVEABLE, so other edit
    // cell styles are cleared. A mask of QLVF_HEADERSORT with a value of 0, as used further down,
    // turns off header sorting and leaves the rest.
    Send(view, QLVM_SETQLISTVIEWFLAGS, flags,
         QLVF_EXTENDEDREPORT | QLVECS_MOVEABLE | QLVF_HEADERSORT | QLVF_SORTBYVALUE);
    return view;
}

// Focuses the second row's number and opens the edit cell with F2, and types into it.
void EditListViewCell(HWND view)
{
    OpenListViewEdit(view, 1, 1);
    // Opening the edit sends notifications, so the view may be gone by now, or no edit may have
    // opened.
    if (IsWindow(view) && ListViewEditCell(view))
        TypeText("7");
}

// A row's label, in the child's coordinates.
RECT ListViewRow(HWND view, int item)
{
    // LVM_GETITEMRECT reads the wanted part of the item from left and then overwrites the whole
    // rectangle with the result.
    RECT rect{.left = LVIR_LABEL};
    // Asked of the inner list view, which is also the window that receives the clicks, so no
    // conversion is needed.
    Send(Child(view), LVM_GETITEMRECT, item, &rect);
    return rect;
}

// Sorts by falling item data: for 1 and 3 the result is 2, which puts 3 first. The difference is
// narrowed to int, which is harmless for the small data that FillRows gives.
int CALLBACK ByData(LPARAM first, LPARAM second, LPARAM) { return second - first; }

void SweepAll(std::initializer_list<SweepRow> rows)
{
    // The rows run one after the other in the order listed, each building its own control.
    for (const SweepRow& row : rows)
        Sweep(row);
}

} // namespace

TEST_CASE("a list box may be destroyed with its parent from inside any notification")
{
    RegisterListControls();
    // A row has a name, a function that builds the control under a given parent, and the steps to
    // run on it in order. After these may come the parent's answers to messages and the messages
    // to spare. Later steps build on earlier ones, so their order is part of the test.
    SweepAll({
        {"list box: edit a cell with Return, sort by message, select by key and delete",
         [](HWND parent) { return ListBox(parent); },
         {[](HWND list) {
              // Focus and a first paint come before any selection, so that their notifications are
              // met with the list still untouched.
              SetFocus(list);
              UpdateWindow(list);
          },
          [](HWND list) { Send(list, LB_SETCURSEL, 1); }, [](HWND list) { Send(list, QLBM_SETACTIVECOLUMN, 1); },
          [](HWND list) { Send(list, QLBM_EDITCELL, 1, 1); },
          [](HWND list) {
              // The edit cell was opened by the step before. If it is not there, typing would
              // reach some other window.
              if (ListBoxEditCell(list))
                  TypeText("7");
          },
          [](HWND list) {
              // Looked up again, since typing may have closed the edit cell.
              if (ListBoxEditCell(list))
                  PressKey(VK_RETURN);
          },
          [](HWND list) { Send(list, QLBM_SORTITEMS, 0); }, [](HWND list) { SetFocus(Child(list)); }, Pressed(VK_DOWN),
          [](HWND list) { Send(list, LB_DELETESTRING, 0); }},
         CallbackTexts,
         kEditPainting},
        {"list box: edit a cell, leave it with Tab, and cancel the next with Escape",
         [](HWND parent) {
             // Colours of its own make the list box answer the colour messages with brushes of its own.
             const HWND list = ListBox(parent, kListStyle, 5, "name");
             Send(list, QCCM_SETBKCLR, 0, RGB(0xFF, 0xFF, 0xE0));
             Send(list, QCCM_SETTEXTCLR, -1, RGB(0x20, 0x20, 0x80));
             return list;
         },
         {EditListBoxCell, Pressed(VK_TAB),
          [](HWND list) {
              // Tab may have opened the edit cell on the next cell. The new text gives the Escape
              // that follows a change to throw away.
              if (ListBoxEditCell(list))
                  TypeText("8");
          },
          Pressed(VK_ESCAPE)},
         {},
         kEditPainting},
        {"list box: the edit cell's browse button",
         [](HWND parent) {
             const HWND list = ListBox(parent, kListStyle, 3, "a.txt");
             // With the same bit in state and stateMask, only the browse state of the column
             // changes.
             ColumnItemA browse{.mask = QCCCF_STATE, .state = QCCCS_BROWSE, .stateMask = QCCCS_BROWSE};
             Send(list, QLBM_SETCOLUMN, 0, &browse);
             return list;
         },
         {[](HWND list) {
              // The focus goes to the inner list, because the key steps that follow are not aimed
              // at a window: F2 opens the edit, Tab moves on and Space presses.
              Send(list, LB_SETCURSEL, 0);
              SetFocus(Child(list));
          },
          Pressed(VK_F2), Pressed(VK_TAB), Pressed(VK_SPACE)},
         {},
         kEditPainting},
        // Selecting by mouse is left out: the system's list box fails when it is destroyed inside the LBN_SETFOCUS or
        // the WM_CTLCOLORLISTBOX of its own click.
        {"list box: sorted insertion of callback texts",
         [](HWND parent) { return ListBox(parent, kListStyle | LBS_SORT, 0); },
         {[](HWND list) { FillRows(list, QLBM_INSERTITEM, QLBM_SETITEM, 4, LPSTR_TEXTCALLBACKA); },
          [](HWND list) { UpdateWindow(list); }},
         CallbackTexts},
        // A fixed height: the system's list box fails when it is destroyed inside the WM_MEASUREITEM of an item that
        // it is adding.
        {"list box: items of the parent's drawing inserted, drawn, compared, deleted, emptied and destroyed",
         [](HWND parent) { return MakeControl(parent, WC_ZOLISTBOXA, kListStyle | LBS_OWNERDRAWFIXED | LBS_SORT); },
         {[](HWND list) {
              // The numbers are the items' data, not pointers to text. The comparison below orders
              // them 10, 20, 30, 40, so the later deletion of index 1 takes 20. The loop tests the
              // handle each time because one insertion may already destroy the list.
              for (const ULONG_PTR data : {30, 10, 20, 40})
                  if (IsWindow(list))
                      Send(list, LB_ADDSTRING, 0, data);
          },
          [](HWND list) { UpdateWindow(list); }, [](HWND list) { Send(list, LB_DELETESTRING, 1); },
          [](HWND list) { Send(list, LB_RESETCONTENT); }, [](HWND list) { Send(list, LB_ADDSTRING, 0, 50); },
          [](HWND list) { DestroyWindow(list); }},
         [](UINT message, WPARAM, LPARAM lParam) -> Answer {
             // No return here: the height is filled in, and the last statement answers TRUE.
             if (message == WM_MEASUREITEM)
                 As<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
             if (message == WM_COMPAREITEM) {
                 const auto& pair = *As<COMPAREITEMSTRUCT*>(lParam);
                 // Gives -1, 0 or 1: 10 against 30 is -1, equal data give 0 through the false
                 // comparison, and 30 against 10 gives 1.
                 return pair.itemData1 < pair.itemData2 ? -1 : pair.itemData1 > pair.itemData2;
             }
             // TRUE marks the owner-draw messages as handled; the empty answer leaves all others
             // alone.
             return message == WM_MEASUREITEM || message == WM_DRAWITEM || message == WM_DELETEITEM ? Answer{TRUE}
                                                                                                    : Answer{};
         }},
        {"list box: the context menu and its sort command",
         [](HWND parent) { return ListBox(parent, kListStyle | LBS_SORT, 5, "name"); },
         {[](HWND list) { ChooseFromMenu(list, Child(list), QCCIDM_SORT); }}},
        {"list box: the context menu's copy command, and the clipboard by message",
         [](HWND parent) {
             // LB_SETSEL works only on a list box with multiple selection, hence LBS_EXTENDEDSEL.
             // The rows keep the callback text, so copying has to ask the parent for it.
             const HWND list = ListBox(parent, kListStyle | LBS_EXTENDEDSEL, 5);
             Send(list, QLBM_SETCONTEXTMENU, 0xFF);
             return list;
         },
         {[](HWND list) { Send(list, LB_SETSEL, TRUE, 1); },
          [](HWND list) { ChooseFromMenu(list, Child(list), QCCIDM_COPY_SELECTED); },
          [](HWND list) { Send(list, QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_ALL); }},
         CallbackTexts},
    });
}

TEST_CASE("a list view may be destroyed with its parent from inside any notification")
{
    RegisterListControls();
    SweepAll({
        // Rows go one by one: the system's list view fails when it is destroyed inside the LVN_DELETEITEM of any row
        // but the first of LVM_DELETEALLITEMS.
        {"list view: insert and delete items",
         [](HWND parent) { return ListView(parent, 3); },
         {[](HWND view) { FillRows(view, QLVM_INSERTITEMA, QLVM_SETITEMA, 2, "more"); },
          [](HWND view) { Send(view, LVM_DELETEITEM, 1); }, [](HWND view) { Send(view, LVM_DELETEITEM, 0); }}},
        {"list view: select by key and by mouse",
         [](HWND parent) { return ListView(parent, 5); },
         {[](HWND view) { SetFocus(Child(view)); }, Pressed(VK_DOWN), Pressed(VK_SHIFT, VK_DOWN),
          [](HWND view) { Click(Child(view), CentreOf(ListViewRow(view, 3))); },
          [](HWND view) { DoubleClick(Child(view), CentreOf(ListViewRow(view, 0))); }}},
        // Hidden, the list view asks for its callback texts while it sorts but not while it paints.
        {"list view: sort callback texts by a header click and by message",
         [](HWND parent) {
             // The rows are filled before the window is hidden. Their texts are callbacks, so a
             // sort by text cannot compare them without asking the parent.
             const HWND view = ListView(parent, 5, LPSTR_TEXTCALLBACKA);
             ShowWindow(view, SW_HIDE);
             return view;
         },
         {[](HWND view) {
              // A header click made by hand: it is sent to the outer view as if its inner list
              // view had reported it, with that child's handle and id. The item is -1, as
              // LVN_COLUMNCLICK has no row, and the subitem is the clicked column. This must run
              // while header sorting is still on; the last step turns it off and clicks column 1.
              NMLISTVIEW click{{Child(view), As<UINT_PTR>(GetDlgCtrlID(Child(view))), LVN_COLUMNCLICK}, -1, 0};
              Send(view, WM_NOTIFY, click.hdr.idFrom, &click);
          },
          [](HWND view) { Send(view, LVM_SORTITEMS, 0, ByData); },
          [](HWND view) {
              // Without the header sort, the click goes on to the parent.
              Send(view, QLVM_SETQLISTVIEWFLAGS, QLVF_HEADERSORT, 0);
              NMLISTVIEW click{{Child(view), As<UINT_PTR>(GetDlgCtrlID(Child(view))), LVN_COLUMNCLICK}, -1, 1};
              Send(view, WM_NOTIFY, click.hdr.idFrom, &click);
          }},
         [](UINT message, WPARAM, LPARAM lParam) -> Answer {
             // The inner list view asks in its own way, with LVN_GETDISPINFOA and a buffer to
             // fill, so CallbackTexts would not answer it.
             if (message != WM_NOTIFY || As<NMHDR*>(lParam)->code != LVN_GETDISPINFOA)
                 return std::nullopt;
             LVITEMA& item = As<NMLVDISPINFOA*>(lParam)->item;
             // The request may be for something other than text, and then there is no buffer to
             // write to. lstrcpynA cuts the text to cchTextMax, terminator included. Row 3 becomes
             // "odd" and row 4 "even".
             if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
                 lstrcpynA(item.pszText, item.iItem % 2 ? "odd" : "even", item.cchTextMax);
             return 0;
         }},
        {"list view: edit a cell with Return, Tab and Escape",
         [](HWND parent) { return ListView(parent, 5); },
         {EditListViewCell, Pressed(VK_RETURN), EditListViewCell, Pressed(VK_TAB), EditListViewCell,
          Pressed(VK_ESCAPE)},
         {},
         kEditPainting},
        {"list view: the edit cell pushed past each edge",
         [](HWND parent) { return ListView(parent, 2); },
         {[](HWND view) {
              // Starts in the first row and column, where nothing lies to the left or above. Home
              // brings the caret to the start of the text, so that Left pushes against the edge
              // and does not just move the caret. EditListViewCell then opens row 1, column 1, the
              // last cell of two rows and two columns, for End, Right and Down.
              Send(view, QLVM_SETACTIVECOLUMN, 0);
              // stateMask must name the same bits as state, or LVM_SETITEMSTATE would ignore them.
              LVITEMA focus{.state = LVIS_FOCUSED | LVIS_SELECTED, .stateMask = LVIS_FOCUSED | LVIS_SELECTED};
              Send(view, LVM_SETITEMSTATE, 0, &focus);
              SetFocus(Child(view));
          },
          Pressed(VK_F2), Pressed(VK_HOME), Pressed(VK_LEFT), Pressed(VK_UP), Pressed(VK_ESCAPE), EditListViewCell,
          Pressed(VK_END), Pressed(VK_RIGHT), Pressed(VK_DOWN)},
         {},
         kEditPainting},
        {"list view: the context menu and its sort command",
         [](HWND parent) { return ListView(parent, 5); },
         {[](HWND view) { ChooseFromMenu(view, Child(view), QCCIDM_SORT); }}},
        // Painting with callback texts is left out: Wine's list view asserts when it is destroyed inside its own
        // LVN_GETDISPINFO while it paints.
    });
}

TEST_CASE("a check list box may be destroyed with its parent from inside any notification")
{
    RegisterListControls();
    SweepAll({
        {"check list box: check by click and by the space bar",
         [](HWND parent) {
             const HWND box = MakeControl(parent, WC_ZOCHECKLISTBOXA, LBS_NOTIFY | WS_BORDER);
             for (const LPCSTR item : {"Oats", "Barley", "Rye"})
                 Send(box, LB_ADDSTRING, 0, item);
             return box;
         },
         {[](HWND box) {
              // The image of item 1, "Barley". The click goes to the inner list box, so it is only
              // the image that is hit, not the middle of the row.
              RECT image{};
              Send(box, QCCM_GETIMAGERECT, 1, &image);
              Click(Child(box), CentreOf(image));
          },
          [](HWND box) {
              // Item 2 is selected before the focus moves, so that the space bar acts on "Rye" and
              // not on the item clicked before.
              Send(box, LB_SETCURSEL, 2);
              SetFocus(Child(box));
          },
          Pressed(VK_SPACE)}},
        {"check list box: the context menu and its check commands",
         [](HWND parent) {
             const HWND box = MakeControl(parent, WC_ZOCHECKLISTBOXA, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_BORDER);
             for (const LPCSTR item : {"Oats", "Barley", "Rye"})
                 Send(box, LB_ADDSTRING, 0, item);
             // "Barley" stays selected for the second step, which unchecks the selected items
             // after the first has checked them all.
             Send(box, LB_SETSEL, TRUE, 1);
             return box;
         },
         {[](HWND box) { ChooseFromMenu(box, Child(box), QCCIDM_CHECK_ALL); },
          [](HWND box) { ChooseFromMenu(box, Child(box), QCCIDM_UNCHECK_SELECTED); }}},
    });
}

TEST_CASE("an edit cell may be destroyed with its parent from inside any notification")
{
    RegisterListControls();
    // Returns a function that builds the control later, when the row runs. It copies mode and the
    // text pointer, as the parameters are gone by then; the text itself is not copied, so it must
    // be a literal.
    const auto cell = [](DWORD mode, LPCSTR text) {
        return [=](HWND parent) {
            const HWND edit = MakeControl(parent, WC_ZOEDITCELLA, ES_AUTOHSCROLL, {10, 10, 210, 40});
            Send(edit, QECM_SETMODE, 0, mode);
            SetWindowTextA(edit, text);
            SetFocus(edit);
            // Comes after the text and the focus, either of which could move the selection. The
            // caret stands behind the first character: typing "3" into "12" there gives "132".
            Send(edit, EM_SETSEL, 1, 1);
            return edit;
        };
    };
    // In the first row the order of the last steps matters: "x" is set before the focus moves to
    // the parent, so the check on losing focus meets a text that is not a number. The cell is
    // destroyed only after that.
    SweepAll({
        {"edit cell: a number typed, refused, left with the keys, and destroyed",
         cell(QCCIT_LONG | ECM_VALIDATEONKILLFOCUS, "12"),
         {[](HWND) { TypeText("3a"); }, Pressed(VK_PRIOR), Pressed(VK_TAB), Pressed(VK_RETURN), Pressed(VK_ESCAPE),
          Pressed(VK_UP), [](HWND edit) { SetWindowTextA(edit, "x"); }, [](HWND edit) { SetFocus(GetParent(edit)); },
          [](HWND edit) { DestroyWindow(edit); }},
         {},
         kEditPainting},
        {"edit cell: the arrows at either end, Shift+Tab and Page Down",
         cell(QCCIT_STRING, "ab"),
         {Pressed(VK_HOME), Pressed(VK_LEFT), Pressed(VK_END), Pressed(VK_RIGHT), Pressed(VK_DOWN),
          Pressed(VK_SHIFT, VK_TAB), Pressed(VK_NEXT)},
         {},
         kEditPainting},
        {"edit cell: characters in callback mode",
         cell(ECM_CALLBACK, "ab"),
         {[](HWND) { TypeText("cd"); }},
         [](UINT message, WPARAM, LPARAM lParam) -> Answer {
             // Answers 0 for "c" and 1 for "d", so that typing "cd" goes through both results of
             // the notification.
             if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == QECNM_CHARKEYPRESS)
                 return As<EditCellCharInfo*>(lParam)->character == 'd';
             return {};
         },
         kEditPainting},
        // Hidden, so that it sends no colour message at all.
        {"edit cell: the context menu and its copy command",
         [=](HWND parent) {
             // The shared builder is called at once, and its window is then changed for this row.
             const HWND edit = cell(QCCIT_STRING, "text")(parent);
             ShowWindow(edit, SW_HIDE);
             // Selects the whole text in place of the bare caret the builder leaves, as an edit
             // control copies nothing without a selection.
             Send(edit, EM_SETSEL, 0, -1);
             return edit;
         },
         {[](HWND edit) { ChooseFromMenu(edit, edit, QCCIDM_COPY); }}},
    });
}

TEST_CASE("an edit bar may be destroyed with its parent from inside any notification")
{
    RegisterListControls();
    const auto bar = [](DWORD style, bool listView) {
        return [=](HWND parent) {
            // The list is made first, because the bar needs its handle. Both are children of the
            // same parent. Only the bar is returned, and the steps find the list again through
            // QEBM_GETASSOCIATE.
            const HWND list = listView ? ListView(parent, 4) : ListBox(parent, kListStyle, 4, "name");
            // Below the bar, which ends at 40, so that the list does not cover its buttons.
            SetWindowPos(list, nullptr, 10, 60, 400, 200, SWP_NOZORDER);
            const HWND edit = MakeControl(parent, WC_ZOEDITBARA, style, {10, 10, 410, 40}, kBarId);
            Send(edit, QEBM_SETASSOCIATE, list);
            return edit;
        };
    };
    const auto clickEach = [](HWND edit) {
        // Relies on the button ids being consecutive from QEBBID_ADD to QEBBID_MOVEDOWN. Buttons
        // that the bar's style leaves out, or that are disabled, are skipped. The bar is tested
        // before each round, since a click may destroy it.
        for (UINT id = QEBBID_ADD; id <= QEBBID_MOVEDOWN && IsWindow(edit); ++id) {
            if (const HWND button = GetDlgItem(edit, id); button && IsWindowEnabled(button))
                Click(button, {8, 8});
        }
    };
    const auto selectSecond = [](HWND edit) {
        const HWND list = As<HWND>(Send(edit, QEBM_GETASSOCIATE));
        // The inner list takes the focus, so that Down moves its selection and not that of the
        // bar.
        SetFocus(Child(list));
        PressKey(VK_DOWN);
    };
    const DWORD all = QEBS_ADD | QEBS_EDIT | QEBS_DEL | QEBS_MOVE | QEBS_HOTTRACK;
    SweepAll({
        {"edit bar: its buttons and keys, bound to a list box",
         bar(all, false),
         {selectSecond, clickEach, Pressed(VK_INSERT), Pressed(VK_CONTROL, VK_UP),
          [](HWND edit) {
              // Moves over the button without pressing it, for the hot tracking in the bar's
              // style.
              MoveMouse(GetDlgItem(edit, QEBBID_ADD), {8, 8});
          }}},
        {"edit bar: its buttons and keys, bound to a list view",
         bar(all, true),
         {selectSecond, clickEach, Pressed(VK_DELETE)}},
        {"edit bar: snapped to its images, with a callback caption and icon, and its buttons",
         [](HWND parent) {
             return MakeControl(parent, WC_ZOEDITBARA, QEBS_ADD | QEBS_DEL | QEBS_BTNSNAP, {10, 10, 410, 40}, kBarId);
         },
         {[](HWND edit) {
              // Setting the style again fits the grown bar back to its images.
              MoveWindow(edit, 10, 10, 400, 60, TRUE);
              // The value does not change; what counts is that writing it sends the style change
              // messages again.
              SetWindowLongA(edit, GWL_STYLE, GetWindowLongA(edit, GWL_STYLE));
          },
          [](HWND edit) { SetWindowTextA(edit, LPSTR_TEXTCALLBACKA); },
          [](HWND edit) { Send(edit, WM_SETICON, ICON_SMALL, LPSTR_TEXTCALLBACKA); },
          [](HWND edit) { UpdateWindow(edit); }, clickEach},
         [](UINT message, WPARAM, LPARAM lParam) -> Answer {
             if (message != WM_NOTIFY)
                 return std::nullopt;
             // LoadIconA with a null instance gives a shared system icon, which nobody has to
             // destroy.
             if (As<NMHDR*>(lParam)->code == QEBNM_GETICON)
                 return As<LRESULT>(LoadIconA(nullptr, IDI_APPLICATION));
             // Only the header may be read through this reference until the code is known. The
             // test below therefore checks the code first and the buffer and size after it.
             auto& request = *As<CaptionNotifyA*>(lParam);
             if (request.hdr.code != QCCNM_GETCAPTIONA || !request.buffer || request.size <= 0)
                 return std::nullopt;
             lstrcpynA(request.buffer, "Caption", request.size);
             // Measures what was really copied, not the literal: a size of 4 leaves "Cap" and
             // returns 3.
             return lstrlenA(request.buffer);
         }},
    });
}

TEST_CASE("a directory listing may destroy either list control with its parent from inside any notification")
{
    RegisterListControls();
    // The folder and the pattern must live until SweepAll returns, because the steps below hold
    // references to them.
    const TempDirectory folder{{"a.txt", "b.txt", "c.log", "sub\\", "sub\\inner.txt"}};
    const std::string pattern = folder / "*.*";
    // The building function copies its values, since the parameters of this lambda are gone when
    // the row runs. The steps capture by reference, but only pattern and folder, which belong to
    // the test itself.
    const auto list = [&](const char* name, LPCSTR className, DWORD style, UINT dirStyle) {
        return SweepRow{
            name,
            [=](HWND parent) {
                const HWND control = MakeControl(parent, className, style);
                // Despite its name, dirStyle is the number of a message, not a style: each control
                // has its own message for the same setting. LB_DIR and LB_ADDFILE, in contrast,
                // are sent to both controls alike.
                Send(control, dirStyle, QDIRS_SIZE | QDIRS_TYPE | QDIRS_DATE | QDIRS_COLOURS);
                return control;
            },
            {[&](HWND control) { Send(control, LB_DIR, DDL_READWRITE | DDL_DIRECTORY, pattern.c_str()); },
             [&](HWND control) { Send(control, LB_ADDFILE, 0, (folder / "a.txt").c_str()); },
             [](HWND control) { UpdateWindow(control); }},
        };
    };
    SweepAll(
        {list("directory listing: into a list box", WC_ZOLISTBOXA, kListStyle | LBS_SORT, QLBM_SETDIRSTYLE),
         list("directory listing: into a list view", ZO_LISTVIEW_CLASSA, LVS_REPORT | WS_BORDER, QLVM_SETDIRSTYLE)});
}

TEST_CASE("a list box may be destroyed with its parent from inside the notifications of its edges and keys")
{
    RegisterListControls();
    SweepAll({
        {"list box: the edit cell pushed past each edge, and cancelled",
         [](HWND parent) { return ListBox(parent, kListStyle, 2, "name"); },
         {[](HWND list) {
              // The first edit opens in row 0, column 0 and is pushed left and up. The second
              // opens in row 1, column 1, the last cell, and is pushed right and down before
              // Escape.
              SetFocus(list);
              Send(list, LB_SETCURSEL, 0);
          },
          [](HWND list) { Send(list, QLBM_EDITCELL, 0, 0); }, Pressed(VK_HOME), Pressed(VK_LEFT), Pressed(VK_UP),
          [](HWND list) { Send(list, QLBM_EDITCELL, 1, 1); }, Pressed(VK_END), Pressed(VK_RIGHT), Pressed(VK_DOWN),
          Pressed(VK_ESCAPE)},
         {},
         kEditPainting},
        {"list box: keys and characters of a list that wants the keyboard",
         [](HWND parent) { return ListBox(parent, kListStyle | LBS_WANTKEYBOARDINPUT, 8, "name"); },
         {[](HWND list) {
              // LBS_WANTKEYBOARDINPUT makes a list box report its input to its owner: Down as
              // WM_VKEYTOITEM and the typed "n" as WM_CHARTOITEM. The inner list needs the focus
              // to receive either.
              Send(list, LB_SETCURSEL, 0);
              SetFocus(Child(list));
          },
          Pressed(VK_DOWN), [](HWND) { TypeText("n"); }}},
    });
}
