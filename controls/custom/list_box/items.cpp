// The rows: inserting them, setting and reading their cells, and releasing them.
#include "list_box.h"

#include <controls/core/stored_text.h>

namespace {

constexpr UINT kAllMembers = ~0u;

// A caller's record, made ready to be stored. Its texts are counted strings already, so that storing it only shares
// them and cannot run out of memory half-way.
class IncomingCell {
public:
    explicit IncomingCell(const CellItemA& cell) : record{.cell = cell}
    {
        if ((cell.mask & QCCIF_TYPE) && cell.type == QCCIT_STRING)
            Count(record.cell.pszVal, value);
        if (cell.mask & QCCIF_TOOLTIP)
            Count(record.cell.pszTooltip, tooltip);
    }

    explicit operator bool() const { return complete; }
    void StoreIn(CellItemX* cell, int operation) const { CellItem_CopyA(cell, &record, kAllMembers, operation, FALSE); }

private:
    void Count(LPSTR& text, QString<char>& owner)
    {
        if (stored::HasCharacters(text)) {
            complete &= qs::Assign(owner, text);
            text = owner;
        }
    }

    CellItemX record;
    QString<char> value;
    QString<char> tooltip;
    bool complete = true;
};

void ApplyReadOnlyColumn(const ListBoxCtrl& box, CellItemA& cell, int column)
{
    if (!(cell.mask & QCCIF_READONLY) && box.IsColumn(column) && HasColumnState(box.pColumns[column], QCCCS_READONLY)) {
        cell.mask |= QCCIF_READONLY;
        cell.bReadOnly = TRUE;
    }
}

bool HasSettableType(const CellItemA& cell)
{
    if (!(cell.mask & QCCIF_TYPE) || IsValueType(cell.type))
        return true;
    if (cell.type == QCCIT_OWNERDRAW)
        return cell.mask & QCCIF_PARAM;
    Trace_PrintfA("%s fails to set item, due to invalid type (%d)!\n", WC_ZOLISTBOXA, cell.type);
    return false;
}

// NULL, with the row as long as it was, when memory is short.
CellItemX* ExtendRowTo(ListBoxCtrl& box, CellItemX* row, int column)
{
    if (CellItemX* cell = CellItem_GetNthA(row, column))
        return cell;

    CellItemX* last = row;
    while (last->next)
        last = last->next;
    CellItem_ExtendChainA(&box.pcellFree, row, column);
    CellItemX* cell = CellItem_GetNthA(row, column);
    if (!cell && last->next)
        CellItem_FreeChainA(box.hwnd, nullptr, -1, std::exchange(last->next, nullptr), nullptr);
    return cell;
}

// Makes a cell of each piece between tabs. Storing a piece repaints the row, and the parent may change the list
// meanwhile, so each piece goes to the new row wherever it is then; the answer is where the row is at the end.
int InsertTabbed(ListBoxCtrl& box, CellItemA cell, LPCSTR text)
{
    const DebugBlock<char> pieces{ZO_ALLOC_ARRAY(char, rt::Length(text) + 1)};
    if (!pieces)
        return box.OutOfMemory();

    RowKey row;
    for (char* next = rt::Copy(pieces.Get(), text); next; ++cell.nSubItem) {
        cell.pszVal = next;
        if ((next = rt::Find(next, '\t')))
            *next++ = 0;
        if (cell.nSubItem == 0) {
            if (const int item = box.InsertItem(&cell, &row); item < 0)
                return item;
            continue;
        }
        if (box.hwndEditCell)
            box.DiscardEdit();
        if (!box.StoreInRow(row, cell))
            return LB_ERR;
    }
    return row.item;
}

int InsertInActiveColumn(ListBoxCtrl& box, CellItemA cell, LPSTR text)
{
    const int column = box.ActiveColumn();
    cell.pszVal = column == 0 ? text : const_cast<LPSTR>("");
    RowKey row;
    const int item = box.InsertItem(&cell, &row);
    if (item < 0 || column == 0)
        return item;
    const bool kept =
        box.StoreInRow(row, {.mask = QCCIF_TYPE, .nSubItem = column, .type = QCCIT_STRING, .pszVal = text});
    return kept ? row.item : LB_ERR;
}

// Marks the cell first: the parent may delete the row while it is told, and the deletion tells of the rest.
void ReportRelease(const ListBoxCtrl& box, int item, CellItemX* stored)
{
    const CellItemA& cell = stored->cell;
    if ((stored->_uStateFlags & FLAG_REPORTED) || !(cell.mask & QCCIF_PARAM) ||
        !(box.HoldsBareData() || (box.bNotifyDeleteData && cell.lParam)))
        return;
    stored->_uStateFlags |= FLAG_REPORTED;
    DELETEITEMSTRUCT deletion{ODT_LISTBOX, box.Id(), As<UINT>(item), box.hwnd, As<ULONG_PTR>(cell.lParam)};
    box.SendToParent(WM_DELETEITEM, deletion.CtlID, As<LPARAM>(&deletion));
}

} // namespace

int ListBoxCtrl::OutOfMemory(int result) const
{
    AskParent(As<WORD>(LBN_ERRSPACE));
    return result;
}

CellItemX* ListBoxCtrl::RowFromData(ULONG_PTR data)
{
    return As<LRESULT>(data) == LB_ERR ? nullptr : As<CellItemX*>(data);
}

CellItemX* ListBoxCtrl::RowAt(int item) const
{
    if (!hwndChild || item < 0)
        return nullptr;
    const LRESULT data = SendToChild(LB_GETITEMDATA, item);
    ZO_ASSERT(data, "dw");
    return RowFromData(data);
}

// For an index that comes from the application.
CellItemX* ListBoxCtrl::ReportedRowAt(int item) const
{
    CellItemX* row = RowAt(item);
    if (!row)
        Trace_PrintfA("Invalid item index (%d) when getting item state!\n", item);
    AssertValid(row);
    return row;
}

namespace {

// What the child's items go through: each of these changes which row an index names.
constexpr ChildChangeTrait kChildChanges[] = {
    {LB_ADDSTRING, ChildChange::kRows},    {LB_INSERTSTRING, ChildChange::kRows}, {LB_DELETESTRING, ChildChange::kRows},
    {LB_RESETCONTENT, ChildChange::kRows}, {LB_SETITEMDATA, ChildChange::kRows},  {LB_SETCOUNT, ChildChange::kRows},
    {LB_DIR, ChildChange::kRows},          {LB_ADDFILE, ChildChange::kRows},
};

} // namespace

ChildChange ListBoxCtrl::ChangeOf(UINT message, WPARAM, LPARAM) const { return LookUpChange(kChildChanges, message); }

// The child's own search would go on over indexes that the parent may have changed while it was asked, and so could
// put the row out of order; this one starts again after each such change.
int ListBoxCtrl::SortedPlace(CellItemX* row) const
{
    for (;;) {
        const RowWatch watch{rowIdentity};
        int low = 0;
        int high = ItemCount() - 1;
        while (low <= high && watch) {
            const int middle = (low + high) / 2;
            const int order = CompareRows(ActiveColumn(), {RowAt(middle), middle}, {row, -1}, true);
            if (!watch)
                break;
            if (order == 0)
                return middle;
            if (order > 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
        if (!Alive())
            return -1;
        if (watch)
            return low < ItemCount() ? low : -1;
    }
}

int ListBoxCtrl::InsertItem(const CellItemA* cell, RowKey* inserted)
{
    constexpr int kTypeBits = QCCIT_LONG | QCCIT_DOUBLE | QCCIT_STRING | QCCIT_FILETIME | QCCIT_OWNERDRAW;
    if (!cell || !(cell->mask & QCCIF_TYPE) || !(cell->type & kTypeBits)) {
        Trace_PrintfA(
            "%s: Failure of attempt to insert item. Item NULL, or without QCCIF_TYPE flag, or invalid type!\n",
            WC_ZOLISTBOXA);
        return -1;
    }
    if (!hwndChild)
        return -1;

    const IncomingCell incoming{*cell};
    CellItemX* row = incoming ? CellItem_AllocA(&pcellFree, nullptr, -1, 0) : nullptr;
    if (!row)
        return OutOfMemory();
    incoming.StoreIn(row, CELLCOPY_REPLACE);
    ApplyReadOnlyColumn(*this, row->cell, 0);
    const DWORD serial = rowIdentity.Stamp(row);

    int place = cell->nItem < -1 ? -1 : cell->nItem;
    if (cell->nItem < -1 && HasStyle(hwndChild, LBS_SORT))
        place = SortedPlace(row);
    const LRESULT item = Alive() ? SendToChild(LB_INSERTSTRING, place, As<LPARAM>(row)) : LB_ERR;

    // A list box destroyed while the child looked for the row's place has released its rows without this one, which
    // the child may even have taken after its destruction.
    const bool released = row->_uStateFlags & FLAG_RELEASING;
    if (!released && (item < 0 || !Alive()))
        CellItem_FreeChainA(hwnd, &pcellFree, -1, row, nullptr);
    if (!Alive())
        return LB_ERR;
    if (inserted && item >= 0)
        *inserted = {row, serial, As<int>(item), rowIdentity.RowChanges()};
    return item;
}

BOOL ListBoxCtrl::SetItem(const CellItemA* cell)
{
    if (hwndEditCell)
        DiscardEdit();
    return cell && StoreCell(*cell);
}

// Leaves an open edit alone.
BOOL ListBoxCtrl::StoreCell(const CellItemA& cell)
{
    CellItemX* row = RowAt(cell.nItem);
    if (!row || cell.nSubItem < 0 || !HasSettableType(cell))
        return FALSE;

    const IncomingCell incoming{cell};
    CellItemX* stored = incoming ? ExtendRowTo(*this, row, cell.nSubItem) : nullptr;
    if (!stored)
        return OutOfMemory(FALSE);
    incoming.StoreIn(stored, CELLCOPY_MERGE);
    if (stored->cell.type == _QCCIT_UNINITIALISED)
        ApplyReadOnlyColumn(*this, stored->cell, cell.nSubItem);

    if (IsWindowVisible(hwndChild)) {
        const RECT rect = ItemRect(cell.nItem);
        InvalidateAndUpdate(hwndChild, &rect);
    }
    return TRUE;
}

bool ListBoxCtrl::StoreInRow(RowKey& row, CellItemA cell)
{
    if (!Find(row))
        return false;
    cell.nItem = row.item;
    StoreCell(cell);
    return Find(row);
}

BOOL ListBoxCtrl::GetItem(CellItemA* cell) const
{
    const CellItemX* stored = cell ? CellAt(cell->nItem, cell->nSubItem) : nullptr;
    if (!stored)
        return FALSE;

    CellItemX answer{.cell = *cell};
    CellItem_CopyA(&answer, stored, kAllMembers, CELLCOPY_GET, FALSE);
    *cell = answer.cell;
    return TRUE;
}

int ListBoxCtrl::InsertString(int index, LPARAM value)
{
    // The holder and the cells give -1 and -2 opposite meanings.
    const int image = ImageHolder_GetIndex(hImages);
    CellItemA cell{.mask = QCCIF_TYPE | QCCIF_IMAGE,
                   .nItem = index >= 0 && index >= ItemCount() ? -1 : index,
                   .image = image == IHI_NONE      ? QCCIV_NO_IMAGE
                            : image == IHI_CURRENT ? QCCIV_CALLBACK_IMAGE
                                                   : image,
                   .type = QCCIT_STRING};

    if (HoldsBareData()) {
        cell.mask |= QCCIF_PARAM;
        cell.type = QCCIT_OWNERDRAW;
        cell.lParam = value;
        return InsertItem(&cell);
    }
    const auto text = As<LPSTR>(value);
    if (!IsOwnerDrawn() && (styleCtrl & LBS_USETABSTOPS) && stored::HasCharacters(text) && rt::Find(text, '\t'))
        return InsertTabbed(*this, cell, text);
    return InsertInActiveColumn(*this, cell, text);
}

LRESULT ListBoxCtrl::ResetContent()
{
    // A sort reads the rows it began with until it ends, released or not.
    if (!bSorting)
        CellItem_EmptyFreeListA(hwnd, &pcellFree, nullptr);
    if (!bKeepRowsOnReset) {
        // As the child deletes them, from the last; and again over the rows that the parent changed meanwhile.
        for (bool changed = true; changed && Alive();) {
            const RowWatch watch{rowIdentity};
            for (int item = ItemCount(); watch && --item >= 0;) {
                RowKey key = KeyOf(item);
                ReportRow(key);
            }
            changed = !watch;
        }
        return Alive() ? SendToChild(LB_RESETCONTENT) : LB_ERR;
    }

    // Each emptied row repaints, and the parent may change the rows meanwhile. The rows that were there when the reset
    // began are emptied, each once, wherever they now stand: the walk goes on after the row it has just emptied (or at
    // its place, once it has gone). Rows that the parent adds meanwhile keep their values, so the walk ends.
    const DWORD latest = rowIdentity.LatestSerial();
    for (int item = 0; Alive() && item < ItemCount(); ++item) {
        RowKey key = KeyOf(item);
        const CellItemX* old = CellAt(item, ActiveColumn());
        if (!key || RowIdentity::IsLater(key.serial, latest) || !old || !IsValueType(old->cell.type))
            continue;
        StoreCell({.mask = QCCIF_TYPE | QCCIF_DECPLACES,
                   .nItem = item,
                   .nSubItem = ActiveColumn(),
                   .type = old->cell.type,
                   .dblVal = 0,
                   .nDecPlaces = old->cell.nDecPlaces});
        if (Alive())
            item = Find(key) ? key.item : item - 1;
    }
    return 0;
}

// Wine's list box counts an item out before it reports the deletion, and goes on with the next one of a reset after the
// report, so a list box destroyed from inside that report would never hear of its last item, or crash. The parent
// therefore hears of the rows before the child deletes them, and the child's report then only releases a row.
bool ListBoxCtrl::ReportRow(RowKey& key) const
{
    for (CellItemX* cell = key.row; cell; cell = cell->next) {
        ReportRelease(*this, key.item, cell);
        if (!Find(key))
            return false;
    }
    return Find(key);
}

LRESULT ListBoxCtrl::DeleteItem(int item)
{
    const RowKey key = KeyOf(item);
    return key ? DeleteRow(key) : SendToChild(LB_DELETESTRING, item);
}

// Once the parent has heard that the row goes, it goes, wherever the parent has put it meanwhile. One that the parent
// deleted itself has gone as asked.
LRESULT ListBoxCtrl::DeleteRow(RowKey key)
{
    if (ReportRow(key))
        return SendToChild(LB_DELETESTRING, key.item);
    return Alive() ? ItemCount() : LB_ERR;
}

// The row stays whole while the parent is told, since it may read the item or even destroy the list box. The child
// keeps released items until it has emptied itself, so their data is made to say that they have no row.
LRESULT ListBoxCtrl::OnDeleteItem(const DELETEITEMSTRUCT& deletion)
{
    ZO_ASSERT(deletion.hwndItem == hwndChild, "lpDIS->hwndItem == lpCtrl->_hwndChild");
    CellItemX* row = RowFromData(deletion.itemData);
    if (!row || (row->_uStateFlags & FLAG_RELEASING))
        return 1;

    row->_uStateFlags |= FLAG_RELEASING;
    for (CellItemX* cell = row; cell; cell = cell->next)
        ReportRelease(*this, deletion.itemID, cell);

    if (RowAt(deletion.itemID) == row)
        SendToChild(LB_SETITEMDATA, deletion.itemID, LB_ERR);
    RowIdentity::Forget(row);
    CellItem_FreeChainA(hwnd, &pcellFree, -1, row, nullptr);
    return 1;
}
