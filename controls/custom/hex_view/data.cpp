// The block shown, and how it is released when the control owns it.
#include "hex_view.h"

namespace {

void ReleaseBlock(const HexViewData& block)
{
    switch (block.flags & QHVDF_KINDMASK) {
    case QHVDF_GLOBAL: GlobalFree(block.pv); break;
    case QHVDF_HANDLE: CloseHandle(block.pv); break;
    case QHVDF_VIEW: UnmapViewOfFile(block.pv); break;
    case QHVDF_TASKMEM: CoTaskMemFree(block.pv); break;
    default: break;
    }
}

} // namespace

// A block that the control owns already is not released when it is given again. A copy of a block without an address
// is no data.
bool HexView::SetData(const HexViewData& description)
{
    HexViewData taken = description;
    if ((description.flags & QHVDF_COPY) && !description.pv) {
        taken = {};
    } else if (description.flags & QHVDF_COPY) {
        GlobalBlock copy{GlobalAlloc(GMEM_FIXED, description.cb)};
        if (!copy) {
            Trace_PrintfA("Failed to allocate memory to copy block of size %u for HexView control", description.cb);
            return false;
        }
        if (description.cb)
            Mem_Copy(copy, description.pv, description.cb);
        taken = {QHVDF_OWNED | QHVDF_GLOBAL, copy.Release(), description.cb, 0};
    }
    if (taken.pv != data.pv)
        ReleaseData();
    data = taken;
    Layout();
    return true;
}

void HexView::ReleaseData()
{
    if (data.flags & QHVDF_OWNED)
        ReleaseBlock(data);
    data = {};
}
