#include "default_class.h"

#include <brenvik/diagnostics.h>
#include <incpriv/qstring.h>

#include <algorithm>

namespace {

constexpr int kMaxLength = 200;
WCHAR defaultName[kMaxLength + 1];

template <class Char>
BOOL SetDefault(const Char* name, HINSTANCE module)
{
    if (ZO_AW_TYPE(Char, WNDCLASS) info; !ZO_AW(Char, GetClassInfo)(module, name, &info)) {
        ZO_AW(Char, Trace_Printf)(ZO_TEXT(Char, "Unable to get class info on class \"%s\"!\n"), name);
        return FALSE;
    }
    const LPCWSTR wideName = qs::Convert<WCHAR>(name);
    if (wideName)
        rt::CopyTruncated(defaultName, wideName, kMaxLength + 1);
    return wideName != nullptr;
}

template <class Char>
int GetDefault(int size, Char* buffer)
{
    const Char* name = defaultName[0] ? qs::Convert<Char>(defaultName) : nullptr;
    if (!name)
        name = ZO_TEXT(Char, "");
    if (!buffer)
        return rt::Length(name);

    size = std::max(size, 0);
    rt::CopyPadded(buffer, name, size);
    return rt::Length(name, size);
}

} // namespace

BOOL ButtonBox_SetDefaultClassNameA(LPCSTR name, HINSTANCE module) { return SetDefault(name, module); }
BOOL ButtonBox_SetDefaultClassNameW(LPCWSTR name, HINSTANCE module) { return SetDefault(name, module); }
int ButtonBox_GetDefaultClassNameA(int size, LPSTR buffer) { return GetDefault(size, buffer); }
int ButtonBox_GetDefaultClassNameW(int size, LPWSTR buffer) { return GetDefault(size, buffer); }
