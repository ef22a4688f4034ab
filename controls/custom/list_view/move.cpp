// Moving a row up or down, with the selection going along, and deleting the selected rows.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/list_view.h>
#include <incpriv/allocation.h>

#include <new>
#include <span>

namespace {

// The text that the child keeps for a cell, whole, or the callback text.
class KeptText {
public:
    // False when memory is short.
    bool Read(HWND child, int item, int column)
    {
        for (int room = kTextBufferSize;; room *= 2) {
            text.Reset(ZO_ALLOC_ARRAY(char, room));
            if (!text)
                return false;
            text[0] = 0;
            LVITEMA read{.mask = LVIF_TEXT | LVIF_NORECOMPUTE,
                         .iItem = item,
                         .iSubItem = column,
                         .pszText = text.Get(),
                         .cchTextMax = room};
            SendMessageA(child, LVM_GETITEMA, 0, As<LPARAM>(&read));
            callback = read.pszText == LPSTR_TEXTCALLBACKA;
            if (callback)
                return true;
            // The child leaves a text that it cuts to the buffer unterminated.
            text[room - 1] = 0;
            if (rt::Length(text.Get()) < room - 1)
                return true;
        }
    }

    LPSTR Text() const { return callback ? LPSTR_TEXTCALLBACKA : text.Get(); }

private:
    DebugBlock<char> text;
    bool callback = false;
};

// The kept texts of both rows in every column, read before either row is written.
class RowTexts {
public:
    explicit RowTexts(int count) : texts{ZO_ALLOC_ARRAY(KeptText, count)}, count{texts ? count : 0}
    {
        for (int index = 0; index < this->count; ++index)
            new (&texts[index]) KeptText{};
    }
    RowTexts(const RowTexts&) = delete;
    ~RowTexts()
    {
        for (int index = 0; index < count; ++index)
            texts[index].~KeptText();
    }

    explicit operator bool() const { return count > 0; }
    KeptText& operator[](int index) { return texts[index]; }

    // The texts of each column of the two items, column by column. False when memory is short.
    bool Read(HWND child, std::span<const int, 2> items, int columns)
    {
        for (int column = 0; column < columns; ++column) {
            for (int i = 0; i < 2; ++i) {
                if (!texts[2 * column + i].Read(child, items[i], column))
                    return false;
            }
        }
        return true;
    }

private:
    DebugBlock<KeptText> texts;
    int count;
};

void InvalidateItem(HWND child, int item)
{
    RECT rect{.left = LVIR_BOUNDS};
    if (SendMessageA(child, LVM_GETITEMRECT, item, As<LPARAM>(&rect)))
        InvalidateRect(child, &rect, TRUE);
}

} // namespace

void ListViewCtrl::SelectItem(int item, bool unselectOthers) const
{
    if (!(styleCtrl & LVS_SINGLESEL) && unselectOthers)
        ListView_UnselectAll(hwnd);
    LVITEMA state{.state = LVIS_FOCUSED | LVIS_SELECTED, .stateMask = LVIS_FOCUSED | LVIS_SELECTED};
    SendToChild(LVM_SETITEMSTATE, item, As<LPARAM>(&state));
}

// The rows change places with their cells, images and the texts that the child keeps; a callback text stays one. The
// child writes both items while the parent hears nothing, so that no parent refuses half an exchange or changes the
// list in its middle; what the child cannot write is put back, and the move fails. The selection and the focus go with
// the two rows afterwards, and the parent hears of those: it may change the list then, but not sort or move rows, until
// the move has done.
int ListViewCtrl::MoveItem(int lower, int higher)
{
    if (lower < 0 || higher >= ItemCount() || higher <= lower)
        return -1;
    ++movesInHand;
    const int moved = ExchangeRows(lower, higher) ? higher : -1;
    if (moved >= 0 && Alive())
        CarrySelection(lower, higher);
    if (Alive())
        --movesInHand;
    return moved;
}

bool ListViewCtrl::ExchangeRows(int lower, int higher)
{
    const int items[] = {lower, higher};
    const int columns = std::max<int>(nCols, 1);
    RowTexts texts{2 * columns};
    LPARAM rows[2] = {};
    if (!texts)
        return OutOfMemory(false);
    if (!ListView_GetItemData(hwndChild, lower, &rows[0]) || !ListView_GetItemData(hwndChild, higher, &rows[1]))
        return false;
    if (!texts.Read(hwndChild, items, columns))
        return OutOfMemory(false);
    const int images[] = {ListView_GetItemImage(hwndChild, lower), ListView_GetItemImage(hwndChild, higher)};

    const bool exchanging = std::exchange(bExchangingRows, true);
    // Writes the rows as they were (`from` 0) or exchanged (`from` 1); false when the child refuses a write.
    const auto write = [&](int from) {
        bool whole = true;
        for (int i = 0; i < 2; ++i) {
            const int source = i ^ from;
            whole &= ListView_SetItemData(hwndChild, items[i], rows[source]) != FALSE;
            for (int column = 0; column < columns; ++column) {
                LVITEMA text{.mask = LVIF_TEXT,
                             .iItem = items[i],
                             .iSubItem = column,
                             .pszText = texts[2 * column + source].Text()};
                whole &= SendToChild(LVM_SETITEMA, 0, As<LPARAM>(&text)) != FALSE;
            }
            LVITEMA image{.mask = LVIF_IMAGE, .iItem = items[i], .iImage = images[source]};
            whole &= SendToChild(LVM_SETITEMA, 0, As<LPARAM>(&image)) != FALSE;
        }
        return whole;
    };
    const bool moved = write(1);
    if (!moved)
        write(0);
    bExchangingRows = exchanging;
    for (const int item : items)
        InvalidateItem(hwndChild, item);
    return moved || OutOfMemory(false);
}

// Each of the two rows takes the other's selection and focus, quietly like the rest of the exchange; the parent hears
// LVN_ITEMCHANGED of each row whose state changed once both are whole, and may change the list then.
void ListViewCtrl::CarrySelection(int lower, int higher)
{
    constexpr UINT kMarks = LVIS_SELECTED | LVIS_FOCUSED;
    const int items[] = {lower, higher};
    const UINT states[] = {As<UINT>(SendToChild(LVM_GETITEMSTATE, lower, kMarks)),
                           As<UINT>(SendToChild(LVM_GETITEMSTATE, higher, kMarks))};
    if (states[0] == states[1]) {
        UpdateWindow(hwndChild);
        return;
    }
    const bool exchanging = std::exchange(bExchangingRows, true);
    // The focus is given last, so that the row that takes it keeps it.
    for (const UINT mark : {UINT{LVIS_SELECTED}, UINT{LVIS_FOCUSED}}) {
        for (int i = 0; i < 2; ++i) {
            LVITEMA state{.state = states[1 - i] & mark, .stateMask = mark};
            if ((states[i] & mark) != state.state)
                SendToChild(LVM_SETITEMSTATE, items[i], As<LPARAM>(&state));
        }
    }
    bExchangingRows = exchanging;
    RowKey keys[] = {KeyOf(lower), KeyOf(higher)};
    UpdateWindow(hwndChild);
    for (int i = 0; i < 2 && Alive(); ++i) {
        if (Where(keys[i]) < 0)
            continue;
        NMLISTVIEW changed{.hdr = Header(LVN_ITEMCHANGED),
                           .iItem = keys[i].item,
                           .uNewState = states[1 - i],
                           .uOldState = states[i],
                           .uChanged = LVIF_STATE,
                           .lParam = ParamOf(keys[i].row->cell)};
        Notify(changed.hdr);
    }
    if (Alive())
        RefreshEditBar();
}

int ListViewCtrl::DeleteSelectedItems()
{
    int deleted = 0;
    for (int item = SendToSelf(LVM_GETNEXTITEM, -1, LVNI_SELECTED); item >= 0 && Alive();
         item = SendToSelf(LVM_GETNEXTITEM, item - 1, LVNI_SELECTED)) {
        if (!SendToSelf(LVM_DELETEITEM, item))
            break;
        ++deleted;
    }
    return deleted;
}
