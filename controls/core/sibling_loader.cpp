#include "sibling_loader.h"

#include <incpriv/assertion.h>
#include <incpriv/chars.h>
#include <incpriv/trace.h>
#include <lumret/resources.h>

#include <string_view>

namespace {

constexpr std::string_view kVariantLetters = "DdOoRrWw";
constexpr UINT kVariantMask = 0xF;
constexpr int kMostTries = 8;

template <class Char>
BOOL PutVariantLetter(UINT variant, Char* name, int index, int attempt)
{
    const UINT position = (variant & kVariantMask) + 2 * static_cast<UINT>(attempt);
    if (position >= kVariantLetters.size()) {
        Trace_PrintfA("Invalid try parameter (%d) to GetModuleName!\n", attempt);
        return FALSE;
    }

    const char letter = kVariantLetters[position];
    if (letter != 'R' || (name[index] && rt::Find(ZO_TEXT(Char, "DdOoWw"), name[index])))
        name[index] = letter;
    return TRUE;
}

template <class Char>
HMODULE LoadVariant(UINT variant, Char* stem)
{
    Char name[sizeof "????????.dll"];
    rt::Copy(name + MODULE_STEM_LENGTH, ZO_TEXT(Char, ".dll"));

    DWORD error = ERROR_SUCCESS;
    SetLastError(error);
    for (int attempt = 0;; ++attempt) {
        rt::CopyPadded(name, stem, MODULE_STEM_LENGTH);
        if (!PutVariantLetter(variant, name, MODULE_STEM_LENGTH - 1, attempt))
            break;
        ZO_ASSERT(attempt < kMostTries, "iTry<8");
        if (const HMODULE module = ZO_AW(Char, LoadLibrary)(name)) {
            rt::CopyPadded(stem, name, MODULE_STEM_LENGTH);
            return module;
        }
        error = GetLastError();
        Trace_Win32Error(error);
    }
    Trace_Win32Error(error);
    SetLastError(error);
    return nullptr;
}

// False when the fallback had to stand in.
template <class Char>
bool LoadTextOr(UINT id, Char (&text)[MAX_PATH], const Char* fallback)
{
    if (ZO_AW(Char, _QCCLoadString)(id, text, MAX_PATH) > 0)
        return true;
    rt::Copy(text, fallback);
    return false;
}

template <class Char>
BOOL ShowFailure(const Char* className, const Char* prefix)
{
    Char format[MAX_PATH];
    Char caption[MAX_PATH];
    const bool hasFormat =
        LoadTextOr(QCCIDS_LOAD_FAILURE, format, ZO_TEXT(Char, "Failed to load library \"%s?.dll\" for class \"%s\""));
    const bool hasCaption = LoadTextOr(QCCIDS_LOAD_FAILURE_CAPTION, caption,
                                       ZO_TEXT(Char, "Torvale Software - Custom Control Load Failure"));

    Char text[kWsprintfRoom];
    ZO_AW(Char, wsprintf)(text, format, prefix, className);
    ZO_AW(Char, MessageBox)(nullptr, text, caption, MB_ICONHAND);
    return hasFormat && hasCaption;
}

} // namespace

BOOL WINAPI GetModuleNameA(UINT variant, LPSTR name, int index, int attempt)
{
    return PutVariantLetter(variant, name, index, attempt);
}

BOOL WINAPI GetModuleNameW(UINT variant, LPWSTR name, int index, int attempt)
{
    return PutVariantLetter(variant, name, index, attempt);
}

HMODULE WINAPI LoadLibraryTryA(UINT variant, CHAR stem[MODULE_STEM_LENGTH]) { return LoadVariant(variant, stem); }
HMODULE WINAPI LoadLibraryTryW(UINT variant, WCHAR stem[MODULE_STEM_LENGTH]) { return LoadVariant(variant, stem); }

BOOL ShowLoadFailureA(LPCSTR className, LPCSTR prefix, DWORD) { return ShowFailure(className, prefix); }
BOOL ShowLoadFailureW(LPCWSTR className, LPCWSTR prefix, DWORD) { return ShowFailure(className, prefix); }
