// Setting and toggling checks, one item at a time or many.
#include "check_list_box.h"

#include <galdry/list_box.h>
#include <incpriv/allocation.h>
#include <lumret/cell.h>

#include <algorithm>
#include <numeric>

namespace {

// A style is read from the low three bits of what is asked for; the other values there change nothing.
constexpr UINT kStyleBits = 7;
constexpr UINT kStyleChanges[] = {QCLBS_NONE, QCLBS_CHECKBOX, QCLBS_AUTOCHECKBOX, QCLBS_3STATE, QCLBS_AUTO3STATE};

UINT BitsOf(UINT value)
{
    return value == QCLB_UNCHECKED ? 0 : value == QCLB_CHECKED ? QCLBIS_CHECKED : QCLBIS_INDETERMINATE;
}

LRESULT ValueOf(UINT bits)
{
    return bits == 0 ? QCLB_UNCHECKED : bits == QCLBIS_CHECKED ? QCLB_CHECKED : QCLB_INDETERMINATE;
}

} // namespace

// The bits of an item that does not exist are -1.
LRESULT CheckListBox::Change(int item, std::optional<UINT> wanted) const
{
    const LRESULT state = SendMessageA(hwnd, QLBM_GETITEMSTATE, item, QCLBIS_CHECKMASK);
    if (state == -1)
        return -1;
    const UINT bits = state & QCLBIS_CHECKMASK;
    const bool threeStates = ctrl.checkStyle == QCLBS_3STATE || ctrl.checkStyle == QCLBS_AUTO3STATE;
    const UINT next = wanted                                  ? *wanted
                      : bits == 0                             ? QCLBIS_CHECKED
                      : bits == QCLBIS_CHECKED && threeStates ? QCLBIS_INDETERMINATE
                                                              : 0;
    if (next == bits)
        return ValueOf(bits);
    // The parent may change the list while it hears of the check, and while the row repaints, so the row is found
    // again afterwards by its serial: the check goes to the row that the parent was told of, or nowhere.
    const WPARAM serial = SerialOf(item);
    if (!Notify(QCLBNM_CHECKCHANGING, item, next) && (item = FindRow(serial, item)) >= 0) {
        SendMessageA(hwnd, QLBM_SETITEMSTATE, item, MAKELONG(next, QCLBIS_CHECKMASK));
        if ((item = FindRow(serial, item)) >= 0)
            Notify(QCLBNM_CHECKCHANGED, item, next);
    }
    return ValueOf(bits);
}

// A list box of another module that gives no serials has its rows taken by their indexes.
WPARAM CheckListBox::SerialOf(int item) const { return SendMessageA(hwnd, QLBM_P_GETROWSERIAL, item, 0); }

int CheckListBox::FindRow(WPARAM serial, int item) const
{
    if (!ctrl.Alive())
        return -1;
    return serial ? static_cast<int>(SendMessageA(hwnd, QLBM_P_FINDROWSERIAL, serial, item)) : item;
}

// Each row is found by its serial before it is changed, since changing one may change the list.
bool CheckListBox::ChangeEach(std::span<const int> items, std::optional<UINT> value) const
{
    const DebugBlock<WPARAM> serials{ZO_ALLOC_ARRAY(WPARAM, items.size())};
    if (!serials)
        return false;
    std::ranges::transform(items, serials.Get(), [this](int item) { return SerialOf(item); });
    const std::optional<UINT> bits = value ? std::optional{BitsOf(*value)} : std::nullopt;
    for (size_t index = 0; index < items.size(); ++index) {
        if (const int item = FindRow(serials.Get()[index], items[index]); item >= 0)
            Change(item, bits);
    }
    return true;
}

// Returns the parent's answer.
bool CheckListBox::Notify(UINT code, int item, UINT bits) const
{
    const UINT id = GetDlgCtrlID(hwnd);
    QCNotify block{{hwnd, id, code}, QCNF_ID | QCNF_HWND | QCNF_DATA, id, hwnd};
    CellItemA& cell = *QCNotify_Cell(&block);
    cell.mask = QCCIF_STATE;
    cell.nItem = item;
    cell.state = bits;
    cell.stateMask = QCLBIS_CHECKMASK;
    return SendMessageA(GetParent(hwnd), WM_NOTIFY, id, As<LPARAM>(&block));
}

LRESULT CheckListBox::SetCheck(int item, UINT value) const { return Change(item, BitsOf(value)); }

LRESULT CheckListBox::GetCheck(int item) const
{
    const LRESULT state = SendMessageA(hwnd, QLBM_GETITEMSTATE, item, QCLBIS_CHECKMASK);
    return state == -1 ? -1 : ValueOf(state & QCLBIS_CHECKMASK);
}

LRESULT CheckListBox::Toggle(int item) const { return Change(item, std::nullopt); }

// A value to set, or none to toggle.
LRESULT CheckListBox::SetAll(std::optional<UINT> value) const
{
    const int count = SendMessageA(hwnd, LB_GETCOUNT, 0, 0);
    if (count <= 0)
        return count;
    const DebugBlock<int> items{ZO_ALLOC_ARRAY(int, count)};
    if (!items)
        return 0;
    std::iota(items.Get(), items.Get() + count, 0);
    return ChangeEach({items.Get(), static_cast<size_t>(count)}, value) ? count : 0;
}

LRESULT CheckListBox::SetSelected(std::optional<UINT> value) const
{
    const int count = SendMessageA(hwnd, QCCM_GETSELECTEDCOUNT, 0, 0);
    if (count <= 0)
        return 0;
    if (!(GetWindowLongA(hwnd, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) {
        const int item = SendMessageA(hwnd, LB_GETCURSEL, 0, 0);
        return item == LB_ERR || ChangeEach({&item, 1}, value) ? count : 0;
    }
    const DebugBlock<int> items{ZO_ALLOC_ARRAY(int, count)};
    if (!items)
        return 0;
    const int read = std::clamp<int>(SendMessageA(hwnd, LB_GETSELITEMS, count, As<LPARAM>(items.Get())), 0, count);
    return ChangeEach({items.Get(), static_cast<size_t>(read)}, value) ? count : 0;
}

// The caller's array must have room for every item that is not unchecked.
LRESULT CheckListBox::CountChecked(DWORD* indexes) const
{
    const int count = SendMessageA(hwnd, LB_GETCOUNT, 0, 0);
    int checked = 0;
    for (int item = 0; item < count; ++item) {
        if (!(SendMessageA(hwnd, QLBM_GETITEMSTATE, item, QCLBIS_CHECKMASK) & QCLBIS_CHECKMASK))
            continue;
        if (indexes)
            indexes[checked] = item;
        ++checked;
    }
    return checked;
}

LRESULT CheckListBox::SetCheckStyle(UINT style) const
{
    const DWORD previous = ctrl.checkStyle;
    if (std::ranges::count(kStyleChanges, style & kStyleBits))
        ctrl.checkStyle = style & kStyleBits;
    return previous;
}

LRESULT CheckListBox::EnableChecks(bool enable) const
{
    const bool previous = ChecksWork();
    if (previous == enable)
        return previous;
    ctrl.flags =
        enable ? ctrl.flags | CheckListBoxCtrl::kChecksEnabled : ctrl.flags & ~CheckListBoxCtrl::kChecksEnabled;

    const HWND inner = GetWindow(hwnd, GW_CHILD);
    if (GetWindowLongA(hwnd, GWL_STYLE) & LBS_MULTICOLUMN) {
        InvalidateRect(inner, nullptr, TRUE);
        return previous;
    }
    RECT top{}, bottom{};
    SendMessageA(hwnd, QCCM_GETIMAGERECT, SendMessageA(hwnd, LB_GETTOPINDEX, 0, 0), As<LPARAM>(&top));
    SendMessageA(hwnd, QCCM_GETIMAGERECT, ListBox_GetBottomIndex(hwnd), As<LPARAM>(&bottom));
    const RECT column{top.left, top.top, top.right, std::max(top.bottom, bottom.bottom)};
    InvalidateRect(inner, &column, TRUE);
    return previous;
}
