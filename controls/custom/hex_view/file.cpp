// A file shown through a read-only view of all of it, which the control owns.
#include "hex_view.h"

#include <brenvik/file_view.h>
#include <incpriv/chars.h>

template <class Char>
LRESULT HexView::LoadFile(const Char* path)
{
    DWORD high = 0;
    DWORD low = 0;
    MappedView view{ZO_AW(Char, OpenFileAndMapView)(path, FILE_MAP_READ, 0, 0, 0, 0, 0, &high, &low, nullptr)};
    if (!view)
        return GetLastError();
    if (high)
        return MEM_E_INVALID_SIZE;
    SetData({QHVDF_OWNED | QHVDF_VIEW, view.Release(), low, 0});
    return 0;
}

template LRESULT HexView::LoadFile(const char* path);
template LRESULT HexView::LoadFile(const wchar_t* path);
