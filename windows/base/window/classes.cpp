#define ZO_UNIT "QWWndCls"
#include <galdry/window_class.h>

#include <incpriv/assertion.h>
#include <incpriv/trace.h>
#include <windows/base/name_or_number.h>

namespace {

constexpr int kFailed = -1;
constexpr int kRefused = 0;
constexpr int kAlreadyRegistered = 1;

template <class Char>
using ClassDescription = ZO_AW_TYPE(Char, WNDCLASS);

// Takes the module and the procedure from a record, when that is what the caller passed.
bool ApplyRecord(HINSTANCE& module, WNDPROC& procedure)
{
    WindowClassRecord* record = WindowClass_ValidateRecord(module);
    if (!record)
        return true;
    module = record->module;
    record->requested = procedure;
    procedure = record->replacement;
    return procedure;
}

template <class Char>
int Register(ClassDescription<Char> wanted)
{
    if (!ApplyRecord(wanted.hInstance, wanted.lpfnWndProc))
        return kFailed;

    const auto trace = ZO_AW(Char, Trace_Printf);
    const NameOrNumber name{wanted.lpszClassName};
    if (ClassDescription<Char> existing; ZO_AW(Char, GetClassInfo)(wanted.hInstance, wanted.lpszClassName, &existing)) {
        if (existing.lpfnWndProc == wanted.lpfnWndProc)
            return kAlreadyRegistered;
        if (!ZO_AW(Char, UnregisterClass)(wanted.lpszClassName, nullptr)) {
            trace(ZO_TEXT(Char, "Re-registration of window class %s was not effected! Original unchanged.\n"),
                  name.Text());
            return kFailed;
        }
        trace(ZO_TEXT(Char, "Re-registering window class %s\n"), name.Text());
    }

    SetLastError(ERROR_SUCCESS);
    const ATOM atom = ZO_AW(Char, RegisterClass)(&wanted);
    if (!atom) {
        const DWORD error = GetLastError();
        trace(ZO_TEXT(Char, "%s window class could not be registered! GetLastError returns %08X:\n"), name.Text(),
              error);
        Trace_Win32Error(error);
        return kRefused;
    }
    trace(ZO_TEXT(Char, "%s window class registered!\n"), name.Text());
    return atom;
}

template <class Char>
int RegisterOnBase(ClassDescription<Char> wanted, const Char* baseName, WNDPROC* baseProcedure)
{
    ClassDescription<Char> base;
    if (!ZO_AW(Char, GetClassInfo)(nullptr, baseName, &base)) {
        const auto trace = ZO_AW(Char, Trace_Printf);
        trace(ZO_TEXT(Char, "Could not get the class info on \"%s\". This indicates a very serious error!\n"),
              NameOrNumber{baseName}.Text());
        ZO_FAIL("0");
        return kRefused;
    }
    if (baseProcedure)
        *baseProcedure = base.lpfnWndProc;
    wanted.cbClsExtra = base.cbClsExtra;
    wanted.cbWndExtra = base.cbWndExtra;
    return Register<Char>(wanted);
}

} // namespace

int WINAPI WindowClass_Initialise() { return 0; }
void WINAPI WindowClass_Uninitialise() {}

WindowClassRecord* WINAPI WindowClass_ValidateRecord(void* candidate)
{
    auto* record = static_cast<WindowClassRecord*>(candidate);
    const bool valid = record && !IsBadReadPtr(record, sizeof *record) && record->self == record &&
                       record->signature == WINDOWCLASS_RECORD_SIGNATURE && !IsBadWritePtr(record, sizeof *record);
    return valid ? record : nullptr;
}

HINSTANCE WINAPI WindowClass_GetInstance(HINSTANCE moduleOrRecord)
{
    const WindowClassRecord* record = WindowClass_ValidateRecord(moduleOrRecord);
    return record ? record->module : moduleOrRecord;
}

int WINAPI RegisterWindowClassA(UINT style, WNDPROC procedure, int classExtra, int windowExtra,
                                HINSTANCE moduleOrRecord, HICON icon, HCURSOR cursor, HBRUSH background,
                                LPCSTR menuName, LPCSTR className)
{
    return Register<char>(
        {style, procedure, classExtra, windowExtra, moduleOrRecord, icon, cursor, background, menuName, className});
}

int WINAPI RegisterWindowClassW(UINT style, WNDPROC procedure, int classExtra, int windowExtra,
                                HINSTANCE moduleOrRecord, HICON icon, HCURSOR cursor, HBRUSH background,
                                LPCWSTR menuName, LPCWSTR className)
{
    return Register<WCHAR>(
        {style, procedure, classExtra, windowExtra, moduleOrRecord, icon, cursor, background, menuName, className});
}

int WINAPI RegisterSuperClassA(UINT style, WNDPROC procedure, HINSTANCE moduleOrRecord, HICON icon, HCURSOR cursor,
                               HBRUSH background, LPCSTR menuName, LPCSTR className, LPCSTR baseClassName,
                               WNDPROC* baseProcedure)
{
    return RegisterOnBase({style, procedure, 0, 0, moduleOrRecord, icon, cursor, background, menuName, className},
                          baseClassName, baseProcedure);
}

int WINAPI RegisterSuperClassW(UINT style, WNDPROC procedure, HINSTANCE moduleOrRecord, HICON icon, HCURSOR cursor,
                               HBRUSH background, LPCWSTR menuName, LPCWSTR className, LPCWSTR baseClassName,
                               WNDPROC* baseProcedure)
{
    return RegisterOnBase({style, procedure, 0, 0, moduleOrRecord, icon, cursor, background, menuName, className},
                          baseClassName, baseProcedure);
}
