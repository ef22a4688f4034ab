#include "late_bound.h"

namespace {

constinit LateBoundModule version{"VERSION.DLL"};

} // namespace

ZO_LATE_BOUND(version, BOOL, FALSE, VerQueryValueA, (LPCVOID block, LPCSTR path, void** value, UINT* size), block, path,
              value, size)
ZO_LATE_BOUND(version, BOOL, FALSE, VerQueryValueW, (LPCVOID block, LPCWSTR path, void** value, UINT* size), block,
              path, value, size)

ZO_LATE_BOUND(version, BOOL, FALSE, GetFileVersionInfoA, (LPCSTR file, DWORD handle, DWORD size, void* block), file,
              handle, size, block)
ZO_LATE_BOUND(version, BOOL, FALSE, GetFileVersionInfoW, (LPCWSTR file, DWORD handle, DWORD size, void* block), file,
              handle, size, block)

ZO_LATE_BOUND(version, DWORD, 0, GetFileVersionInfoSizeA, (LPCSTR file, DWORD* handle), file, handle)
ZO_LATE_BOUND(version, DWORD, 0, GetFileVersionInfoSizeW, (LPCWSTR file, DWORD* handle), file, handle)
