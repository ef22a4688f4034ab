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

// The classes that the system registers for every process. Wine refuses a global class of one of these names as one
// that exists, and would then let the module unregister the system's class.
constexpr const char* kSystemClasses[] = {"Button",  "ComboBox",  "ComboLBox", "DDEMLEvent", "Edit",
                                          "ListBox", "MDIClient", "Message",   "ScrollBar",  "Static",
                                          "#32768",  "#32769",    "#32770",    "#32771",     "#32772"};

template <class Char>
bool IsSystemClass(const Char* name)
{
    if (IS_INTRESOURCE(name))
        return false;
    for (const char* system : kSystemClasses) {
        int i = 0;
        while (system[i] && rt::ToLower(name[i]) == rt::ToLower(static_cast<Char>(system[i])))
            ++i;
        if (!system[i] && !name[i])
            return true;
    }
    return false;
}

// Only a class of the module itself stands in the way of a new one: RegisterClass lets a module's own class hide a
// system or global class of the same name, which stays as it was for every other module. So the registration is tried
// first, and only a class that the module registered is taken away for it; UnregisterClass given the module removes no
// other module's class.
template <class Char>
int Register(ClassDescription<Char> wanted)
{
    if (!ApplyRecord(wanted.hInstance, wanted.lpfnWndProc))
        return kFailed;

    const auto trace = ZO_AW(Char, Trace_Printf);
    const NameOrNumber name{wanted.lpszClassName};
    ClassDescription<Char> existing;
    const bool found = ZO_AW(Char, GetClassInfo)(wanted.hInstance, wanted.lpszClassName, &existing);
    if (found && existing.lpfnWndProc == wanted.lpfnWndProc)
        return kAlreadyRegistered;

    SetLastError(ERROR_SUCCESS);
    ATOM atom = ZO_AW(Char, RegisterClass)(&wanted);
    const bool systemsInTheWay = (wanted.style & CS_GLOBALCLASS) && IsSystemClass(wanted.lpszClassName);
    if (!atom && found && GetLastError() == ERROR_CLASS_ALREADY_EXISTS && !systemsInTheWay) {
        if (!ZO_AW(Char, UnregisterClass)(wanted.lpszClassName, wanted.hInstance)) {
            trace(ZO_TEXT(Char, "Re-registration of window class %s was not effected! Original unchanged.\n"),
                  name.Text());
            return kFailed;
        }
        trace(ZO_TEXT(Char, "Re-registering window class %s\n"), name.Text());
        SetLastError(ERROR_SUCCESS);
        atom = ZO_AW(Char, RegisterClass)(&wanted);
    }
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
