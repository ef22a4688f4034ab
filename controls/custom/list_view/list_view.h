// The list view is an outer window without a frame over a QListViewChild32, a superclass of the system list view. The
// child shows, scrolls, selects and hit-tests; the lParam of each of its items is the first stored cell of a row, and
// the row's further cells hang behind it. The child keeps the texts of string cells; every other value lives in the
// cells, and the child asks for its text with LVN_GETDISPINFO. The outer window answers the LVM_ messages on the
// cells, so that callers never see a row pointer, and draws the header and, in the extended report, the rows.
//
// The child has its own columns (title, width, alignment) and the outer window an array of ColumnItemX for the rest.
// Editing borrows the child's label edit and turns it into an edit cell.
#pragma once

#include <controls/core/cell_values.h>
#include <controls/core/directory_listing.h>
#include <controls/core/holders.h>
#include <controls/custom/list_view/initialisation.h>
#include <lumret/edit_cell.h>
#include <lumret/list_view.h>

#include <commctrl.h>

inline constexpr char kClassName[] = ZO_LISTVIEW_CLASSA;
inline constexpr char kListViewChildClass[] = "QListViewChild32";

// Sent to the outer window as WM_COMMAND by the child, for Escape.
inline constexpr UINT kCancelEditCommand = 0x21;

// Not in every copy of the system's headers.
inline constexpr UINT kCancelEditLabel = 0x10B3;

// What ListView_GetViewKind answers, besides the LVS_ views.
inline constexpr UINT kViewMask = LVS_TYPEMASK | LVS_OWNERDRAWFIXED;
inline constexpr UINT kExtendedReport = 0x10 | LVS_REPORT;
inline constexpr UINT kOwnerDrawnReport = LVS_OWNERDRAWFIXED | LVS_REPORT;

// The control's own messages in the common block: the child asks for a column's header width, the edit bar for the
// state image of a cell and binds itself to the control.
inline constexpr UINT kHeaderWidthMessage = QCCM_P_CONTROL_01;
inline constexpr UINT kStateImageMessage = QCCM_P_CONTROL_02;
inline constexpr UINT kBindEditBarMessage = QCCM_P_CONTROL_03;

// The mark in a row's first cell's _uStateFlags of a row told that it is being deleted with every other.
inline constexpr UINT kToldOfDeletion = 0x80000000;

// Bits of `uState`.
inline constexpr UINT kInserting = 0x1;
inline constexpr UINT kCancelling = 0x4;

inline constexpr int kTextBufferSize = 260;

// The QCCMOVE_ value that QLVF_MOVE put into the flags.
constexpr UINT MoveOnReturn(UINT flags) { return (flags & QLVF_MOVEONRETURN) / QLVF_MOVE(1); }

// Where the QCCFS_ value of QLVF_FOCUSSTYLE stands in the flags.
inline constexpr UINT kFocusStyleShift = 10;
static_assert(QLVF_FOCUSSTYLE >> kFocusStyleShift == QCCFS_MASK);

inline constexpr int kCompareTextSize = 256;

// The control's colour holder keeps only the focus colour, in the first of its slots.
inline constexpr UINT kColourSlots = 4;
inline constexpr UINT kFocusSlot = 0;

inline constexpr DWORD kSortStyles = LVS_SORTASCENDING | LVS_SORTDESCENDING;

// The cell that the child's label edit is for, as the request stood when the child opened it.
struct LabelEdit {
    HWND edit;
    int item;
    int column;
    UINT columns; // the count of column changes when the edit was asked for
};

// The record that a sort hands to the child's LVM_SORTITEMS, and back to the comparison.
struct SortRecord {
    HWND control;
    class ListViewCtrl* record;
    HWND child;
    LPARAM lParamSort;
    UINT viewKind;
    PFNLVCOMPARE compare;
    int column;
    int direction;
    HCURSOR cursor;
    const void* texts; // of the sort column's string cells, read before a sort by a column
    int comparisons;
};

class ListViewCtrl : public DirectoryControl {
public:
    explicit ListViewCtrl(HWND hwnd);

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // procedure.cpp
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnListViewMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommonMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void AfterMessage(UINT message, UINT traits, WPARAM wParam);

    // window.cpp
    LRESULT OnNcCreate(const CREATESTRUCTA& creation);
    LRESULT OnCreate(const CREATESTRUCTA& creation);
    LRESULT OnDestroy();
    LRESULT OnStyleChanging(int index, STYLESTRUCT& styles) const;
    LRESULT OnStyleChanged(int index, const STYLESTRUCT& styles);
    LRESULT OnWindowPosChanged(const WINDOWPOS& position) const;
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnRelayed(WPARAM wParam, LPARAM lParam) const;
    void SetChildStyle(DWORD style);
    LRESULT OnSetFocus() const;
    LRESULT OnSetFont(WPARAM font, LPARAM redraw) const;
    LRESULT OnEnable(BOOL enable) const;
    LRESULT SetBackground(COLORREF colour) const;
    LRESULT SetDirStyle(DWORD style);
    LRESULT OnlySelected() const;
    void RefreshChildLayout() const;
    void RepaintChild(const RECT* area = nullptr) const;

    // flags.cpp
    UINT ViewKind() const { return ViewKindOf(GetStyle(hwnd)); }
    UINT ViewKindOf(DWORD style) const;
    bool Flag(UINT bit) const { return flags & bit; }
    UINT EditCellStyle() const { return flags & QLVF_EDITCELLSTYLE; }
    bool IsReport() const { return (GetStyle(hwnd) & LVS_TYPEMASK) == LVS_REPORT; }
    LRESULT SetFlags(UINT mask, UINT values);
    UINT FocusStyle() const { return (flags & QLVF_FOCUSSTYLE) >> kFocusStyleShift; }
    LRESULT SetFocusStyle(UINT style);
    LRESULT SetImageList(int kind, HIMAGELIST list);
    LRESULT GetImageList(int kind) const;
    LRESULT SetCallbackMask(UINT mask);
    LRESULT GetCallbackMask() const;
    LRESULT SetFocusColour(COLORREF colour);
    COLORREF FocusColour() const { return ColourHolder_GetColour(hColours, kFocusSlot); }
    HIMAGELIST ItemImages() const;
    void HookHeader();

    // notify.cpp
    LRESULT OnNotify(NMHDR& header);
    LRESULT OnDisplayNotify(NMLVDISPINFOA& block);
    LRESULT OnWideDisplayInfo(NMLVDISPINFOA& block);
    LRESULT OnListNotify(NMLISTVIEW& block);
    LRESULT PassListNotify(NMLISTVIEW& block, NMLISTVIEW& copy) const;
    LRESULT OnCommonNotify(const NMHDR& header);
    void ShowFocusColour(bool focused);
    void RepaintSelection() const;
    void NoteClick();
    LRESULT OnInfoTip(const NMLVGETINFOTIPA& block) const;
    LRESULT OnKeyDownNotify(const NMLVKEYDOWN& block) const;

    // columns.cpp
    template <class Column>
    int InsertColumn(int index, const Column* column);
    int InsertSystemColumn(int index, const LVCOLUMNA* column);
    LRESULT SetSystemColumn(int column, LPARAM description);
    LRESULT GetColumnCount(DWORD* reserved) const;
    BOOL SetColumn(int column, const ColumnItemA* description);
    template <class Column>
    BOOL GetColumn(int column, Column* description) const;
    LRESULT SetColumnState(int column, UINT mask, UINT values);
    LRESULT GetColumnState(int column, UINT mask) const;
    BOOL GetColumnPositions(int column, int* edges) const;
    int ColumnLeft(int column, bool textStart) const;
    LRESULT SetActiveColumn(int column);
    LRESULT DeleteColumn(int column);
    LRESULT EnsureVisible(int item, int column, bool keepEarlier = false) const;
    LRESULT HeaderWidth(int column) const;
    LRESULT AutoSizeColumns(bool allItems, int extra) const;
    void RestoreHeaderFormat(int column) const;

    // items.cpp
    int ItemCount() const { return SendToChild(LVM_GETITEMCOUNT); }
    int FocusedItem() const { return SendToChild(LVM_GETNEXTITEM, -1, LVNI_FOCUSED); }
    CellItemX* RowCell(int item) const;

    // rows.cpp
    CellItemX* RowOfItem(int item) const override;
    int NumberOfItems() const override { return ItemCount(); }
    ChildChange ChangeOf(UINT message, WPARAM wParam, LPARAM lParam) const override;
    RowKey KeyOfRow(CellItemX* row, int item) const;
    int Where(RowKey& key) const { return Find(key) ? key.item : -1; }
    UINT ColumnChanges() const { return rowIdentity.ColumnChanges(); }
    CellItemX* GetCell(int item, int subItem, bool extend);
    CellItemX* NewCell(int subItem = 0);
    int InsertSystemItem(const LVITEMA* item);
    int InsertItem(const CellItemA* cell, CellItemX** inserted = nullptr);
    int InsertRow(CellItemX* row, LVITEMA& copy, CellItemX** inserted = nullptr);
    CellItemX* CellAfterChange(RowKey& key, int subItem, UINT columns);
    BOOL SetSystemItem(const LVITEMA* item);
    BOOL SetItem(const CellItemA* cell);
    BOOL GetSystemItem(LVITEMA* item) const;
    BOOL GetItem(CellItemA* cell) const;
    LRESULT GetItemText(int item, LVITEMA* request) const;
    LRESULT SetItemText(int item, LVITEMA* request);
    LRESULT SetItemCount(int count, LPARAM options);
    LRESULT DeleteItem(int item);
    LRESULT DeleteAllItems();
    void TellEachDeleting();
    void TellDeleted(int item, LPARAM data);
    void SendDeleteItem(int item, LPARAM data) const;
    LRESULT DeleteInChild(UINT message, int item);
    LRESULT OnDeleteItem(NMLISTVIEW& block, NMLISTVIEW& copy);
    LRESULT OnDeleteAllItems(NMLISTVIEW& block);
    void ReleaseAllRows();
    void ReleaseRow(CellItemX* row);
    void Recycle(CellItemX* row, CellReleaseProc release);
    bool LeftToHolder(const CellItemX* row) const;
    bool IsReleased(const CellItemX* row) const;
    int OutOfMemory(int result) const;

    // text.cpp
    int FormatCell(const CellItemA& cell, int column, std::span<char> buffer) const;
    int CellText(int item, const CellItemA& cell, LPSTR buffer, int size) const;
    LRESULT OnGetDisplayInfo(NMLVDISPINFOA& block);

    // properties.cpp
    LRESULT SetItemImage(int item, int image);
    LRESULT GetItemImage(int item) const;
    LRESULT SetItemState(int item, UINT state, UINT mask);
    LRESULT GetItemState(int item, UINT mask) const;
    LRESULT SetItemData(int item, LPARAM data);
    LRESULT GetItemData(int item) const;
    LRESULT GetItemType(int item, int subItem);
    LRESULT SetItemColour(int item, bool background, COLORREF colour);
    LRESULT GetItemColour(int item, bool background) const;
    LRESULT GetItemRect(UINT message, int item, RECT* rect) const;

    // move.cpp
    int MoveItem(int lower, int higher);
    bool ExchangeRows(int lower, int higher);
    void CarrySelection(int lower, int higher);
    int DeleteSelectedItems();
    void SelectItem(int item, bool unselectOthers) const;

    // compare.cpp
    int CompareCells(const CellItemA& first, const CellItemA& second, int column, const SortRecord* sort) const;
    int FindInsertPos(int requested, const CellItemA& cell);
    int SearchInsertPos(const CellItemA& cell, bool hold);
    static constexpr int kRowsChanged = -2;
    int CompareTexts(LPCSTR first, LPCSTR second) const;

    // sort.cpp
    LRESULT SortInChild(SortRecord& sort, PFNLVCOMPARE compare);
    LRESULT SortItems(LPARAM lParamSort, PFNLVCOMPARE compare);
    LRESULT SortByColumn(int column);
    void UpdateSortMarks(int column, bool all, UINT message);
    LRESULT OnColumnClick(const NMLISTVIEW& block);

    // find.cpp
    int FindItem(FindInfo* search);
    bool FindStart(FindInfo& search, int& start, int& step) const;
    int FindSystemItem(int start, const LVFINDINFOA* search) const;

    // paint.cpp
    LRESULT OnDrawItem(const DRAWITEMSTRUCT& item);
    bool ReadDrawnRow(CellItemA& cell);
    LRESULT OnDrawRow(const DRAWITEMSTRUCT& item);
    LRESULT OnDrawHeader(const DRAWITEMSTRUCT& item);
    LRESULT OnMeasureItem(MEASUREITEMSTRUCT& item) const;
    HBITMAP SortMark(int direction, int* width);

    // edit_bar.cpp
    LRESULT OnButtonState(EditBarBtnState& block) const;
    LRESULT StateImageOf(bool modify, const CellItemA* cell) const;

    // edit.cpp
    LRESULT EditCell(int item, int column);
    LRESULT RequestEdit(int item, int column, const RowKey& target);
    int EditItem();
    bool EditBusy() const { return bColouringEdit || bStartingEdit; }
    void AnnounceEdit();
    void AnnounceEditEnd();
    void TakeChildRequest(int item);
    LRESULT OnBeginLabelEdit(NMLVDISPINFOA& block);
    LRESULT EditRefusal(NMLVDISPINFOA& block, const LabelEdit& label);
    bool IsMisplaced(const LabelEdit& label);
    bool IsEditable(int item, int column);
    UINT EditModeOf(int item, int column) const;
    void OpenEdit(const LabelEdit& label, const RowKey& key);
    LRESULT OnEndLabelEdit(const NMLVDISPINFOA& block);
    LRESULT OnPreEditCellChange(HWND edit);
    LRESULT OnEditCellMoving(const EditCellPosInfo& block) const;
    void EndEdit(bool evenBusy = false);
    void RefuseEdit(HWND edit);
    void CommitEditCell();
    LRESULT OnColourEditCell(HDC dc, HWND sender);

    // edit_commands.cpp
    LRESULT OnCommand(UINT id, UINT code, HWND sender);
    void OnEditCancelled();
    void OnEditReturned();
    void OnEditTabbed(bool backwards);
    void MoveEdit(UINT command);
    void CloseEdit(bool commit, bool evenBusy = false);

    // menu.cpp
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuCommand(UINT id);

    // directory.cpp
    bool InDirectoryMode() const override { return Flag(QLVF_DIRECTORY); }
    void SetDirectoryMode(bool on) override;
    bool ExchangeIgnoreCase(bool ignore) override;
    bool IsSorted() const override { return GetStyle(hwnd) & kSortStyles; }
    int FolderPlace() const override { return IsSorted() ? -2 : -1; }
    bool ShowsFileImages() const override { return true; }
    bool FolderWithoutEnd() const override { return true; }
    void MakeDirColumns() override;
    int InsertDirRow(std::span<const CellItemA> cells) override;
    int DirColumnOf(UINT kind, int place) const;

    DWORD styleChild = 0;
    DWORD exStyleChild = 0;
    DWORD styleCtrl = 0;
    UINT flags = QLVF_DEFAULT;
    int nCurrentEditItem = -1;
    int nRequestEditItem = -1;
    int nCurrentEditCol = -1;
    int nRequestEditCol = -1;
    UINT nEditCellMode = 0;
    int cxEditCellMin = -1;
    int cxEditCellMax = -1;
    CellItemX* pcellInserting = nullptr;
    class HeldRow* heldRows = nullptr; // the innermost first
    mutable int rowsInHand = 0;        // see RowsInHand
    int movesInHand = 0;               // a move is under way: a nested sort or move is refused
    OwnedColourHolder hColours;
    UINT nCallbackMask = 0;
    HWND hwndHeader = nullptr;
    GdiObject<HBITMAP> hbmSortAscending;
    GdiObject<HBITMAP> hbmSortDescending;
    int cxSortAscending = 0;
    int cxSortDescending = 0;
    HIMAGELIST hilColumn = nullptr;
    HIMAGELIST hilNormal = nullptr;
    HIMAGELIST hilSmall = nullptr;
    HIMAGELIST hilState = nullptr;
    UINT uState = 0;
    QString<char> hmstrScratchA;
    UINT viewMenuMask = QLVVIEW_ALL;
    int nClickItem = -1;
    DWORD dwComCtlVersion = 0;

    // The row of the item last looked up, until the child's items move.
    mutable int cachedItem = -1;
    mutable CellItemX* cachedRow = nullptr;
    mutable UINT cachedChanges = 0; // the count of the rows' changes when the row was looked up

    // What one edit has sent already; each is sent once at most.
    bool bEditCommitted = false;
    bool bEditEnded = true;
    bool bEnding = false;          // the label edit is being taken down
    bool bExchangingRows = false;  // the child's items are changing rows with each other
    bool bDeletingQuietly = false; // the child deletes items that the parent hears of afterwards
    bool bColouringEdit = false;   // the parent is choosing the colours of the edit cell, which is painting
    bool bStartingEdit = false;    // the edit is being handed over and filled, before the parent hears it began
    bool bEditBegun = false;       // the parent has heard QLBN_BEGINEDITCELL of the open edit
    bool bEditMisplaced = false;   // the child's label edit was refused for lying on another row than the one asked for
    RowKey requestKey;             // the row asked to be edited, until the edit opens
    UINT requestColumnChanges = 0; // the count of column changes when the edit was asked for
    RowKey editKey;                // the open edit's row

    UINT editColumnChanges = 0; // the count of column changes when the edit began
};

// A row that is not among the child's items, or is leaving them, while a handler sends what may delete it or destroy
// the control: no RowKey finds such a row, so its holder hears of its release directly. A row that is kept is its
// holder's to release, and the child's deletion of its item meanwhile only tells the parent. One that is not kept may
// go meanwhile, and then counts as released. A kept row that its holder has released waits on the free list while the
// child's item still names it; a new item whose row takes its first cell from there has the row as its own, and
// releases it.
class HeldRow {
public:
    HeldRow(ListViewCtrl& list, CellItemX* row, bool kept)
        : list{list}, row{row}, kept{kept}, outer{std::exchange(list.heldRows, this)}
    {}
    HeldRow(const HeldRow&) = delete;
    ~HeldRow() { list.heldRows = outer; }

    ListViewCtrl& list;
    CellItemX* const row;
    const bool kept;
    HeldRow* const outer;
    bool released = false;
    bool reused = false;
};

// While one lives, the child (or the control, in a search by index) is in the middle of work that does not survive a
// change of its items: its sort, its read of an item whose text the parent gives, its drawing, its own deletion of an
// item, or the edit's painting. The control refuses meanwhile what would add, remove or reorder rows or columns, each
// message with its own failure answer. Everywhere else a row is held by its RowKey, and the change is carried out.
class RowsInHand {
public:
    explicit RowsInHand(const ListViewCtrl& list) : list{list} { ++list.rowsInHand; }
    RowsInHand(const RowsInHand&) = delete;
    ~RowsInHand() { --list.rowsInHand; }

private:
    const ListViewCtrl& list;
};

inline void AssertValidCell(const CellItemX* cell, bool allowNull = false)
{
    ZO_ASSERT(!cell || !(cell->cell.mask & QCCIF_IMAGE), "!pCell || !(pCell->cell.mask & QCCIF_IMAGE)");
    ZO_ASSERT(!cell || !(cell->cell.mask & QCCIF_STATE), "!pCell || !(pCell->cell.mask & QCCIF_STATE)");
    ZO_ASSERT(_CellItem_IsValid(cell, allowNull, 0), "_IsValidListViewCell(pCtrl, pCell, false)");
}

// The release callback of rows: the application hears of its item data.
void WINAPI NotifyDeleteItem(HWND control, int item, CellItemX* cell);

// compare.cpp: a character without its case, as the runtime's case-blind comparisons see it.
char FoldCase(char character);

// child.cpp
void RegisterListViewChild(HINSTANCE module);
void DestroyListViewChildMap();

// edit.cpp
void ForgetPreEdit(HWND edit);
void DestroyPreEditMap();
