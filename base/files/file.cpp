// The file library's life, and its plain functions on attributes.
#include <brenvik/diagnostics.h>
#include <brenvik/file.h>
#include <incpriv/chars.h>

namespace {

template <class Char>
BOOL GetAttributes(const Char* path, DWORD* attributes)
{
    *attributes = ZO_AW(Char, GetFileAttributes)(path);
    return *attributes != INVALID_FILE_ATTRIBUTES;
}

template <class Char>
BOOL TestAttributes(const Char* path, DWORD required, DWORD excluded)
{
    DWORD attributes;
    return GetAttributes(path, &attributes) && (attributes & required) == required && !(attributes & excluded);
}

} // namespace

int WINAPI File_Initialise() { return 0; }
void WINAPI File_Uninitialise() {}

BOOL WINAPI File_MatchAttributes(DWORD attributes, DWORD filter)
{
    constexpr DWORD kProtection = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    return (attributes & filter & (kProtection | FILE_ATTRIBUTE_ARCHIVE)) ||
           !(filter & (kProtection | FILE_ATTRIBUTE_TEMPORARY));
}

BOOL WINAPI File_SetAttributesA(LPCSTR path, DWORD attributes) { return SetFileAttributesA(path, attributes); }
BOOL WINAPI File_SetAttributesW(LPCWSTR path, DWORD attributes) { return SetFileAttributesW(path, attributes); }

BOOL WINAPI File_GetAttributesA(LPCSTR path, DWORD* attributes) { return GetAttributes(path, attributes); }
BOOL WINAPI File_GetAttributesW(LPCWSTR path, DWORD* attributes) { return GetAttributes(path, attributes); }

BOOL WINAPI File_TestAttributesA(LPCSTR path, DWORD required, DWORD excluded)
{
    return TestAttributes(path, required, excluded);
}

BOOL WINAPI File_TestAttributesW(LPCWSTR path, DWORD required, DWORD excluded)
{
    return TestAttributes(path, required, excluded);
}

DWORD WINAPI File_MoveA(LPCSTR, LPCSTR, DWORD)
{
    Trace_PrintfA("File_MoveA is not yet implemented!\n");
    return FILE_MOVE_NOT_IMPLEMENTED;
}

DWORD WINAPI File_MoveW(LPCWSTR, LPCWSTR, DWORD)
{
    Trace_PrintfW(L"File_MoveW is not yet implemented!\n");
    return FILE_MOVE_NOT_IMPLEMENTED;
}
