// A file shown through a read-only view of all of it, which the control owns. A file of 4 GB or more cannot be shown:
// its size is asked before anything is mapped, since a view of all of it would not fit in the address space.
#include "hex_view.h"

#include <brenvik/file_view.h>
#include <incpriv/chars.h>

#include <optional>

namespace {

// The open's error when the file cannot be opened as the view is.
template <class Char>
std::optional<DWORD> Size(const Char* path, DWORD& high)
{
    const FileHandle file{
        ZO_AW(Char, CreateFile)(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
    if (!file)
        return std::nullopt;
    const DWORD low = GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return std::nullopt;
    return low;
}

} // namespace

template <class Char>
LRESULT HexView::LoadFile(const Char* path)
{
    DWORD high = 0;
    if (!Size(path, high))
        return GetLastError();
    if (high)
        return MEM_E_INVALID_SIZE;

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
