#define ZO_UNIT "QWCtlFns"
#include <galdry/controls.h>

#include "messages.h"

#include <incpriv/assertion.h>

#include <commctrl.h>

namespace {

int ReadMember(HWND header, int index, UINT mask, int HDITEMA::*member, int failure)
{
    HDITEMA item{};
    item.mask = mask;
    return Ask(header, HDM_GETITEMA, index, &item) ? item.*member : failure;
}

int WidthOf(HWND header, int index) { return ReadMember(header, index, HDI_WIDTH, &HDITEMA::cxy, 0); }

} // namespace

int WINAPI Header_GetFmt(HWND header, int index) { return ReadMember(header, index, HDI_FORMAT, &HDITEMA::fmt, -1); }

int WINAPI Header_SetFmt(HWND header, int index, int format)
{
    const int old = Header_GetFmt(header, index);
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    item.fmt = format;
    if (old != -1)
        ZO_ASSERT(Ask(header, HDM_SETITEMA, index, &item), "Header_SetItem(hwnd, index, &item)");
    return old;
}

BOOL WINAPI Header_CalcItemRect(HWND header, int index, RECT* rect)
{
    if (!rect || index < 0 || index >= Ask(header, HDM_GETITEMCOUNT))
        return FALSE;
    *rect = ClientRect(header);
    for (int before = 0; before < index; ++before)
        rect->left += WidthOf(header, before);
    rect->right = rect->left + WidthOf(header, index);
    return TRUE;
}
