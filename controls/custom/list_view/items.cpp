// Rows: inserting, setting and reading them through their typed cells, and releasing them with the child's items.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <controls/core/stored_text.h>
#include <galdry/list_view.h>
#include <galdry/window.h>

#include <incpriv/allocation.h>

#include <algorithm>

namespace {

// The states that a cell's state is asked of the child for: not its overlay or state image.
constexpr UINT kPlainStates = LVIS_FOCUSED | LVIS_SELECTED | LVIS_CUT | LVIS_DROPHILITED;
static_assert(kPlainStates == 0xF);

// The system list view asks for a text that is NULL, as for a callback one.
LPSTR ChildText(LPSTR text) { return text ? text : const_cast<LPSTR>(""); }

// Keeps the values that a cell takes by type; false for a type that a list view does not hold.
bool TakeValue(CellItemA& stored, const CellItemA& given)
{
    const int type = given.type & kCellTypeMask;
    stored.type = given.type;
    if (type == QCCIT_DOUBLE) {
        stored.dblVal = given.dblVal;
        stored.nDecPlaces = given.nDecPlaces & DECPLACES_MASK;
    } else if (type == QCCIT_LONG) {
        stored.lVal = given.lVal;
    } else if (IsFileTimeType(type)) {
        stored.ftVal = given.ftVal;
    } else if (type == QCCIT_OWNERDRAW) {
        stored.pszVal = stored::Callback<char>();
        stored.nDecPlaces = 0;
    } else if (type == QCCIT_STRING) {
        stored.pszVal = stored::IsCallback(given.pszVal) ? given.pszVal : nullptr;
        stored.cchTextMax = 0;
    } else {
        return false;
    }
    stored.mask |= QCCIF_TYPE;
    return true;
}

void TakeProperties(CellItemA& stored, const CellItemA& given)
{
    if (given.mask & QCCIF_PARAM)
        stored.lParam = given.lParam;
    if (given.mask & QCCIF_TEXTCLR)
        stored.clrText = given.clrText;
    if (given.mask & QCCIF_BKCLR)
        stored.clrBk = given.clrBk;
    if (given.mask & QCCIF_READONLY)
        stored.bReadOnly = given.bReadOnly;
    stored.mask |= given.mask & (QCCIF_PARAM | QCCIF_TEXTCLR | QCCIF_BKCLR | QCCIF_READONLY);
}

// The child's item for a cell: its image, state and, for a typed cell, its text.
LVITEMA ChildItemFor(const CellItemA& cell)
{
    LVITEMA item{.iItem = cell.nItem, .iSubItem = cell.nSubItem};
    if (cell.mask & QCCIF_IMAGE) {
        item.mask |= LVIF_IMAGE;
        item.iImage = cell.image;
    }
    if (cell.mask & QCCIF_STATE) {
        item.mask |= LVIF_STATE;
        item.state = cell.state;
        item.stateMask = cell.stateMask;
    }
    if (cell.mask & QCCIF_TYPE) {
        item.mask |= LVIF_TEXT;
        const bool string = (cell.type & kCellTypeMask) == QCCIT_STRING;
        item.pszText = string ? ChildText(cell.pszVal) : LPSTR_TEXTCALLBACKA;
        item.cchTextMax = string ? cell.cchTextMax : 0;
    }
    return item;
}

bool IsStringCell(const CellItemA& cell) { return (cell.mask & QCCIF_TYPE) && cell.type == QCCIT_STRING; }

// What the child is asked for a cell: the text of a string cell into the caller's buffer, or into `scratch` when the
// caller gives none, and the image and plain states.
LVITEMA ChildRequestFor(const CellItemA& wanted, const CellItemA& cell, std::span<char, kTextBufferSize> scratch)
{
    LVITEMA item{.iItem = wanted.nItem, .iSubItem = wanted.nSubItem};
    if ((wanted.mask & QCCIF_TYPE) && IsStringCell(cell)) {
        item.mask |= LVIF_TEXT;
        const bool buffer = (wanted.mask & QCCIF_TEXT) && wanted.pszVal && wanted.cchTextMax > 0;
        item.pszText = buffer ? wanted.pszVal : scratch.data();
        item.cchTextMax = buffer ? wanted.cchTextMax : kTextBufferSize;
    }
    if (wanted.mask & QCCIF_IMAGE)
        item.mask |= LVIF_IMAGE;
    if (wanted.mask & QCCIF_STATE) {
        item.mask |= LVIF_STATE;
        item.stateMask = wanted.stateMask & kPlainStates;
    }
    return item;
}

// The cell's own properties, or the child's where the cell has none.
void FillProperties(const ListViewCtrl& list, CellItemA& wanted, const CellItemA& cell, const LVITEMA& item)
{
    const UINT asked = wanted.mask;
    if (asked & QCCIF_PARAM)
        wanted.lParam = ParamOf(cell);
    if (asked & QCCIF_TEXTCLR)
        wanted.clrText = cell.mask & QCCIF_TEXTCLR ? cell.clrText : list.SendToChild(LVM_GETTEXTCOLOR);
    if (asked & QCCIF_BKCLR)
        wanted.clrBk = cell.mask & QCCIF_BKCLR ? cell.clrBk : list.SendToChild(LVM_GETTEXTBKCOLOR);
    if (asked & QCCIF_READONLY)
        wanted.bReadOnly = cell.mask & QCCIF_READONLY ? cell.bReadOnly : FALSE;
    if (asked & QCCIF_IMAGE)
        wanted.image = item.iImage;
    if (asked & QCCIF_STATE)
        wanted.state = (item.state & item.stateMask) | (cell.state & cell.stateMask & ~item.stateMask);
}

// The type and value; a string cell's text is in the buffer that the child was given.
void FillValue(CellItemA& wanted, const CellItemA& cell, const LVITEMA& item)
{
    wanted.type = cell.mask & QCCIF_TYPE ? cell.type : 0;
    if (item.mask & LVIF_TEXT) {
        item.pszText[item.cchTextMax - 1] = 0;
        if (item.pszText == wanted.pszVal)
            wanted.cchTextMax = rt::Length(item.pszText);
    } else if (wanted.type & kCellTypeMask & (QCCIT_LONG | QCCIT_DOUBLE | QCCIT_FILETIME)) {
        wanted.ftVal = cell.ftVal;
        if ((wanted.type & kCellTypeMask) == QCCIT_DOUBLE)
            wanted.nDecPlaces = cell.nDecPlaces;
    }
}

} // namespace

int ListViewCtrl::OutOfMemory(int result) const
{
    if (Alive())
        SendParentNotify(hwnd, NM_OUTOFMEMORY, Id());
    return result;
}

// Filling a row asks for it once for every cell, so the last one is kept while the rows' count of changes stands. An
// item whose row has gone to the free list while the parent hears of its deletion has no row.
CellItemX* ListViewCtrl::RowCell(int item) const
{
    if (item < 0 || !hwndChild || !Alive())
        return nullptr;
    if (item == cachedItem && cachedChanges == rowIdentity.RowChanges())
        return cachedRow;
    LPARAM data = 0;
    if (!ListView_GetItemData(hwndChild, item, &data))
        return nullptr;
    const auto row = As<CellItemX*>(data);
    if (IsReleased(row))
        return nullptr;
    ZO_ASSERT(_CellItem_IsValid(row, FALSE, 0), "_CellItem_IsValid(pCell,((Bool)(0)))");
    cachedItem = item;
    cachedRow = row;
    cachedChanges = rowIdentity.RowChanges();
    return row;
}

CellItemX* ListViewCtrl::GetCell(int item, int subItem, bool extend)
{
    CellItemX* row = RowCell(item);
    if (!row || subItem < 0)
        return nullptr;
    if (extend)
        CellItem_ExtendChainA(&pcellFree, row, subItem);
    return CellItem_GetNthA(row, subItem);
}

// A new item's row may start with the first cell of a row whose item the parent is hearing the deletion of. It gets a
// serial of its own.
CellItemX* ListViewCtrl::NewCell(int subItem)
{
    CellItemX* cell = CellItem_AllocA(&pcellFree, nullptr, -1, subItem);
    for (HeldRow* held = heldRows; held; held = held->outer)
        held->reused |= held->released && held->row == cell;
    if (cell) {
        rowIdentity.Stamp(cell);
        cell->_uStateFlags = 0;
    }
    return cell;
}

// The child's answer, with the cell released when it refuses the row. A parent that destroys the control meanwhile
// has had the row released with the child's items, if the child took it. `inserted` gets the row only when it is in
// the list afterwards.
int ListViewCtrl::InsertRow(CellItemX* row, LVITEMA& copy, CellItemX** inserted)
{
    copy.mask |= LVIF_PARAM;
    copy.lParam = As<LPARAM>(row);
    // The row is not in the list before the child answers, so no key finds it: the holder hears of its release.
    const HeldRow held{*this, row, false};
    const UINT inserting = uState & kInserting;
    CellItemX* const outer = std::exchange(pcellInserting, row);
    uState |= kInserting;
    const int index = SendToChild(LVM_INSERTITEMA, 0, As<LPARAM>(&copy));
    uState = (uState & ~kInserting) | inserting;
    pcellInserting = outer;
    if (held.released)
        return index;
    if (index < 0 || !Alive()) {
        Recycle(row, nullptr);
        return -1;
    }
    if (GetColumnState(0, QCCCS_READONLY)) {
        row->cell.mask |= QCCIF_READONLY;
        row->cell.bReadOnly = TRUE;
    }
    if (inserted)
        *inserted = row;
    return index;
}

// An insert that fails answers -1, as the system's list view does: without an item, or without a cell for its row.
int ListViewCtrl::InsertSystemItem(const LVITEMA* item)
{
    if (!item)
        return -1;
    CellItemX* row = NewCell();
    if (!row)
        return OutOfMemory(-1);

    LVITEMA copy = *item;
    if (item->mask & LVIF_PARAM) {
        row->cell.mask |= QCCIF_PARAM;
        row->cell.lParam = item->lParam;
    }
    if (item->mask & LVIF_TEXT) {
        row->cell.mask |= QCCIF_TYPE;
        row->cell.type = QCCIT_STRING;
        row->cell.pszVal = item->pszText;
        copy.iItem = FindInsertPos(item->iItem, row->cell);
        row->cell.pszVal = stored::IsCallback(item->pszText) ? item->pszText : nullptr;
        copy.pszText = ChildText(item->pszText);
    } else {
        copy.mask |= LVIF_TEXT;
        copy.pszText = ChildText(nullptr);
    }
    return InsertRow(row, copy);
}

int ListViewCtrl::InsertItem(const CellItemA* cell, CellItemX** inserted)
{
    if (!cell)
        return -1;
    CellItemX* row = NewCell();
    if (!row)
        return OutOfMemory(-1);

    CellItemA request = *cell;
    request.nSubItem = 0;
    if (!(request.mask & QCCIF_TYPE)) {
        request.mask |= QCCIF_TYPE;
        request.type = QCCIT_STRING;
        request.pszVal = nullptr;
    }
    TakeProperties(row->cell, request);
    if (cell->mask & QCCIF_TYPE) {
        if (!TakeValue(row->cell, request)) {
            Trace_PrintfA("An item (%08X) insertion failed due to an incorrect type %04X!\n", cell, cell->type);
            ZO_FAIL("0");
            Recycle(row, nullptr);
            return -1;
        }
        if (IsStringCell(row->cell))
            row->cell.pszVal = request.pszVal;
        request.nItem = FindInsertPos(cell->nItem, row->cell);
        if (IsStringCell(row->cell))
            row->cell.pszVal = stored::IsCallback(request.pszVal) ? request.pszVal : nullptr;
    }
    LVITEMA copy = ChildItemFor(request);
    return InsertRow(row, copy, inserted);
}

// The child tells the parent of a changing state or text, and the parent may change the list meanwhile as it may with
// a system list view: the cell is written afterwards, in the row wherever it now stands, and not at all once the row
// has gone, or for a further cell once a column has come or gone.
CellItemX* ListViewCtrl::CellAfterChange(RowKey& key, int subItem, UINT columns)
{
    if (Where(key) < 0 || (subItem > 0 && ColumnChanges() != columns))
        return nullptr;
    return GetCell(key.item, subItem, As<UINT>(subItem) < nCols);
}

BOOL ListViewCtrl::SetSystemItem(const LVITEMA* item)
{
    if (!item)
        return FALSE;
    CellItemX* cell = GetCell(item->iItem, item->iSubItem, As<UINT>(item->iSubItem) < nCols);
    if (!cell)
        return FALSE;
    ZO_ASSERT(cell->cell.nItem < 0 && cell->cell.nSubItem == item->iSubItem,
              "pCell->cell.nItem < 0 && pCell->cell.nSubItem == lpItem->iSubItem");

    LVITEMA copy = *item;
    copy.mask &= ~LVIF_PARAM;
    if (copy.mask & LVIF_TEXT)
        copy.pszText = ChildText(copy.pszText);
    RowKey key = KeyOf(item->iItem);
    const UINT columns = ColumnChanges();
    if (copy.mask && (!SendToChild(LVM_SETITEMA, 0, As<LPARAM>(&copy)) || !Alive()))
        return FALSE;
    cell = CellAfterChange(key, item->iSubItem, columns);
    if (!cell)
        return TRUE;
    const bool placeholder = !(cell->cell.mask & QCCIF_TYPE);

    if (item->iSubItem == 0 && (item->mask & LVIF_PARAM)) {
        cell->cell.mask |= QCCIF_PARAM;
        cell->cell.lParam = item->lParam;
    }
    if (item->mask & LVIF_TEXT) {
        ZO_ASSERT(!IsStringCell(cell->cell) || !stored::HasCharacters(cell->cell.pszVal),
                  "pCell->cell.pszVal == NULL || pCell->cell.pszVal == LPSTR_TEXTCALLBACKA");
        const CellItemA text{.type = QCCIT_STRING, .pszVal = item->pszText};
        TakeValue(cell->cell, text);
    }
    if (placeholder && GetColumnState(item->iSubItem, QCCCS_READONLY)) {
        cell->cell.mask |= QCCIF_READONLY;
        cell->cell.bReadOnly = TRUE;
    }
    return TRUE;
}

BOOL ListViewCtrl::SetItem(const CellItemA* given)
{
    if (!given)
        return FALSE;
    CellItemX* cell = GetCell(given->nItem, given->nSubItem, As<UINT>(given->nSubItem) < nCols);
    if (!cell)
        return FALSE;
    ZO_ASSERT(cell->cell.nItem < 0 && cell->cell.nSubItem == given->nSubItem,
              "pCell->cell.nItem < 0 && pCell->cell.nSubItem == lpCell->nSubItem");

    CellItemA checked{};
    if ((given->mask & QCCIF_TYPE) && !TakeValue(checked, *given)) {
        Trace_PrintfA("An item (%08X) setting failed due to an incorrect type %04X!\n", given, given->type);
        ZO_FAIL("0");
        return FALSE;
    }
    LVITEMA copy = ChildItemFor(*given);
    RowKey key = KeyOf(given->nItem);
    const UINT columns = ColumnChanges();
    if (copy.mask && (!SendToChild(LVM_SETITEMA, 0, As<LPARAM>(&copy)) || !Alive()))
        return FALSE;
    cell = CellAfterChange(key, given->nSubItem, columns);
    if (!cell)
        return TRUE;
    const bool placeholder = !(cell->cell.mask & QCCIF_TYPE);

    TakeProperties(cell->cell, *given);
    if (given->mask & QCCIF_TYPE)
        TakeValue(cell->cell, *given);
    if (placeholder && GetColumnState(given->nSubItem, QCCCS_READONLY)) {
        cell->cell.mask |= QCCIF_READONLY;
        cell->cell.bReadOnly = TRUE;
    }
    return TRUE;
}

// The child does not terminate a text that it cuts to the buffer. The system's list view writes past a buffer of one
// character with a callback text, which every typed cell has in the child, as has a string cell whose text the parent
// supplies: such a text is read into a buffer of the control's own, and cut.
BOOL ListViewCtrl::GetSystemItem(LVITEMA* item) const
{
    if (!item)
        return FALSE;
    CellItemX* cell = CellItem_GetNthA(RowCell(item->iItem), item->iSubItem);
    if (!cell || item->iSubItem < 0)
        return FALSE;
    const RowsInHand inHand{*this};
    const bool text = (item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax == 1;
    const int type = cell->cell.type & kCellTypeMask;
    const bool callback =
        !(cell->cell.mask & QCCIF_TYPE) || type != QCCIT_STRING || stored::IsCallback(cell->cell.pszVal);
    char own[kTextBufferSize];
    LVITEMA request = *item;
    if (text && callback) {
        request.pszText = own;
        request.cchTextMax = sizeof own;
    }
    if (!SendToChild(LVM_GETITEMA, 0, As<LPARAM>(&request)) || !Alive())
        return FALSE;
    if (request.pszText == own) {
        std::copy_n(own, item->cchTextMax, item->pszText);
        request.pszText = item->pszText;
        request.cchTextMax = item->cchTextMax;
    }
    *item = request;
    if ((item->mask & LVIF_TEXT) && item->pszText && item->cchTextMax > 0)
        item->pszText[item->cchTextMax - 1] = 0;
    if (item->mask & LVIF_PARAM)
        item->lParam = ParamOf(cell->cell);
    return TRUE;
}

BOOL ListViewCtrl::GetItem(CellItemA* wanted) const
{
    if (!wanted)
        return FALSE;
    const CellItemX* stored = CellItem_GetNthA(RowCell(wanted->nItem), wanted->nSubItem);
    if (!stored || wanted->nSubItem < 0)
        return FALSE;
    char scratch[kTextBufferSize];
    LVITEMA item = ChildRequestFor(*wanted, stored->cell, scratch);
    if (!GetSystemItem(&item))
        return FALSE;
    FillProperties(*this, *wanted, stored->cell, item);
    if (wanted->mask & QCCIF_TYPE)
        FillValue(*wanted, stored->cell, item);
    return TRUE;
}

// A buffer without room gets nothing, and nothing in it is read.
LRESULT ListViewCtrl::GetItemText(int item, LVITEMA* request) const
{
    if (!request || !request->pszText || request->cchTextMax <= 0)
        return 0;
    LVITEMA copy = *request;
    copy.iItem = item;
    copy.mask = LVIF_TEXT;
    if (!GetSystemItem(&copy))
        return 0;
    return rt::Length(copy.pszText);
}

LRESULT ListViewCtrl::SetItemText(int item, LVITEMA* request)
{
    if (!request)
        return FALSE;
    LVITEMA copy = *request;
    copy.iItem = item;
    copy.mask = LVIF_TEXT;
    return SetSystemItem(&copy);
}

// Cells for the rows to come wait on the free list.
LRESULT ListViewCtrl::SetItemCount(int count, LPARAM options)
{
    int missing = count - ItemCount();
    for (const CellItemX* cell = pcellFree; cell && missing > 0; cell = cell->next)
        --missing;
    for (; missing > 0; --missing) {
        CellItemX* cell = CellItem_AllocA(nullptr, pcellFree, -1, 0);
        if (!cell)
            break;
        pcellFree = cell;
    }
    SendToChild(LVM_SETITEMCOUNT, count, options);
    return 0;
}

// The parent hears QLVN_DELETINGITEM while the row can still be read, and may change the list then, as it may with a
// system list view; the row that was asked for goes wherever it now stands. The child deletes its item without the
// parent hearing of it, since the system list view does not survive every change made inside its own deletion; the
// parent hears WM_DELETEITEM and LVN_DELETEITEM once the item has gone, and may change the list then as well.
LRESULT ListViewCtrl::DeleteItem(int item)
{
    RowKey key = KeyOf(item);
    if (!key.row)
        return DeleteInChild(LVM_DELETEITEM, item);
    NMLISTVIEW deleting{.hdr = Header(QLVN_DELETINGITEM), .iItem = item, .iSubItem = -1};
    Notify(deleting.hdr);
    if (Where(key) < 0)
        return Alive();
    // The child tells of the selection going: the parent hears of that while the row is still there.
    if (SendToChild(LVM_GETITEMSTATE, key.item, LVIS_SELECTED)) {
        LVITEMA state{.state = 0, .stateMask = LVIS_SELECTED};
        SendToChild(LVM_SETITEMSTATE, key.item, As<LPARAM>(&state));
        if (Where(key) < 0)
            return Alive();
    }
    const LPARAM data = ParamOf(key.row->cell);
    item = key.item;
    const bool quiet = std::exchange(bDeletingQuietly, true);
    const LRESULT deleted = SendToChild(LVM_DELETEITEM, item);
    bDeletingQuietly = quiet;
    if (!deleted || !Alive())
        return deleted;
    TellDeleted(item, data);
    return TRUE;
}

// A parent that answers LVN_DELETEALLITEMS with non-zero hears of no row; otherwise it hears QLVN_DELETINGITEM of each
// while the rows stand, and LVN_DELETEITEM of each once all have gone, both from the last.
LRESULT ListViewCtrl::DeleteAllItems()
{
    NMLISTVIEW all{.hdr = Header(LVN_DELETEALLITEMS), .iItem = -1};
    const bool spared = Notify(all.hdr);
    if (!Alive())
        return FALSE;
    if (!spared)
        TellEachDeleting();
    if (!Alive())
        return FALSE;
    const bool told = !spared || (styleCtrl & LVS_OWNERDRAWFIXED);
    const int count = told ? ItemCount() : 0;
    DebugBlock<LPARAM> data{count > 0 ? ZO_ALLOC_ARRAY(LPARAM, count) : nullptr};
    if (count > 0 && !data)
        OutOfMemory(0);
    for (int item = 0; data && item < count; ++item) {
        const CellItemX* row = RowCell(item);
        data[item] = row ? ParamOf(row->cell) : 0;
    }
    const bool quiet = std::exchange(bDeletingQuietly, true);
    const LRESULT deleted = SendToChild(LVM_DELETEALLITEMS);
    bDeletingQuietly = quiet;
    for (int item = count - 1; item >= 0 && deleted && Alive(); --item) {
        const LPARAM param = data ? data[item] : 0;
        if (styleCtrl & LVS_OWNERDRAWFIXED)
            SendDeleteItem(item, param);
        if (!spared && Alive()) {
            NMLISTVIEW block{.hdr = Header(LVN_DELETEITEM), .iItem = item, .lParam = param};
            Notify(block.hdr);
        }
    }
    return deleted;
}

// Each row hears QLVN_DELETINGITEM once, from the last, while it can still be read. The parent may insert, delete or
// move rows meanwhile: a row that it adds is told of too, since it goes with the rest, and the walk looks again from
// the end after each change. A mark in the row's first cell says that it has been told.
void ListViewCtrl::TellEachDeleting()
{
    for (int item = 0; item < ItemCount(); ++item) {
        if (CellItemX* row = RowCell(item))
            row->_uStateFlags &= ~kToldOfDeletion;
    }
    for (int item = ItemCount() - 1; item >= 0 && Alive();) {
        CellItemX* row = RowCell(item);
        if (!row || (row->_uStateFlags & kToldOfDeletion)) {
            --item;
            continue;
        }
        row->_uStateFlags |= kToldOfDeletion;
        const RowWatch watch{rowIdentity};
        NMLISTVIEW deleting{.hdr = Header(QLVN_DELETINGITEM), .iItem = item, .iSubItem = -1};
        Notify(deleting.hdr);
        item = watch ? item - 1 : ItemCount() - 1;
    }
}

void ListViewCtrl::TellDeleted(int item, LPARAM data)
{
    if (styleCtrl & LVS_OWNERDRAWFIXED)
        SendDeleteItem(item, data);
    if (!Alive())
        return;
    NMLISTVIEW block{.hdr = Header(LVN_DELETEITEM), .iItem = item, .lParam = data};
    Notify(block.hdr);
}

void ListViewCtrl::SendDeleteItem(int item, LPARAM data) const
{
    DELETEITEMSTRUCT deletion{.CtlType = ODT_LISTVIEW,
                              .CtlID = Id(),
                              .itemID = As<UINT>(item),
                              .hwndItem = hwnd,
                              .itemData = As<ULONG_PTR>(data)};
    SendToParent(WM_DELETEITEM, deletion.CtlID, As<LPARAM>(&deletion));
}

// An item without a row, or the child's own deletion of every item as it is destroyed: the child tells the parent of
// each as it goes.
LRESULT ListViewCtrl::DeleteInChild(UINT message, int item)
{
    const RowsInHand inHand{*this};
    return SendToChild(message, item);
}

// The parent hears of the row while its cells can still be read; they go to the free list before it hears of the item,
// whose lParam is the released row. A nested deletion of the item, as when the parent destroys the control meanwhile,
// only tells the parent: the row is this handler's to release, or released already. A deletion of the control's own
// goes quietly: the row is released, and the parent hears of it afterwards.
LRESULT ListViewCtrl::OnDeleteItem(NMLISTVIEW& block, NMLISTVIEW& copy)
{
    if (bDeletingQuietly) {
        if (CellItemX* row = RowCell(block.iItem))
            Recycle(row, nullptr);
        return 0;
    }
    if (LeftToHolder(As<CellItemX*>(block.lParam)))
        return PassListNotify(block, copy);
    CellItemX* row = RowCell(block.iItem);
    ZO_ASSERT(row, "ListView_GetItemData(pCtrl->hwnds[1], pnmlv->iItem, (LPDWORD)&pCell)");
    AssertValidCell(row, true);
    // The row is leaving the list: a nested deletion of its item leaves the row to this holder.
    const HeldRow held{*this, row, true};
    NMLISTVIEW deleting{.hdr = Header(QLVN_DELETINGITEM), .iItem = block.iItem, .iSubItem = -1};
    Notify(deleting.hdr);
    if (row)
        Recycle(row, NotifyDeleteItem);
    return PassListNotify(block, copy);
}

// A parent that answers non-zero spares the child its LVN_DELETEITEM for every row; the rows go all the same.
LRESULT ListViewCtrl::OnDeleteAllItems(NMLISTVIEW& block)
{
    CellItem_EmptyFreeListA(hwnd, &pcellFree, nullptr);
    const LRESULT answer = bDeletingQuietly ? TRUE : Notify(block.hdr);
    if (answer && Alive()) {
        const bool quiet = std::exchange(bDeletingQuietly, true);
        ReleaseAllRows();
        bDeletingQuietly = quiet;
    }
    return answer;
}

void ListViewCtrl::ReleaseAllRows()
{
    const int count = ItemCount();
    for (int item = 0; item < count; ++item) {
        if (CellItemX* row = RowCell(item))
            ReleaseRow(row);
    }
}

// A row that an outer handler keeps is left to it. The parent hears of a row released quietly afterwards.
void ListViewCtrl::ReleaseRow(CellItemX* row)
{
    if (!LeftToHolder(row))
        Recycle(row, bDeletingQuietly ? nullptr : NotifyDeleteItem);
}

// The row's cells go onto the free list; every handler that has the row in hand knows.
void ListViewCtrl::Recycle(CellItemX* row, CellReleaseProc release)
{
    // The item names the row until the child's deletion ends: the row last looked up is not it any more.
    cachedItem = -1;
    RowIdentity::Forget(row);
    for (HeldRow* held = heldRows; held; held = held->outer) {
        if (held->row == row) {
            held->released = true;
            held->reused = false;
        }
    }
    CellItem_FreeChainA(hwnd, &pcellFree, -1, row, release);
}

bool ListViewCtrl::LeftToHolder(const CellItemX* row) const
{
    for (const HeldRow* held = heldRows; held; held = held->outer) {
        if (row && held->row == row && held->kept && !held->reused)
            return true;
    }
    return false;
}

// Whether the row's cells have gone to the free list, or from there, while the child's item still names them.
bool ListViewCtrl::IsReleased(const CellItemX* row) const
{
    for (const HeldRow* held = heldRows; held; held = held->outer) {
        if (held->row == row && held->released && !held->reused)
            return true;
    }
    return false;
}

void WINAPI NotifyDeleteItem(HWND control, int item, CellItemX* cell)
{
    const auto list = FindControl<ListViewCtrl>(control);
    if (list && (list->styleCtrl & LVS_OWNERDRAWFIXED))
        list->SendDeleteItem(item, cell->cell.lParam);
}
