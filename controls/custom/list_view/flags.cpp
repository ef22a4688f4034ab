// The flags word, the image lists and the callback mask.
#define ZO_UNIT "ListView"

#include "list_view.h"

#include <galdry/controls.h>
#include <galdry/list_view.h>

namespace {

// The flags that change one by one.
constexpr UINT kSingleFlags = QLVF_EDITONF2 | QLVF_CANCELONESCAPE | QLVF_CLOSEONKILLFOCUS | QLVF_HANDLERETURN |
                              QLVF_COMMITONCLOSE | QLVF_HEADERSORT | QLVF_SORTBYVALUE | QLVF_SORTMIXEDBYTEXT |
                              QLVF_IGNORECASE | QLVF_DIRECTORY | QLVF_BLENDIMAGES | QLVF_SORTMARKS | QLVF_HOTTRACK |
                              QLVF_UNMARKONCHANGE;

// The fields of several bits, which change only as a whole.
constexpr UINT kFields[] = {QLVF_EDITCELLSTYLE, QLVF_MOVEONRETURN, QLVF_FOCUSSTYLE};

constexpr UINT kCallbackMaskBits = 0xFF0F;

void Take(UINT& flags, UINT bits, UINT values) { flags = (flags & ~bits) | (values & bits); }

} // namespace

UINT ListViewCtrl::ViewKindOf(DWORD style) const
{
    const UINT kind = style & kViewMask;
    return kind == LVS_REPORT && Flag(QLVF_EXTENDEDREPORT) ? kExtendedReport : kind;
}

HIMAGELIST ListViewCtrl::ItemImages() const
{
    const bool icons = (GetStyle(hwndChild) & LVS_TYPEMASK) == LVS_ICON;
    return As<HIMAGELIST>(SendToChild(LVM_GETIMAGELIST, icons ? LVSIL_NORMAL : LVSIL_SMALL));
}

// A field of several bits changes only when the mask covers all of it; asking for the value-sorting of mixed types
// also asks for sorting by value.
LRESULT ListViewCtrl::SetFlags(UINT mask, UINT values)
{
    if (!mask)
        mask = ~0u;
    const UINT old = flags & mask;
    if (old == values)
        return old;

    const UINT kindBefore = ViewKind();
    const UINT before = flags;
    UINT next = flags;
    Take(next, mask & kSingleFlags, values);
    for (const UINT field : kFields) {
        if ((mask & field) == field)
            Take(next, field, values);
    }
    if ((mask & QLVF_SORTMIXEDBYTEXT) && !(mask & QLVF_SORTBYVALUE) && (values & QLVF_SORTBYVALUE))
        next |= QLVF_SORTBYVALUE;
    Take(next, mask & (QLVF_EXTENDEDREPORT | QLVF_HIDEITEMIMAGES | QLVF_HIDESTATEIMAGES), values);
    flags = next;

    if ((before & QLVF_EDITCELLSTYLE) != (next & QLVF_EDITCELLSTYLE) && EditCellStyle() == QLVECS_NOEDITCELL &&
        SendToChild(LVM_GETEDITCONTROL))
        EndEdit();

    // The edit's end, and the rows measured anew for another drawing, reach the parent.
    if (Alive() && ((before ^ next) & QLVF_EXTENDEDREPORT)) {
        if (kindBefore == LVS_REPORT)
            SetChildStyle(styleChild | LVS_OWNERDRAWFIXED);
        else if (kindBefore == kExtendedReport)
            SetChildStyle(styleChild & ~LVS_OWNERDRAWFIXED);
    }
    if (!Alive())
        return old;

    const struct {
        UINT bit;
        int kind;
        HIMAGELIST list;
    } lists[] = {{QLVF_HIDEITEMIMAGES, LVSIL_NORMAL, hilNormal},
                 {QLVF_HIDEITEMIMAGES, LVSIL_SMALL, hilSmall},
                 {QLVF_HIDESTATEIMAGES, LVSIL_STATE, hilState}};
    for (const auto& [bit, kind, list] : lists) {
        if (!((before ^ next) & bit))
            continue;
        const bool hidden = next & bit;
        const auto held = As<HIMAGELIST>(SendToChild(LVM_GETIMAGELIST, kind));
        ZO_ASSERT(hidden ? held == list : !held, hidden ? "hil == list" : "hil == NULL");
        SendToChild(LVM_SETIMAGELIST, kind, As<LPARAM>(hidden ? nullptr : list));
    }
    return old;
}

LRESULT ListViewCtrl::SetImageList(int kind, HIMAGELIST list)
{
    HIMAGELIST* const stored[] = {&hilNormal, &hilSmall, &hilState};
    if (kind == QLVSIL_COLUMN)
        return As<LRESULT>(std::exchange(hilColumn, list));
    if (kind < LVSIL_NORMAL || kind > LVSIL_STATE)
        return 0;
    const HIMAGELIST previous = std::exchange(*stored[kind], list);
    if (!Flag(kind == LVSIL_STATE ? QLVF_HIDESTATEIMAGES : QLVF_HIDEITEMIMAGES))
        SendToChild(LVM_SETIMAGELIST, kind, As<LPARAM>(list));
    return As<LRESULT>(previous);
}

LRESULT ListViewCtrl::GetImageList(int kind) const
{
    switch (kind) {
    case LVSIL_NORMAL: return As<LRESULT>(hilNormal);
    case LVSIL_SMALL: return As<LRESULT>(hilSmall);
    case LVSIL_STATE: return As<LRESULT>(hilState);
    case QLVSIL_COLUMN: return As<LRESULT>(hilColumn);
    default: ZO_FAIL("0"); return As<LRESULT>(hilSmall);
    }
}

LRESULT ListViewCtrl::SetCallbackMask(UINT mask)
{
    const LRESULT accepted = SendToChild(LVM_SETCALLBACKMASK, mask);
    if (accepted)
        nCallbackMask = (nCallbackMask & ~kCallbackMaskBits) | (mask & kCallbackMaskBits);
    return accepted;
}

// The child keeps every bit that it was given, the control only those that it knows.
LRESULT ListViewCtrl::GetCallbackMask() const
{
    const UINT childMask = SendToChild(LVM_GETCALLBACKMASK) & kCallbackMaskBits;
    ZO_ASSERT((nCallbackMask & kCallbackMaskBits) == childMask,
              "(pCtrl->nCallbackMask & _ListView_CallbackMaskMask) == childMask");
    return nCallbackMask;
}

LRESULT ListViewCtrl::SetFocusStyle(UINT style)
{
    const UINT old = FocusStyle();
    flags = (flags & ~QLVF_FOCUSSTYLE) | (style << kFocusStyleShift);
    return old;
}

// The brush of the focus colour is made again, for a new colour, when it is next used.
LRESULT ListViewCtrl::SetFocusColour(COLORREF colour)
{
    ColourHolder_SetColour(hColours, kFocusSlot, colour);
    return FocusColour();
}

// From now on the control draws every header item. The parent may draw some, and destroy the control meanwhile.
void ListViewCtrl::HookHeader()
{
    if (!hwndHeader && hwndChild)
        hwndHeader = ListView_GetHeaderCtrl(hwndChild);
    if (!hwndHeader)
        return;
    const int count = Header_GetItemCount(hwndHeader);
    for (int item = 0; item < count; ++item) {
        const int format = Header_GetFmt(hwndHeader, item);
        if (format >= 0 && !(format & HDF_OWNERDRAW))
            Header_SetFmt(hwndHeader, item, format | HDF_OWNERDRAW);
    }
    InvalidateAndUpdate(hwndHeader);
}
