// What the check list box answers itself, and what it changes in the items that it hands on to the list box.
#include "check_list_box.h"

#include <lumret/cell.h>
#include <lumret/image_holder.h>

#include <commctrl.h>

namespace {

constexpr int kCheckImages = 3;

} // namespace

LRESULT CheckListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case QCLBM_SETCHECKSTYLE: return SetCheckStyle(wParam);
    case QCLBM_GETCHECKSTYLE: return ctrl.checkStyle;
    case QCLBM_ENABLECHECKS: return EnableChecks(wParam);
    case QCLBM_SETCHECK: return SetCheck(wParam, lParam);
    case QCLBM_GETCHECK: return GetCheck(wParam);
    case QCLBM_TOGGLE: return Toggle(wParam);
    case QCLBM_CHECKALL: return SetAll(wParam);
    case QCLBM_TOGGLEALL: return SetAll(std::nullopt);
    case QCLBM_CHECKSELECTED: return SetSelected(wParam);
    case QCLBM_TOGGLESELECTED: return SetSelected(std::nullopt);
    case QCLBM_GETCHECKCOUNT: return CountChecked(nullptr);
    case QCLBM_GETCHECKEDITEMS: return CountChecked(As<DWORD*>(lParam));

    case QCCM_P_MODIFYMENUPRIV: return OnModifyMenu(wParam, As<QCNotify*>(lParam));
    case QCCM_SETIMAGELIST: return SetImageList(wParam, As<HIMAGELIST>(lParam));
    case QCCM_GETIMAGELIST:
        return As<LRESULT>(PseudoOfChecks(As<HIMAGELIST>(CallListBox(hwnd, message, wParam, lParam))));
    case QLBM_INSERTITEM:
    case QLBM_SETITEM: return ForwardItem(message, wParam, As<const void*>(lParam));
    case QLBM_GETITEM: return GetItem(wParam, lParam);
    case QLBM_SETITEMIMAGE:
    case QLBM_GETITEMIMAGE: return QCCIV_NO_IMAGE; // the image is the check mark

    case WM_NOTIFY: return OnNotify(wParam, *As<NMHDR*>(lParam));
    case WM_COMMAND: return OnCommand(wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_CHAR: return OnChar(wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return OnButtonDown(message, wParam, lParam);
    default: return CallListBox(hwnd, message, wParam, lParam);
    }
}

// A stock list is named by its pseudo handle, which the list box's answer is given back as.
LRESULT CheckListBox::SetImageList(WPARAM wParam, HIMAGELIST list) const
{
    if (const HIMAGELIST stock = StockChecks(list)) {
        list = stock;
        wParam = As<WPARAM>(IHI_CURRENT);
    }
    if (ImageList_GetImageCount(list) < kCheckImages)
        return As<LRESULT>(list);
    const auto previous = As<HIMAGELIST>(CallListBox(hwnd, QCCM_SETIMAGELIST, wParam, As<LPARAM>(list)));
    return As<LRESULT>(PseudoOfChecks(previous));
}

// Every item asks for its image, which is drawn from its check.
LRESULT CheckListBox::ForwardItem(UINT message, WPARAM wParam, const void* cell) const
{
    if (!cell)
        return -1;
    CellItemA copy = *static_cast<const CellItemA*>(cell);
    copy.mask |= QCCIF_IMAGE;
    copy.image = QCCIV_CALLBACK_IMAGE;
    return CallListBox(hwnd, message, wParam, As<LPARAM>(&copy));
}

LRESULT CheckListBox::GetItem(WPARAM wParam, LPARAM lParam) const
{
    const LRESULT result = CallListBox(hwnd, QLBM_GETITEM, wParam, lParam);
    if (auto* cell = As<CellItemA*>(lParam); cell && (cell->mask & QCCIF_IMAGE))
        cell->image = QCCIV_NO_IMAGE;
    return result;
}
