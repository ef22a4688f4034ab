#define ZO_UNIT "QWWndCls"
#include <galdry/window_class.h>

#include <incpriv/assertion.h>
#include <incpriv/owner.h>
#include <incpriv/trace.h>
#include <incpriv/window.h>
#include <windows/base/name_or_number.h>

#include <atomic>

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

using Hook = Owner<HHOOK, UnhookWindowsHookEx>;

// Stands for the probe in the creation parameters, so that its hook knows the window for its own.
const char kProbeMark = 0;

// Gives the probe's window the default procedure before it gets a message, so that the class's own procedure never
// learns of it.
LRESULT CALLBACK SilenceProbe(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && As<const CBT_CREATEWNDA*>(lParam)->lpcs->lpCreateParams == &kProbeMark) {
        const HWND window = As<HWND>(wParam);
        if (IsWindowUnicode(window))
            SetWindowLongPtrW(window, GWLP_WNDPROC, As<LONG_PTR>(&DefWindowProcW));
        else
            SetWindowLongPtrA(window, GWLP_WNDPROC, As<LONG_PTR>(&DefWindowProcA));
        return 0;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The module whose image holds the code at the address, or NULL when none does.
HMODULE ImageOf(WNDPROC code)
{
    HMODULE image = nullptr;
    constexpr DWORD kLookUp = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    return GetModuleHandleExA(kLookUp, As<LPCSTR>(code), &image) ? image : nullptr;
}

// The atoms of the global classes that a registration here has answered, one bit each, so that such a class is known
// for the module's own whatever its procedure. Two global classes of a name never live at once, and atoms of class
// names lie from MAXINTATOM up.
constexpr int kAtomBits = 32;
std::atomic<DWORD> registeredAtoms[(0x10000 - MAXINTATOM) / kAtomBits];

std::atomic<DWORD>* AtomWord(ATOM atom, DWORD& bit)
{
    if (atom < MAXINTATOM)
        return nullptr;
    bit = DWORD{1} << ((atom - MAXINTATOM) % kAtomBits);
    return &registeredAtoms[(atom - MAXINTATOM) / kAtomBits];
}

void NoteRegistered(ATOM atom)
{
    DWORD bit;
    if (std::atomic<DWORD>* word = AtomWord(atom, bit))
        word->fetch_or(bit);
}

bool WasRegisteredHere(ATOM atom)
{
    DWORD bit;
    const std::atomic<DWORD>* word = AtomWord(atom, bit);
    return word && (word->load() & bit);
}

// Whether the class of the name that the module's windows get is one that the module registered. GetClassInfo cannot
// tell, as it reports the module it is given, and UnregisterClass given the module may remove another module's global
// or system class of the name; the class of a window made for the module names the module that registered it. Wine
// gives a class that a library registers without naming its module to the program, so a global class whose procedure
// lies in another module's image is taken for that module's, unless it was registered here. The window is a
// message-only one that lives only for the question.
template <class Char>
bool IsModulesOwnClass(HINSTANCE module, const Char* name)
{
    const Hook hook{SetWindowsHookExA(WH_CBT, SilenceProbe, nullptr, GetCurrentThreadId())};
    if (!hook)
        return false;
    const OwnedWindow probe{ZO_AW(Char, CreateWindowEx)(0, name, nullptr, WS_CHILD, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                                        module, const_cast<char*>(&kProbeMark))};
    if (!probe)
        return false;
    if (!module)
        module = GetModuleHandleA(nullptr);
    if (As<HINSTANCE>(GetClassLongPtrA(probe, GCLP_HMODULE)) != module)
        return false;
    if (!(GetClassLongPtrA(probe, GCL_STYLE) & CS_GLOBALCLASS) ||
        WasRegisteredHere(static_cast<ATOM>(GetClassWord(probe, GCW_ATOM))))
        return true;
    const auto classLong = IsWindowUnicode(probe) ? GetClassLongPtrW : GetClassLongPtrA;
    const HMODULE image = ImageOf(As<WNDPROC>(classLong(probe, GCLP_WNDPROC)));
    return !image || image == module;
}

// Only a class of the module itself stands in the way of a new one: RegisterClass lets a module's own class hide a
// system or global class of the same name, which stays as it was for every other module. So the registration is tried
// first, and only a class that the module registered is taken away for it. A name that another module's class holds is
// refused as RegisterClass refuses it.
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
    if (!atom && found && GetLastError() == ERROR_CLASS_ALREADY_EXISTS &&
        IsModulesOwnClass(wanted.hInstance, wanted.lpszClassName)) {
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
    if (wanted.style & CS_GLOBALCLASS)
        NoteRegistered(atom);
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
