// The list controls changed by their parent from inside each notification they send: rows deleted, inserted, sorted,
// a column deleted or a text set. Whatever the parent does, the rows that are left must be the parent's own.
#include "lists.h"
#include "sweep.h"

#include <tests/support/memory.h>
#include <tests/support/temp_directory.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr LPARAM kFirstValue = 101;
constexpr int kRows = 5;
constexpr LPARAM kLongValue = 102;      // in a list box, the one row whose text is long
constexpr LPARAM kAddedValues = 10;     // and on, for the rows that the parent adds, whose texts sort first
constexpr int kEditedNumber = 7;        // what the edits type, which no row holds
constexpr UINT kCompareCalled = 0x7F00; // the code by which a compare function tells the parent that it was called

// What the parent knows of its list, for the run that is going on: each row has a value of its own, which is its
// item data, and its text and its number follow from it.
struct Ledger {
    std::set<LPARAM> given;    // every value that a row was given
    std::set<LPARAM> gone;     // those that the parent was told have gone
    std::set<LPARAM> editable; // the rows whose number an edit was opened on, and may have stored into
    std::set<LPARAM> renamed;  // the rows whose text an edit was opened on
    LPARAM next = kAddedValues;
    int openEdits = 0;
    bool sorted = false; // the list keeps its rows in order
    bool drawn = false;  // the parent draws the rows, which have no text
    HWND list = nullptr;
    LPARAM longValue = 0;               // the row whose text is long
    bool sortEnded = false;             // the sort going on has told the parent that it has ended
    bool changedAfterSort = false;      // and the parent has changed the list since
    std::set<LPARAM> aimed;             // the rows whose check the parent was told is changing
    LRESULT firstCheck = 0;             // and the check that every other row keeps
    std::vector<std::string> dirTitles; // the titles of a listing's columns, in a list view
    int begins = 0;                     // the QLBN_BEGINEDITCELLs of the run
    int beginsAtOwnEdit = -1;           // how many had come when the parent last opened an edit of its own
};
Ledger ledger;

// A listed file's row has no item data: its value is in its name.
LPARAM ListBoxValue(HWND list, int item);
LPARAM ListViewValue(HWND view, int item);
LPARAM ValueOfName(const std::string& name) { return name.size() > 1 && name[0] == 'r' ? std::atol(&name[1]) : 0; }

std::string TextOf(LPARAM value)
{
    return "r" + std::to_string(value) + std::string(value == ledger.longValue ? 3000 : 0, 'L');
}
LONG NumberOf(LPARAM value) { return static_cast<LONG>(value * 10); }

// The texts that the parent supplies for its callback cells, which must live as long as the program.
LPSTR SuppliedText(LPARAM value)
{
    static std::map<LPARAM, std::string> texts;
    return texts.try_emplace(value, TextOf(value)).first->second.data();
}

CellItemA TextCell(int item, int column, LPCSTR text, LPARAM value)
{
    return {.mask = QCCIF_TYPE | QCCIF_PARAM,
            .nItem = item,
            .nSubItem = column,
            .lParam = value,
            .type = QCCIT_STRING,
            .pszVal = const_cast<LPSTR>(text)};
}

// How the parent fills and changes a list, through the list's own messages.
struct ListMessages {
    UINT deleteItem;
    UINT deleteAll;
    UINT insert;
    UINT set;
    UINT count;
    std::function<void(HWND)> sort;
    std::function<void(HWND)> deleteColumn;
    std::function<LPARAM(HWND, int)> value;
    std::function<int(HWND)> current; // the item that the user works on
    UINT editCell;                    // opens an edit on (item, column), and with (-1, 0) ends it
    // The item of the open edit, which an end with (-1, 0) stores into what was typed; none where it is not asked.
    std::function<int(HWND)> editItem = {};
};

// Gives the row of the value its text, a callback text or a cell of the parent's drawing, and its number.
void InsertRow(HWND list, const ListMessages& messages, int at, LPARAM value, bool callback)
{
    const std::string text = TextOf(value);
    CellItemA first =
        TextCell(at, 0, callback && value != ledger.longValue ? LPSTR_TEXTCALLBACKA : text.c_str(), value);
    if (ledger.drawn) {
        first.type = QCCIT_OWNERDRAW;
        first.pszVal = LPSTR_TEXTCALLBACKA;
    }
    if (Send(list, messages.insert, 0, &first) < 0)
        return;
    ledger.given.insert(value);
    // The row is found by its value: the parent may have moved it while it was told of it.
    for (int item = 0; item < Send(list, messages.count); ++item) {
        if (messages.value(list, item) != value)
            continue;
        CellItemA number{.mask = QCCIF_TYPE, .nItem = item, .nSubItem = 1, .type = QCCIT_LONG, .lVal = NumberOf(value)};
        Send(list, messages.set, 0, &number);
        return;
    }
}

// A row as it is read back.
struct Row {
    LPARAM value;
    std::string text;
    std::optional<LONG> number; // when the list has the column
    bool whole = true;          // the control has the row's cells
};

// What must hold of the rows after any run, whatever the parent did in it.
void CheckRows(const std::vector<Row>& rows, int childRows)
{
    CHECK_MESSAGE(static_cast<int>(rows.size()) == childRows, "the count differs from the child's");
    std::set<LPARAM> present;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        INFO("row ", i, " of value ", row.value);
        CHECK_MESSAGE(row.whole, "the row has no cells");
        CHECK_MESSAGE(ledger.given.contains(row.value), "the row's value was never inserted");
        CHECK_MESSAGE(!ledger.gone.contains(row.value), "the parent was told that the row had gone");
        CHECK_MESSAGE(present.insert(row.value).second, "the value is there twice");
        if (!ledger.drawn && !ledger.renamed.contains(row.value)) {
            const bool itsOwn = row.text == TextOf(row.value);
            CHECK_MESSAGE(itsOwn, "the text is not the row's: ", row.text.substr(0, 40));
        }
        if (row.number && !ledger.editable.contains(row.value))
            CHECK_MESSAGE(*row.number == NumberOf(row.value), "an edit was stored in a row it was not opened on");
        if (ledger.sorted && i > 0) {
            const Row& before = rows[i - 1];
            CHECK_MESSAGE(
                (ledger.drawn ? before.value <= row.value : lstrcmpiA(before.text.c_str(), row.text.c_str()) <= 0),
                "the sorted list is out of order");
        }
    }
    for (const LPARAM value : ledger.given) {
        if (!ledger.gone.contains(value))
            CHECK_MESSAGE(present.contains(value), "the row of value ", value, " went and the parent was never told");
    }
}

// What the parent hears of its list before it does anything else: the rows that go, and edits and sorts. Each end of
// an edit must close an edit that began.
void Hear(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DELETEITEM) {
        const auto& deleted = *As<DELETEITEMSTRUCT*>(lParam);
        ledger.gone.insert(deleted.itemData ? deleted.itemData : ListBoxValue(ledger.list, deleted.itemID));
    }
    if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == QLVN_DELETINGITEM)
        ledger.gone.insert(ListViewValue(ledger.list, As<NMLISTVIEW*>(lParam)->iItem));
    // A check list box tells of the row whose check it changes, before and after.
    if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == QCLBNM_CHECKCHANGING)
        ledger.aimed.insert(ListBoxValue(ledger.list, QCNotify_Cell(As<QCNotify*>(lParam))->nItem));
    if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == QCLBNM_CHECKCHANGED) {
        const CellItemA& cell = *QCNotify_Cell(As<QCNotify*>(lParam));
        CHECK_MESSAGE(ledger.aimed.contains(ListBoxValue(ledger.list, cell.nItem)),
                      "QCLBNM_CHECKCHANGED told of a row whose change was never announced");
        CHECK_MESSAGE((Send(ledger.list, QLBM_GETITEMSTATE, cell.nItem, QCLBIS_CHECKMASK) & QCLBIS_CHECKMASK) ==
                          cell.state,
                      "QCLBNM_CHECKCHANGED told of a row that does not have the check");
    }
    if (message != WM_COMMAND)
        return;
    if (HIWORD(wParam) == QLBN_ENDSORT)
        ledger.sortEnded = true;
    if (HIWORD(wParam) == QLBN_BEGINEDITCELL) {
        ++ledger.openEdits;
        ++ledger.begins;
    }
    if (HIWORD(wParam) == QLBN_ENDEDITCELL) {
        CHECK_MESSAGE(ledger.openEdits > 0, "QLBN_ENDEDITCELL came for an edit that had already ended");
        --ledger.openEdits;
    }
}

// Supplies a callback text by the value of the cell's row.
Answer SupplyCell(UINT message, LPARAM lParam)
{
    if (message != WM_NOTIFY || As<NMHDR*>(lParam)->code != QCCNM_GETCELLINFO)
        return std::nullopt;
    CellItemA& cell = *QCNotify_Cell(As<QCNotify*>(lParam));
    if (cell.type != QCCIT_STRING || !(cell.mask & QCCIF_PARAM))
        return 0;
    cell.pszVal = SuppliedText(cell.lParam);
    cell.cchTextMax = lstrlenA(cell.pszVal);
    return 1;
}

// The item that a notification is about, where it names one.
std::optional<int> ItemInHand(UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_DELETEITEM: return As<DELETEITEMSTRUCT*>(lParam)->itemID;
    case WM_COMPAREITEM: return As<COMPAREITEMSTRUCT*>(lParam)->itemID1;
    case WM_DRAWITEM: return As<DRAWITEMSTRUCT*>(lParam)->itemID;
    case WM_MEASUREITEM: return As<MEASUREITEMSTRUCT*>(lParam)->itemID;
    case WM_NOTIFY: break;
    default: return std::nullopt;
    }
    switch (const UINT code = As<NMHDR*>(lParam)->code) {
    case QCCNM_GETCELLINFO:
    case QCCNM_CELLCHANGED: return QCNotify_Cell(As<QCNotify*>(lParam))->nItem;
    case LVN_BEGINLABELEDITA:
    case LVN_ENDLABELEDITA:
    case LVN_GETDISPINFOA: return As<NMLVDISPINFOA*>(lParam)->item.iItem;
    default:
        if ((code >= LVN_LAST && code <= LVN_FIRST) || code == QLVN_DELETINGITEM)
            return As<NMLISTVIEW*>(lParam)->iItem;
        return std::nullopt;
    }
}

int CALLBACK Ascending(LPARAM first, LPARAM second, LPARAM) { return first < second ? -1 : first > second; }

// Compares by the values, once it has told the parent that it was called.
int CALLBACK NotifyingCompare(LPARAM first, LPARAM second, LPARAM parent)
{
    NMHDR called{nullptr, 0, kCompareCalled};
    Send(As<HWND>(parent), WM_NOTIFY, 0, &called);
    return Ascending(first, second, 0);
}

int WINAPI NotifyingCellCompare(HWND list, const CellItemA* first, const CellItemA* second)
{
    NMHDR called{nullptr, 0, kCompareCalled};
    Send(GetParent(list), WM_NOTIFY, 0, &called);
    return lstrcmpiA(first->pszVal ? first->pszVal : "", second->pszVal ? second->pszVal : "");
}

// A change made while a sort repaints the list, inside the notice that it has ended, or after it, may leave the list
// out of order.
std::vector<Change> NotingChangesAfterSort(std::vector<Change> changes)
{
    for (Change& change : changes) {
        change.make = [make = change.make](HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
            const bool painting =
                message == WM_DRAWITEM || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
            if (ledger.sortEnded || painting || (message == WM_COMMAND && HIWORD(wParam) == QLBN_ENDSORT))
                ledger.changedAfterSort = true;
            make(control, message, wParam, lParam);
        };
    }
    return changes;
}

std::vector<Change> ChangesOf(const ListMessages& list, bool callback)
{
    // A list box tells of no deleted row that has no item data, as the system's does, so the parent keeps what its
    // own deletions took. A list view answers FALSE to a deletion it refuses, and a list box LB_ERR.
    const auto deleteRows = [=](HWND control, std::optional<int> item) {
        std::vector<LPARAM> deleted;
        for (int row = item.value_or(0); row < (item ? *item + 1 : Send(control, list.count)); ++row)
            deleted.push_back(list.value(control, row));
        const LRESULT answer = item ? Send(control, list.deleteItem, *item) : Send(control, list.deleteAll);
        if (answer != (list.deleteItem == LB_DELETESTRING ? LB_ERR : FALSE))
            ledger.gone.insert(deleted.begin(), deleted.end());
    };
    std::vector<Change> changes{
        {"deletes item 0", [=](HWND control, UINT, WPARAM, LPARAM) { deleteRows(control, 0); }},
        {"deletes the item in hand",
         [=](HWND control, UINT message, WPARAM, LPARAM lParam) {
             deleteRows(control, ItemInHand(message, lParam).value_or(list.current(control)));
         }},
        {"deletes all", [=](HWND control, UINT, WPARAM, LPARAM) { deleteRows(control, std::nullopt); }},
        {"inserts at 0",
         [=](HWND control, UINT, WPARAM, LPARAM) {
             // Into a sorted list the row goes where it belongs.
             InsertRow(control, list, ledger.sorted ? -2 : 0, ledger.next++, callback);
         }},
        {"sorts", [=](HWND control, UINT, WPARAM, LPARAM) { list.sort(control); }},
        {"deletes a column", [=](HWND control, UINT, WPARAM, LPARAM) { list.deleteColumn(control); }},
        {"sets a text",
         [=](HWND control, UINT, WPARAM, LPARAM) {
             if (Send(control, list.count) == 0)
                 return;
             const std::string text = TextOf(list.value(control, 0));
             CellItemA cell = TextCell(0, 0, text.c_str(), list.value(control, 0));
             Send(control, list.set, 0, &cell);
         }},
    };
    return NotingChangesAfterSort(std::move(changes));
}

// The list box and its rows.

LPARAM ListBoxValue(HWND list, int item)
{
    if (const LPARAM data = Send(list, LB_GETITEMDATA, item); data != 0 && data != LB_ERR)
        return data;
    char text[MAX_PATH] = "";
    CellItemA cell{.mask = QCCIF_TYPE | QCCIF_TEXT, .nItem = item, .pszVal = text, .cchTextMax = sizeof text};
    return Send(list, QLBM_GETITEM, 0, &cell) ? ValueOfName(text) : 0;
}

const ListMessages kListBox{
    LB_DELETESTRING,
    LB_RESETCONTENT,
    QLBM_INSERTITEM,
    QLBM_SETITEM,
    LB_GETCOUNT,
    [](HWND list) { Send(list, QLBM_SORTITEMS, MAKEWORD(0, 0)); },
    [](HWND list) { Send(list, QLBM_SETCOLUMNCOUNT, 1, QLBCC_SHRINK); },
    ListBoxValue,
    [](HWND list) { return std::max<int>(Send(list, LB_GETCURSEL), 0); },
    QLBM_EDITCELL,
    [](HWND list) { return static_cast<int>(Send(list, QLBM_GETEDITCELLAXIS, TRUE)); },
};

HWND ListBox(HWND parent, DWORD style, bool callback, const std::vector<LPARAM>& values)
{
    const HWND list = MakeControl(parent, WC_ZOLISTBOXA, style);
    ledger = Ledger{.sorted = (style & LBS_SORT) != 0, .list = list, .longValue = kLongValue};
    const int tabs[] = {80, 80};
    Send(list, LB_SETTABSTOPS, 2, tabs);
    for (const LPARAM value : values)
        InsertRow(list, kListBox, ledger.sorted ? -2 : -1, value, callback);
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_EDITCELL);
    return list;
}

std::vector<Row> ListBoxRows(HWND list)
{
    std::vector<Row> rows;
    const bool numbers = Send(list, QLBM_GETCOLUMNCOUNT) >= 2;
    for (int item = 0; item < Send(list, LB_GETCOUNT); ++item) {
        Row& row = rows.emplace_back(Row{ListBoxValue(list, item)});
        if (ledger.drawn)
            continue;
        char text[4096] = "";
        CellItemA cell{.mask = QCCIF_TYPE | QCCIF_TEXT, .nItem = item, .pszVal = text, .cchTextMax = sizeof text};
        row.whole = Send(list, QLBM_GETITEM, 0, &cell) != 0;
        row.text = cell.pszVal == LPSTR_TEXTCALLBACKA ? TextOf(row.value) : text;
        CellItemA number{.mask = QCCIF_TYPE, .nItem = item, .nSubItem = 1};
        if (numbers && Send(list, QLBM_GETITEM, 0, &number) && number.type == QCCIT_LONG)
            row.number = number.lVal;
    }
    return rows;
}

void CheckListBoxRows(HWND list) { CheckRows(ListBoxRows(list), Send(Child(list), LB_GETCOUNT)); }

// The parent of a list: it supplies the callback texts, and measures, draws and compares what it draws.
Answer ListParent(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_DELETEITEM: return TRUE;
    case WM_MEASUREITEM: As<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20; return TRUE;
    case WM_DRAWITEM: return TRUE;
    case WM_COMPAREITEM: {
        const auto& pair = *As<COMPAREITEMSTRUCT*>(lParam);
        return pair.itemData1 < pair.itemData2 ? -1 : pair.itemData1 > pair.itemData2;
    }
    default: return SupplyCell(message, lParam);
    }
}

// Opens the edit cell over a row's number through the message, and types into it. An edit that is to be stored may
// be stored in that row. A parent that has heard the edit begin may open another of its own in its place.
void EditListBoxRow(HWND list, int item, bool stored)
{
    SetFocus(list);
    const LPARAM opened = ListBoxValue(list, item);
    if (stored)
        ledger.editable.insert(opened);
    const int begunBefore = ledger.begins;
    Send(list, QLBM_EDITCELL, item, 1);
    if (!IsWindow(list) || !ListBoxEditCell(list))
        return;
    if (ledger.beginsAtOwnEdit <= begunBefore)
        CHECK_MESSAGE(ListBoxValue(list, Send(list, QLBM_GETEDITCELLAXIS, TRUE)) == opened,
                      "the edit opened on another row");
    TypeText(std::to_string(kEditedNumber).c_str());
}

// The list view and its rows.

LPARAM ListViewValue(HWND view, int item)
{
    const LPARAM data = Send(view, QLVM_GETITEMDATA, item);
    return data != 0 && data != -1 ? data : ValueOfName(ListViewText(view, item, 0));
}

const ListMessages kListView{
    LVM_DELETEITEM,
    LVM_DELETEALLITEMS,
    QLVM_INSERTITEMA,
    QLVM_SETITEMA,
    LVM_GETITEMCOUNT,
    [](HWND view) { Send(view, LVM_SORTITEMS, 0, Ascending); },
    [](HWND view) { Send(view, LVM_DELETECOLUMN, 1); },
    ListViewValue,
    [](HWND view) { return std::max<int>(Send(view, LVM_GETNEXTITEM, -1, LVNI_FOCUSED), 0); },
    QLVM_EDITCELL,
};

// Wine's list view fails when all its items are deleted inside its own LVN_DELETEITEM, which is where the parent
// hears QLVN_DELETINGITEM, and when an item is inserted from inside the compare function of its own sort.
std::vector<Change> ListViewChanges()
{
    std::vector<Change> changes = ChangesOf(kListView, false);
    for (Change& change : changes) {
        if (std::string_view{change.name} == "deletes all")
            change.spared = {LVN_DELETEITEM, QLVN_DELETINGITEM};
        if (std::string_view{change.name} == "inserts at 0")
            change.spared = {kCompareCalled};
    }
    return changes;
}

// A list view of a name and a number column, with rows unless the parent draws them.
HWND ListView(HWND parent, UINT flags = 0, DWORD style = 0)
{
    const HWND view = MakeControl(parent, ZO_LISTVIEW_CLASSA, kViewStyle | style);
    ledger =
        Ledger{.sorted = (style & LVS_SORTASCENDING) != 0, .drawn = (style & LVS_SORTASCENDING) != 0, .list = view};
    for (const LPCSTR title : {"Name", "Count"}) {
        ColumnItemA column{.mask = QCCCF_TITLE | QCCCF_WIDTH, .cx = 100, .pszTitle = const_cast<LPSTR>(title)};
        Send(view, QLVM_INSERTCOLUMNA, 99, &column);
    }
    for (LPARAM value = kFirstValue; value < kFirstValue + kRows && !ledger.drawn; ++value)
        InsertRow(view, kListView, -1, value, false);
    const UINT mask = QLVF_EXTENDEDREPORT | QLVF_EDITCELLSTYLE | QLVF_HEADERSORT | QLVF_SORTBYVALUE | flags;
    Send(view, QLVM_SETQLISTVIEWFLAGS, mask, (mask & ~QLVF_EDITCELLSTYLE) | QLVECS_EDITCELL);
    return view;
}

std::string ListViewTitle(HWND view, int column)
{
    char title[MAX_PATH] = "";
    ColumnItemA read{.mask = QCCCF_TITLE, .pszTitle = title, .cchTitleMax = sizeof title};
    return Send(view, QLVM_GETCOLUMNA, column, &read) ? title : "";
}

// The column of the rows' numbers: the second, or in a listing the one of the sizes, wherever it is now.
int NumberColumn(HWND view)
{
    const int columns = Send(view, QLVM_GETCOLUMNCOUNT);
    if (ledger.dirTitles.empty())
        return columns >= 2 ? 1 : -1;
    for (int column = 1; column < columns; ++column)
        if (ListViewTitle(view, column) == ledger.dirTitles[1])
            return column;
    return -1;
}

std::vector<Row> ListViewRows(HWND view)
{
    std::vector<Row> rows;
    const int numbers = NumberColumn(view);
    for (int item = 0; item < Send(view, LVM_GETITEMCOUNT); ++item) {
        Row& row = rows.emplace_back(Row{ListViewValue(view, item), ListViewText(view, item, 0)});
        row.whole = Send(view, QLVM_GETITEMTYPE, item, 0) != -1;
        // A listing shows its sizes in its own units.
        CellItemA number{.mask = QCCIF_TYPE, .nItem = item, .nSubItem = numbers};
        if (numbers > 0 && Send(view, QLVM_GETITEMA, 0, &number) && number.type == QCCIT_LONG)
            row.number = number.lVal;
        else if (numbers > 0)
            row.number = std::atol(ListViewText(view, item, numbers).c_str());
    }
    return rows;
}

void CheckListViewRows(HWND view) { CheckRows(ListViewRows(view), Send(Child(view), LVM_GETITEMCOUNT)); }

// Selects and focuses a list view's row.
HWND Selected(HWND view, int item)
{
    LVITEMA select{.state = LVIS_SELECTED | LVIS_FOCUSED, .stateMask = LVIS_SELECTED | LVIS_FOCUSED};
    Send(view, LVM_SETITEMSTATE, item, &select);
    return view;
}

bool HasValue(HWND view, LPARAM value)
{
    for (int item = 0; item < Send(view, LVM_GETITEMCOUNT); ++item)
        if (ListViewValue(view, item) == value)
            return true;
    return false;
}

// Focuses the row and opens the edit cell over its number. An edit that is to be stored may be stored in the row that
// had the focus.
void EditListViewRow(HWND view, int item, int column, int typed, bool stored = true)
{
    OpenListViewEdit(view, item, column, [stored](HWND focused) {
        if (stored)
            ledger.editable.insert(ListViewValue(focused, Send(focused, LVM_GETNEXTITEM, -1, LVNI_FOCUSED)));
    });
    if (IsWindow(view) && ListViewEditCell(view))
        TypeText(std::to_string(typed).c_str());
}

// Checks that a list that its sort says it has sorted is in order.
void CheckSorted(const std::vector<Row>& rows, bool byText)
{
    for (size_t i = 1; i < rows.size(); ++i)
        CHECK_MESSAGE((byText ? lstrcmpiA(rows[i - 1].text.c_str(), rows[i].text.c_str()) <= 0
                              : rows[i - 1].value <= rows[i].value),
                      "the sort answered success over an unsorted list at row ", i);
}

// Sorts a list box by the message and, when the sort says that it has sorted and the parent has not changed the list
// since the sort ended, checks that the rows are in order and counted.
void SortListBox(HWND list, CellCompareProcA compare)
{
    ledger.sortEnded = ledger.changedAfterSort = false;
    const int answer = Send(list, QLBM_SORTITEMS, MAKEWORD(0, 0), compare);
    if (answer < 0 || !IsWindow(list) || ledger.changedAfterSort)
        return;
    CHECK_MESSAGE(answer == Send(list, LB_GETCOUNT), "the sort answered another count");
    CheckSorted(ListBoxRows(list), true);
}

// A listing's files, each named for its value and as long as its number, so that its size cell is its number.
constexpr LPARAM kListedFiles[] = {101, 102, 103, 104, 105};
constexpr LPARAM kAddedFile = 106; // in a folder of its own, added by LB_ADDFILE
constexpr UINT kListingStyle = QDIRS_SIZE | QDIRS_TYPE | QDIRS_DATE;
// The cell types of a listing's columns, after the name.
constexpr int kListingTypes[] = {QCCIT_LONG, QCCIT_STRING, QCCIT_DATETIME};

// The cell type of each column of a listing as it is now, 0 for the name's or the parent's own.
std::vector<int> ListingTypes(HWND control)
{
    std::vector<int> types{0};
    if (ledger.dirTitles.empty()) {
        for (int column = 1; column < Send(control, QLBM_GETCOLUMNCOUNT) && column <= 3; ++column)
            types.push_back(kListingTypes[column - 1]);
        return types;
    }
    for (int column = 1; column < Send(control, QLVM_GETCOLUMNCOUNT); ++column) {
        const auto title = std::ranges::find(ledger.dirTitles, ListViewTitle(control, column));
        const auto kind = title - ledger.dirTitles.begin();
        types.push_back(kind >= 1 && kind <= 3 ? kListingTypes[kind - 1] : 0);
    }
    return types;
}

// Every cell of a listed file's row is of its own column's type, or not there at all.
void CheckListedCells(HWND control, const std::function<int(int item, int column)>& typeOf)
{
    const std::vector<int> types = ListingTypes(control);
    const bool view = !ledger.dirTitles.empty();
    for (int item = 0; item < Send(control, view ? LVM_GETITEMCOUNT : LB_GETCOUNT); ++item) {
        const LPARAM value = view ? ListViewValue(control, item) : ListBoxValue(control, item);
        if (value < kFirstValue)
            continue;
        for (size_t column = 1; column < types.size(); ++column) {
            const int type = typeOf(item, static_cast<int>(column));
            const bool cellTyped = type == QCCIT_LONG || type == QCCIT_STRING || type == QCCIT_DATETIME;
            CHECK_MESSAGE((!cellTyped || !types[column] || type == types[column]), "row ", item, " of value ", value,
                          " has a cell of another column in column ", column);
        }
    }
}

// Lists a folder of files into the control, and adds one file more.
ChangeRow ListingRow(const char* name, LPCSTR className, DWORD style, UINT dirStyle, const TempDirectory& folder,
                     const std::vector<Change>& changes, const std::function<void(HWND)>& check)
{
    const std::string pattern = folder / "*.*";
    const std::string added = folder / ("more\\r" + std::to_string(kAddedFile));
    const bool view = dirStyle == QLVM_SETDIRSTYLE;
    return {{name,
             [=, &folder](HWND parent) {
                 const HWND control = MakeControl(parent, className, style);
                 ledger = Ledger{.sorted = (style & LBS_SORT) != 0, .list = control};
                 Send(control, dirStyle, kListingStyle);
                 if (view) {
                     // The listing makes its columns anew, with the same titles.
                     Send(control, LB_DIR, DDL_READWRITE, (folder / "none").c_str());
                     for (int column = 0; column < Send(control, QLVM_GETCOLUMNCOUNT); ++column)
                         ledger.dirTitles.push_back(ListViewTitle(control, column));
                 }
                 ledger.given.insert(std::begin(kListedFiles), std::end(kListedFiles));
                 ledger.given.insert(kAddedFile);
                 return control;
             },
             {[=](HWND control) { Send(control, LB_DIR, DDL_READWRITE, pattern.c_str()); },
              [=](HWND control) { Send(control, LB_ADDFILE, 0, added.c_str()); },
              [](HWND control) { UpdateWindow(control); }},
             ListParent,
             {},
             Hear},
            changes,
            check};
}

// The check list box: every row whose check is not the one it began with is one whose change the parent was told of.
void CheckChecks(HWND box)
{
    CheckListBoxRows(box);
    for (int item = 0; item < Send(box, LB_GETCOUNT); ++item) {
        const LPARAM value = ListBoxValue(box, item);
        if (value >= kFirstValue && !ledger.aimed.contains(value))
            CHECK_MESSAGE(Send(box, QCLBM_GETCHECK, item) == ledger.firstCheck, "the check of row ", item, " of value ",
                          value, " changed, and the parent was told of another's");
    }
}

// Changes the check of the row by a click on its image, or by the space bar on the selected row.
void ClickCheck(HWND box, int item)
{
    if (Send(box, LB_GETCOUNT) <= item)
        return;
    RECT image{};
    Send(box, QCCM_GETIMAGERECT, item, &image);
    Click(Child(box), CentreOf(image));
}
void SpaceCheck(HWND box, int item)
{
    if (Send(box, LB_GETCOUNT) <= item)
        return;
    Send(box, LB_SETCURSEL, item);
    if (!IsWindow(box))
        return;
    SetFocus(Child(box));
    PressKey(VK_SPACE);
}

void SweepAll(const std::vector<ChangeRow>& rows)
{
    for (const ChangeRow& row : rows)
        SweepChanges(row);
}

std::vector<ChangeRow> ListBoxRuns()
{
    const std::vector<LPARAM> rows{101, 102, 103, 104, 105};
    return {
        {{"list box: a tabbed text of callback cells read into a buffer of its length, and a row deleted",
          [=](HWND parent) { return ListBox(parent, kListStyle | LBS_USETABSTOPS, true, rows); },
          {[](HWND list) {
               // A length is the room for the row that was measured, if it is still there, and for no other.
               const LPARAM measured = ListBoxValue(list, 0);
               const int length = Send(list, LB_GETTEXTLEN, 0);
               if (length < 0 || !IsWindow(list) || ListBoxValue(list, 0) != measured)
                   return;
               const GuardedBlock buffer(length + 1);
               CHECK_MESSAGE(Send(list, LB_GETTEXT, 0, buffer.Data<char>()) <= length,
                             "LB_GETTEXT wrote more than LB_GETTEXTLEN said");
           },
           [](HWND list) {
               if (Send(list, LB_GETCOUNT) > 1)
                   Send(list, LB_DELETESTRING, 1);
           }},
          ListParent,
          {},
          Hear},
         ChangesOf(kListBox, true),
         CheckListBoxRows},
        {{"list box: callback texts sorted by message, and painted",
          [](HWND parent) {
              return ListBox(parent, kListStyle, true, {104, 101, 105, 103, 102});
          },
          {[](HWND list) { SortListBox(list, nullptr); }, [](HWND list) { UpdateWindow(list); }},
          ListParent,
          {},
          Hear},
         ChangesOf(kListBox, true),
         CheckListBoxRows},
        {{"list box: sorted by a compare function",
          [=](HWND parent) {
              return ListBox(parent, kListStyle, false, {104, 101, 105, 103, 102});
          },
          {[](HWND list) { SortListBox(list, NotifyingCellCompare); }},
          ListParent,
          {},
          Hear},
         ChangesOf(kListBox, false),
         CheckListBoxRows},
        {{"list box: a number edited and stored with Return, and another cancelled with Escape",
          [=](HWND parent) { return ListBox(parent, kListStyle, false, rows); },
          {[](HWND list) { EditListBoxRow(list, 1, true); }, Pressed(VK_RETURN),
           [](HWND list) {
               if (Send(list, LB_GETCOUNT) > 2)
                   EditListBoxRow(list, 2, false);
           },
           Pressed(VK_ESCAPE)},
          ListParent,
          {},
          Hear},
         ChangesOf(kListBox, false),
         CheckListBoxRows},
        {{"list box: a moveable edit pushed past each edge, and cancelled, with nothing typed",
          [=](HWND parent) {
              const HWND list = ListBox(parent, kListStyle, false, rows);
              Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
              return list;
          },
          {[](HWND list) {
               SetFocus(list);
               Send(list, QLBM_EDITCELL, 1, 1);
           },
           Pressed(VK_UP), Pressed(VK_UP), Pressed(VK_END), Pressed(VK_RIGHT), Pressed(VK_DOWN), Pressed(VK_HOME),
           Pressed(VK_LEFT), Pressed(VK_ESCAPE)},
          ListParent,
          {},
          Hear},
         ChangesOf(kListBox, false),
         CheckListBoxRows},
        {{"list box: sorted insertion of callback texts, and painted",
          [](HWND parent) { return ListBox(parent, kListStyle | LBS_SORT, true, {}); },
          {[](HWND list) {
               for (const LPARAM value : {107, 103, 105, 101, 104})
                   if (IsWindow(list))
                       InsertRow(list, kListBox, -2, value, true);
           },
           [](HWND list) { UpdateWindow(list); }},
          ListParent,
          {},
          Hear},
         ChangesOf(kListBox, true),
         CheckListBoxRows},
        {{"list box: items of the parent's drawing added in order, drawn, and one deleted",
          [](HWND parent) {
              const HWND list = MakeControl(parent, WC_ZOLISTBOXA, kListStyle | LBS_OWNERDRAWFIXED | LBS_SORT);
              ledger = Ledger{.sorted = true, .drawn = true, .list = list};
              return list;
          },
          {[](HWND list) {
               for (const LPARAM value : {130, 110, 120, 140, 150})
                   if (IsWindow(list) && Send(list, LB_ADDSTRING, 0, value) >= 0)
                       ledger.given.insert(value);
           },
           [](HWND list) { UpdateWindow(list); }, [](HWND list) { Send(list, LB_DELETESTRING, 1); }},
          ListParent,
          {},
          Hear},
         {{"deletes item 0", [](HWND list, UINT, WPARAM, LPARAM) { Send(list, LB_DELETESTRING, 0); }},
          {"deletes the item in hand",
           [](HWND list, UINT message, WPARAM, LPARAM lParam) {
               Send(list, LB_DELETESTRING, ItemInHand(message, lParam).value_or(0));
           }},
          {"deletes all", [](HWND list, UINT, WPARAM, LPARAM) { Send(list, LB_RESETCONTENT); }},
          {"adds a row",
           [](HWND list, UINT, WPARAM, LPARAM) {
               // A value of its own, which a parent that adds more than one row a run needs, taken before the
               // parent, asked meanwhile, adds another.
               const LPARAM value = ledger.next++;
               if (Send(list, LB_ADDSTRING, 0, value) >= 0)
                   ledger.given.insert(value);
           }}},
         CheckListBoxRows},
    };
}

std::vector<ChangeRow> ListViewRuns()
{
    return {
        {{"list view: the selected item deleted by its index, and then by the common message",
          [](HWND parent) { return Selected(ListView(parent), 1); },
          {[](HWND view) {
               const LPARAM asked = ListViewValue(view, 1);
               if (Send(view, LVM_DELETEITEM, 1) && IsWindow(view))
                   CHECK_MESSAGE(!HasValue(view, asked), "LVM_DELETEITEM answered TRUE and the row asked for stays");
           },
           [](HWND view) {
               Selected(view, 1);
               Send(view, QCCM_DELETEALLSELECTEDITEMS);
           }},
          ListParent,
          {},
          Hear},
         ListViewChanges(),
         CheckListViewRows},
        {{"list view: the selected item moved down",
          [](HWND parent) { return Selected(ListView(parent), 0); },
          {[](HWND view) { Send(view, QCCM_MOVEITEMDOWN, 0); }},
          ListParent,
          {},
          Hear},
         ListViewChanges(),
         CheckListViewRows},
        {{"list view: sorted by a compare function, and by a header click",
          [](HWND parent) { return ListView(parent); },
          {[](HWND view) {
               if (Send(view, LVM_SORTITEMS, GetParent(view), NotifyingCompare) && IsWindow(view))
                   CheckSorted(ListViewRows(view), false);
           },
           [](HWND view) {
               NMLISTVIEW click{{Child(view), As<UINT_PTR>(GetDlgCtrlID(Child(view))), LVN_COLUMNCLICK}, -1, 1};
               Send(view, WM_NOTIFY, click.hdr.idFrom, &click);
           }},
          ListParent,
          {},
          Hear},
         ListViewChanges(),
         CheckListViewRows},
        {{"list view: rows of the parent's drawing inserted in order, and sorted by a header click",
          [](HWND parent) { return ListView(parent, 0, LVS_SORTASCENDING); },
          {[](HWND view) {
               for (const LPARAM value : {104, 101, 105, 103, 102})
                   if (IsWindow(view))
                       InsertRow(view, kListView, -1, value, false);
           },
           [](HWND view) {
               NMLISTVIEW click{{Child(view), As<UINT_PTR>(GetDlgCtrlID(Child(view))), LVN_COLUMNCLICK}, -1, 0};
               Send(view, WM_NOTIFY, click.hdr.idFrom, &click);
           }},
          ListParent,
          {},
          Hear},
         ListViewChanges(),
         CheckListViewRows},
        {{"list view: a number edited and stored with Tab, and the next cell cancelled with Escape",
          [](HWND parent) { return ListView(parent, QLVF_COMMITONCLOSE); },
          {[](HWND view) { EditListViewRow(view, 1, 1, kEditedNumber); }, Pressed(VK_TAB),
           [](HWND view) {
               if (ListViewEditCell(view))
                   TypeText("8");
           },
           Pressed(VK_ESCAPE)},
          ListParent,
          {},
          Hear},
         ListViewChanges(),
         CheckListViewRows},
        {{"list view: a moveable edit pushed past each edge, and cancelled, with nothing typed",
          [](HWND parent) {
              const HWND view = ListView(parent);
              Send(view, QLVM_SETQLISTVIEWFLAGS, QLVF_EDITCELLSTYLE, QLVECS_MOVEABLE);
              return view;
          },
          {[](HWND view) { OpenListViewEdit(view, 1, 1); }, Pressed(VK_UP), Pressed(VK_UP), Pressed(VK_END),
           Pressed(VK_RIGHT), Pressed(VK_DOWN), Pressed(VK_HOME), Pressed(VK_LEFT), Pressed(VK_ESCAPE)},
          ListParent,
          {},
          Hear},
         ListViewChanges(),
         CheckListViewRows},
        {{"list view: a name edited, and stored with Return",
          [](HWND parent) { return ListView(parent, QLVF_COMMITONCLOSE); },
          {[](HWND view) {
               ledger.renamed.insert(ListViewValue(view, 1));
               Send(view, LVM_EDITLABELA, 1);
           },
           [](HWND view) {
               if (ListViewEditCell(view))
                   TypeText("x");
           },
           Pressed(VK_RETURN)},
          ListParent,
          {},
          Hear},
         ListViewChanges(),
         CheckListViewRows},
        {{"list view: a number edited and cancelled with Escape, where an edit that is not cancelled is stored",
          [](HWND parent) { return ListView(parent, QLVF_COMMITONCLOSE); },
          {[](HWND view) { EditListViewRow(view, 1, 1, kEditedNumber, false); }, Pressed(VK_ESCAPE)},
          ListParent,
          {},
          Hear},
         ListViewChanges(),
         CheckListViewRows},
    };
}

// A folder of the listed files, each named for its value and as long as its number, and of the one to add.
void AddListedFiles(const TempDirectory& folder)
{
    for (const LPARAM value : kListedFiles)
        folder.AddFile(TextOf(value), std::string(NumberOf(value), 'x'));
    folder.AddFile("more\\" + TextOf(kAddedFile), std::string(NumberOf(kAddedFile), 'x'));
}

std::vector<ChangeRow> ListingRuns(const TempDirectory& folder)
{
    return {
        ListingRow("directory listing: into a sorted list box", WC_ZOLISTBOXA, kListStyle | LBS_SORT, QLBM_SETDIRSTYLE,
                   folder, ChangesOf(kListBox, false),
                   [](HWND list) {
                       CheckListBoxRows(list);
                       CheckListedCells(list, [list](int item, int column) {
                           CellItemA cell{.mask = QCCIF_TYPE, .nItem = item, .nSubItem = column};
                           return Send(list, QLBM_GETITEM, 0, &cell) ? static_cast<int>(cell.type) : 0;
                       });
                   }),
        ListingRow("directory listing: into a list view", ZO_LISTVIEW_CLASSA, LVS_REPORT | WS_BORDER, QLVM_SETDIRSTYLE,
                   folder, ListViewChanges(),
                   [](HWND view) {
                       CheckListViewRows(view);
                       CheckListedCells(view, [view](int item, int column) {
                           return static_cast<int>(Send(view, QLVM_GETITEMTYPE, item, column));
                       });
                   }),
    };
}

std::vector<ChangeRow> CheckListBoxRuns()
{
    const auto box = [](LRESULT firstCheck) {
        return [=](HWND parent) {
            const HWND made = MakeControl(parent, WC_ZOCHECKLISTBOXA, kListStyle);
            ledger = Ledger{.list = made, .firstCheck = firstCheck};
            for (LPARAM value = kFirstValue; value < kFirstValue + kRows; ++value)
                InsertRow(made, kListBox, -1, value, false);
            Send(made, QCLBM_CHECKALL, firstCheck);
            return made;
        };
    };
    const std::vector<std::function<void(HWND)>> steps{[](HWND box) { ClickCheck(box, 1); },
                                                       [](HWND box) { SpaceCheck(box, 2); }};
    return {
        {{"check list box: rows checked by a click and by the space bar",
          box(QCLB_UNCHECKED),
          steps,
          ListParent,
          {},
          Hear},
         ChangesOf(kListBox, false),
         CheckChecks},
        {{"check list box: rows unchecked by a click and by the space bar",
          box(QCLB_CHECKED),
          steps,
          ListParent,
          {},
          Hear},
         ChangesOf(kListBox, false),
         CheckChecks},
    };
}

// What a random parent does beside the changes of a single run: it also opens edits, ends them and moves rows.
std::vector<Change> WithEditsAndMoves(std::vector<Change> changes, const ListMessages& list)
{
    // Ending the open edit with (-1, 0), or opening another, stores what the steps typed into it, though they were
    // to cancel it.
    const auto storingOpenEdit = [=](HWND control) {
        if (const int item = list.editItem ? list.editItem(control) : -1; item >= 0)
            ledger.editable.insert(list.value(control, item));
    };
    std::vector<Change> more;
    more.push_back({"opens an edit", [=](HWND control, UINT message, WPARAM, LPARAM lParam) {
                        const int count = Send(control, list.count);
                        const int item =
                            std::min(ItemInHand(message, lParam).value_or(list.current(control)), count - 1);
                        if (item < 0)
                            return;
                        // What the steps type may go into this edit, and be stored in its row.
                        ledger.editable.insert(list.value(control, item));
                        ledger.beginsAtOwnEdit = ledger.begins;
                        storingOpenEdit(control);
                        Send(control, list.editCell, item, 1);
                    }});
    more.push_back({"ends the edit", [=](HWND control, UINT, WPARAM, LPARAM) {
                        storingOpenEdit(control);
                        Send(control, list.editCell, -1, 0);
                    }});
    more.push_back({"moves a row down", [](HWND control, UINT, WPARAM, LPARAM) {
                        if (!ledger.sorted)
                            Send(control, QCCM_MOVEITEMDOWN, 0);
                    }});
    more = NotingChangesAfterSort(std::move(more));
    changes.insert(changes.end(), more.begin(), more.end());
    return changes;
}

// The runs of every list control, with the changes of a random parent.
std::vector<ChangeRow> RandomRuns(const TempDirectory& folder)
{
    std::vector<ChangeRow> runs;
    for (const auto& [made, list] : {std::pair{ListBoxRuns(), &kListBox}, std::pair{ListViewRuns(), &kListView},
                                     std::pair{CheckListBoxRuns(), &kListBox}}) {
        for (ChangeRow run : made) {
            // The list box of the parent's drawing has changes of its own, which know no cells.
            if (!run.row.name ||
                std::string_view{run.row.name}.find("parent's drawing added") == std::string_view::npos)
                run.changes = WithEditsAndMoves(run.changes, *list);
            runs.push_back(std::move(run));
        }
    }
    std::vector<ChangeRow> listings = ListingRuns(folder);
    runs.insert(runs.end(), listings.begin(), listings.end());
    return runs;
}

} // namespace

TEST_CASE("a list box keeps its rows whole when the parent changes them from inside any notification")
{
    RegisterListControls();
    SweepAll(ListBoxRuns());
}

TEST_CASE("a list view keeps its rows whole when the parent changes them from inside any notification")
{
    RegisterListControls();
    SweepAll(ListViewRuns());
}

TEST_CASE("a directory listing keeps the rows of either list control whole when the parent changes them")
{
    RegisterListControls();
    const TempDirectory folder;
    AddListedFiles(folder);
    SweepAll(ListingRuns(folder));
}

TEST_CASE("a check list box checks the rows the user aims at when the parent changes them from inside its notices")
{
    RegisterListControls();
    SweepAll(CheckListBoxRuns());
}

// The seeds that every run takes. A failing run names its row and seed, and SWEEP_RUN="seed N /" replays it.
constexpr unsigned kFirstSeed = 1;
constexpr unsigned kSeeds = 100;

TEST_CASE("the list controls keep their rows whole when a random parent makes several changes a run, nested")
{
    RegisterListControls();
    const TempDirectory folder;
    AddListedFiles(folder);
    for (const ChangeRow& run : RandomRuns(folder))
        SweepRandomChanges(run, RandomParent{}, kFirstSeed, kSeeds);
}
