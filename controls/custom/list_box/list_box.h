// The list box is an outer window without a frame over a QListBoxChild32, an owner-drawn superclass of the system list
// box. The child shows, scrolls and selects; the data of each of its items is the first cell of a row. The outer window
// owns the rows and the columns, draws and compares them, and lays an edit cell over the one being edited.
//
// Whenever the parent is asked something it may change the rows, and the list box lets it, as the system list box does.
// Code that goes on afterwards with a row holds a RowKey and finds the row again (see row_identity.h), and gives up
// what it was doing with a row that has gone; or it holds a RowWatch and starts again. The child's procedure records
// each change of its items that kChildChanges names.
#pragma once

#include <controls/core/cell_values.h>
#include <controls/core/directory_listing.h>
#include <controls/core/holders.h>
#include <lumret/list_box.h>

#include <ole2.h>

#include <algorithm>

inline constexpr char kChildClassName[] = "QListBoxChild32";

// A row's _uStateFlags. The first three say what the row was while the rows are reordered.
inline constexpr UINT FLAG_SELECTED = 1;
inline constexpr UINT FLAG_ANCHOR = 2;
inline constexpr UINT FLAG_CARET = 4;
inline constexpr UINT FLAG_RELEASING = 8;
inline constexpr UINT FLAG_REPORTED = 16; // of any cell: the parent has heard that its data goes

// The nItem that adds a row in sorted order.
inline constexpr int kSortedPlace = -2;

// The timer that ends an edit which was to end while it painted.
inline constexpr UINT_PTR kEndEditTimer = 1;

// Results of the edit-cell operation.
inline constexpr int kEditRefused = -1;
inline constexpr int kEditNothingDone = -2;

// How the edit cell looks for an editable cell: the QCCMOVE_ values, and this.
inline constexpr UINT kMoveAlongRow = 5;

// WM_COMMAND codes of the browse button's subclass.
inline constexpr UINT kBrowseShiftTab = 0x4041;
inline constexpr UINT kBrowseTab = 0x4042;
inline constexpr UINT kBrowseEscape = 0x4044;

enum ColourSlot : UINT { kTextSlot, kBackgroundSlot, kTextBackgroundSlot, kFocusSlot, kColourSlots };

struct Extent {
    int Width() const { return right - left; }

    int left;
    int right;
};

struct EditRequest {
    int item = -1;
    int column = -1;
    UINT direction = QCCMOVE_NONE;
    bool hideFirst = true;  // the open edit cell is hidden, and the parent told, before it opens elsewhere
    bool storeFirst = true; // the text of the open edit is stored before anything else
};

// The text of a cell, which stays good whatever becomes of the cell.
struct CellText {
    static constexpr int kFormattedSize = 101;

    explicit operator bool() const { return length >= 0; }
    LPCSTR Get() const { return string ? string.Get() : formatted; }

    int length = -1; // owner-drawn and uninitialised cells have no text
    QString<char> string;
    char formatted[kFormattedSize] = "";
};

// Indexes of items, in ascending order.
struct ItemList {
    int* begin() const { return items; }
    int* end() const { return items.Get() + count; }

    DebugBlock<int> items;
    int count = 0;
};

class ListBoxCtrl : public DirectoryControl {
public:
    explicit ListBoxCtrl(HWND hwnd);

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // procedure.cpp
    LRESULT Finish(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnListMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnCommonMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // window.cpp
    LRESULT OnNcCreate();
    LRESULT OnCreate(const CREATESTRUCTA& creation);
    LRESULT OnDestroy();
    LRESULT OnStyleChanging(int index, STYLESTRUCT& styles) const;
    LRESULT OnStyleChanged(int index, const STYLESTRUCT& styles);
    LRESULT OnWindowPosChanged(const WINDOWPOS& position);
    LRESULT OnSetFocus() const;
    LRESULT OnSetFont(WPARAM font, LPARAM redraw);
    LRESULT OnEnable(BOOL enable) const;
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnInput(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnVKeyToItem(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnNotify(NMHDR& header) const;
    LRESULT OnRelayed(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnKeepRowsFlag(WPARAM operation, LPARAM value);
    void FollowChildHeight() const;
    void NotifyDrag() const;

    // columns.cpp
    int ActiveColumn() const { return std::max(nActiveCol, 0); }
    bool ResizeColumns(UINT count, UINT allowed, int width = -1);
    LRESULT SetColumnCount(UINT count, UINT allowed);
    LRESULT GetColumnCount(DWORD* reserved) const;
    LRESULT SetActiveColumn(int column);
    BOOL SetColumn(int column, const ColumnItemA* description);
    BOOL GetColumn(int column, ColumnItemA* description) const;
    BOOL SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const { return IsColumn(column) ? pColumns[column].col.cx : -1; }
    BOOL GetColumnPositions(int column, Extent* extent) const;
    BOOL SetTabStops(UINT count, LPARAM widths);
    void UpdateHorizontalExtent() const;

    // geometry.cpp
    SIZE ImageSize() const;
    // Measured again only after a new font or image list.
    int ItemHeight() const;
    void ForgetItemHeight() { itemHeight = 0; }
    RECT ItemRect(int item) const;
    LRESULT GetItemRect(UINT message, int item, RECT* rect) const;
    int ItemAt(POINT point) const;
    Extent CellExtent(int item, int column, bool afterImage = false) const;
    int HorizontalPosition() const;
    LRESULT EnsureVisible(int item, int column, bool showLeft = false) const;
    void InvalidateItem(int item) const;

    // items.cpp
    int ItemCount() const { return SendToChild(LB_GETCOUNT); }
    int CaretItem() const { return ItemCount() > 0 ? SendToChild(LB_GETCARETINDEX) : -1; }
    static CellItemX* RowFromData(ULONG_PTR data);
    CellItemX* RowAt(int item) const;
    CellItemX* ReportedRowAt(int item) const;
    CellItemX* CellAt(int item, int column) const { return CellItem_GetNthA(RowAt(item), column); }
    CellItemX* RowOfItem(int item) const override { return RowAt(item); }
    int NumberOfItems() const override { return ItemCount(); }
    ChildChange ChangeOf(UINT message, WPARAM wParam, LPARAM lParam) const override;
    // The index of the new row, or the failure; and its key, when the row is in the list.
    int InsertItem(const CellItemA* cell, RowKey* inserted = nullptr);
    // Where a new row goes in the sorted order, as the system list box looks for it: -1 at the end, or when the list
    // box has gone.
    int SortedPlace(CellItemX* row) const;
    BOOL SetItem(const CellItemA* cell);
    BOOL StoreCell(const CellItemA& cell);
    // Stores the cell in the row, wherever the parent has put it; the key's item then says where the row is. False when
    // the row or the list box has gone, before the cell was stored or while it was repainted.
    bool StoreInRow(RowKey& row, CellItemA cell);
    BOOL GetItem(CellItemA* cell) const;
    int InsertString(int index, LPARAM text);
    LRESULT ResetContent();
    // Tells the parent once of each piece of the row's data. False when the row did not survive it.
    bool ReportRow(RowKey& key) const;
    LRESULT DeleteItem(int item);
    LRESULT DeleteRow(RowKey key);
    LRESULT OnDeleteItem(const DELETEITEMSTRUCT& deletion);
    int OutOfMemory(int result = -1) const;

    // text.cpp
    CellText TextOf(int item, const CellItemA& cell) const;
    LRESULT GetText(int item, LPSTR buffer) const;

    // properties.cpp
    LRESULT SetItemData(int item, LPARAM data);
    LRESULT GetItemData(int item) const;
    LRESULT SetItemImage(int item, int image);
    LRESULT GetItemImage(int item) const;
    LRESULT SetItemState(int item, UINT state, UINT mask);
    LRESULT GetItemState(int item, UINT mask) const;
    COLORREF Colour(ColourSlot slot) const { return ColourHolder_GetColour(hColours, slot); }
    COLORREF GetItemColour(int item, ColourSlot slot) const;
    COLORREF SetItemColour(int item, ColourSlot slot, COLORREF colour);
    COLORREF SetFocusColour(COLORREF colour);
    LRESULT SetImageList(int index, HIMAGELIST list);
    LRESULT ShowImages(bool show);
    LRESULT OnColourList(HDC dc);
    LRESULT OnColourEditCell(HDC dc, HWND sender);

    // paint.cpp
    LRESULT OnDrawItem(const DRAWITEMSTRUCT& item) const;
    LRESULT OnMeasureItem(MEASUREITEMSTRUCT& item) const;

    // compare.cpp
    struct RowReference {
        CellItemX* row;
        int item;
    };
    int CompareRows(int column, RowReference first, RowReference second, bool tellItems) const;
    int CompareRowsBy(CellCompareProcA function, int column, CellItemX* first, CellItemX* second) const;
    LRESULT OnCompareItem(const COMPAREITEMSTRUCT& pair) const;
    int CompareTexts(LPCSTR first, LPCSTR second) const;

    // sort.cpp. Direction 0 reverses the column's last one; only a forced sort overrides QCCCS_NOSORT.
    int Sort(int column, int direction, CellCompareProcA function = nullptr, bool forced = true);

    // selection.cpp
    std::optional<ItemList> SelectedItems() const;
    ItemList SaveSelection() const;
    void RestoreSelection(ItemList saved, bool keepScrollPosition) const;
    int ExchangeItems(int first, int second);
    int DeleteSelectedItems();

    // find.cpp
    int FindItem(FindInfo* search) const;
    int FindString(int after, LPARAM text, UINT flags) const;
    int SelectString(int after, LPARAM text) const;
    LRESULT OnCharToItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimer(WPARAM timer, LPARAM lParam);
    LRESULT SetTypedText(LPCSTR text);

    // clipboard.cpp
    int GetAsDataObject(int selector, char separator, IDataObject** object) const;
    int CopyToClipboard(int selector, char separator) const;

    // edit.cpp
    bool EditCellShown() const { return hwndEditCell && HasStyle(hwndEditCell, WS_VISIBLE); }
    // Where the open edit's row and column are now; -1 when none is open, or it has gone.
    int EditItem() const { return Find(editRow) ? editRow.item : -1; }
    int EditColumn() const { return Find(editColumn) ? editColumn.column : -1; }
    LRESULT OnEditCell(int item, int column);
    int EditCell(const EditRequest& request);
    void EditAtCaret();
    void DiscardEdit();
    // Ends an edit that was to end while it painted, unless it paints still.
    void EndPendingEdit(UINT message, LPARAM lParam);
    void HideEditCell(bool notify);
    // Tells the parent that the edit has ended, once for each time that it heard that one began.
    void EndEdit();
    LRESULT SetEditCellWidth(UINT limits, int width);
    LRESULT GetEditCellWidth(UINT limit) const;

    // edit_window.cpp
    int OpenEditCell(const EditRequest& request, RowKey row);
    bool CommitEdit();

    // browse_button.cpp
    void CreateBrowseButton(DWORD exStyle);

    // commands.cpp
    LRESULT OnCommand(UINT id, UINT code, HWND sender);
    static BOOL RefusesAttributeLetter(char letter);

    // menu.cpp
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuCommand(UINT id);

    // directory.cpp
    LRESULT SetDirStyle(DWORD style);
    bool InDirectoryMode() const override { return bDirListing; }
    void SetDirectoryMode(bool on) override { bDirListing = on; }
    bool ExchangeIgnoreCase(bool ignore) override { return std::exchange(bIgnoreCase, ignore); }
    bool IsSorted() const override { return styleCtrl & LBS_SORT; }
    int FolderPlace() const override;
    bool ShowsFileImages() const override;
    bool FolderWithoutEnd() const override { return false; }
    void MakeDirColumns() override;
    int InsertDirRow(std::span<const CellItemA> cells) override;

    bool IsOwnerDrawn() const { return styleCtrl & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
    bool IsMultiColumn() const { return styleCtrl & LBS_MULTICOLUMN; }
    bool SelectsMany() const { return styleCtrl & (LBS_EXTENDEDSEL | LBS_MULTIPLESEL); }

    // Items are known by the application's data alone; and the parent then also says how they sort.
    bool HoldsBareData() const { return IsOwnerDrawn() && !(styleCtrl & LBS_HASSTRINGS); }
    bool ParentCompares() const { return HoldsBareData() && (styleCtrl & LBS_SORT); }

    DWORD styleChild = 0;
    DWORD styleCtrl = 0;

    OwnedColourHolder hColours;
    OwnedImageHolder hImages;
    ColourBrush hbrBk;

    mutable int itemHeight = 0;

    HWND hwndBrowseButton = nullptr;
    // The cell of the open edit, from the moment it is placed: it is stored there wherever the parent moves the row,
    // and nowhere once the row or the column has gone.
    mutable RowKey editRow;
    mutable ColumnKey editColumn;
    bool bEditBegun = false;      // the parent has heard QLBN_BEGINEDITCELL and not yet QLBN_ENDEDITCELL
    bool bEditStarting = false;   // an edit is being opened; another one asked for meanwhile is refused
    bool bColouringEdit = false;  // the parent is choosing the edit's colours while it paints, and the edit stays
    bool bEditEndPending = false; // asked for while the edit painted; done once the list box has control again
    int cxEditCellMin = -1;
    int cxEditCellMax = -1;
    UINT nEditCellStyle = QLBECS_NOEDITCELL;
    UINT nMoveOnReturn = QCCMOVE_NONE;
    char openingText[CellText::kFormattedSize] = ""; // of the double or file time being edited
    bool bEditCellMoving = false;                    // the loss of focus that is coming must not store the text
    bool bCommitOnKillFocus = true;                  // off while the list box moves the focus or asks the parent
    bool bInEditCellOp = false;
    bool bReturnCommit = false; // the parent has been sent QLBN_SETEDITCELL already

    QString<char> hmstrTypeSel;
    UINT nTypeSelTimeout = 1250;

    UINT nFocusStyle = QCCFS_ERROR;
    POINT ptMouseDown{-1, -1};
    bool bLButtonDown = false;
    bool bSorting = false;
    bool bMoving = false;
    bool bDirListing = false;
    bool bIgnoreCase = true;
    bool bSelectImage = true;
    bool bShowImages = true;
    bool bNotifyDeleteData = true;
    bool bKeepRowsOnReset = false;
};

inline void AssertValid(const CellItemX* cell, LPCSTR text = "_CellItem_IsValid(lpCell,((Bool)(1)))")
{
    ZO_ASSERT(_CellItem_IsValid(cell, TRUE, 0), text);
}

// The style that either window gets for a WM_STYLECHANGING.
DWORD MergeListBoxStyle(const STYLESTRUCT& styles, DWORD immutable);

// child.cpp
void CreateChildMap();
void DestroyChildMap();
void RegisterChildClass(HINSTANCE module);

// From now on the child tells the list box when it changes its own height.
void AdoptChild(HWND child, HWND listBox);
