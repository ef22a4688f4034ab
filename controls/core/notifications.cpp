// What controls tell their parents and ask of them.
#include <incpriv/assertion.h>
#include <incpriv/cast.h>
#include <incpriv/gdi.h>
#include <lumret/controls.h>

LRESULT WINAPI NotifyParentA(HWND control, HWND target, UINT id, QCNotify* block, UINT code)
{
    ZO_ASSERT(IsWindow(control), "IsWindow(hwndCtrl)");
    if (!id)
        id = GetDlgCtrlID(control);

    // The header is overwritten, but the flags are added to, so bits that the caller has set stay.
    block->hdr = {control, id, code};
    block->flags |= QCNF_ID | QCNF_HWND | QCNF_DATA;
    block->id = id;
    block->hwndCtrl = control;
    return SendMessageA(target ? target : GetParent(control), WM_NOTIFY, id, As<LPARAM>(block));
}

LRESULT WINAPI NotifyParentW(HWND control, HWND target, UINT id, QCNotify* block, UINT code)
{
    return NotifyParentA(control, target, id, block, code);
}

// The parent sets its colours on a scratch DC, from which they are read back, so the caller's DC
// keeps its own. If the parent answers zero, both results are CLR_INVALID.
void WINAPI GetParentCtlColours(HWND control, HDC dc, UINT message, COLORREF* text, COLORREF* background)
{
    const MemoryDc scratch{dc};
    ZO_ASSERT(IsWindow(control), "IsWindow(hwndCtrl)");

    const bool answered =
        scratch && SendMessageA(GetParent(control), message, As<WPARAM>(scratch.Get()), As<LPARAM>(control));
    if (text)
        *text = answered ? GetTextColor(scratch) : CLR_INVALID;
    if (background)
        *background = answered ? GetBkColor(scratch) : CLR_INVALID;
}
