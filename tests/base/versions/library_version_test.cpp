/*
 * Checks the LibVer functions, in their narrow and wide forms, against what a library's own
 * version exports answer. OwnAnswer calls an export directly and brings both kinds of answer into
 * one DLLVERSIONINFO, which the cases compare with the result of the lookup. The failing cases
 * check the last error and the debug trace together, since the trace shows which exports were
 * tried.
 */
#include <brenvik/version_info.h>
#include <incpriv/cast.h>
#include <incpriv/owner.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>

namespace {

// What the library itself answers.
DLLVERSIONINFO OwnAnswer(LPCSTR library, LPCSTR function)
{
    // The size must be set before the call, as DllGetVersion uses it to tell which structure it
    // was given.
    DLLVERSIONINFO info{.cbSize = sizeof info};
    const LoadedModule module{LoadLibraryA(library)};
    if (lstrcmpA(function, "DllGetVersion") == 0) {
        As<DLLGETVERSIONPROC>(GetProcAddress(module, function))(&info);
    } else {
        DWORD build;
        // This export packs the major version into the high word and the minor into the low one.
        // The build number comes back through the pointer, with its top bit choosing the platform:
        // 0x8000007A means build 122 on NT.
        const DWORD version = As<ZODLLGETVERSIONPROC>(GetProcAddress(module, function))(&build);
        const DWORD platform = build & 0x80000000 ? DLLVER_PLATFORM_NT : DLLVER_PLATFORM_WINDOWS;
        info = {sizeof info, HIWORD(version), LOWORD(version), LOWORD(build), platform};
    }
    return info;
}

} // namespace

TEST_CASE_TEMPLATE("a library is asked for its version by either of its exports", Char, char, WCHAR)
{
    const TextIn<Char> brenvik{"Brenvik.dll"};
    CHECK(ZO_AW(Char, LibVer_GetVersion)(brenvik, LIBVER_ASK_FAMILY) == 0x00030007);
    const DLLVERSIONINFO standard = OwnAnswer("Brenvik.dll", "DllGetVersion");
    // MAKELONG takes the low word first, so the minor version leads: 7 and 3 make 0x00030007.
    CHECK(ZO_AW(Char, LibVer_GetVersion)(brenvik, 0) == MAKELONG(standard.dwMinorVersion, standard.dwMajorVersion));

    const struct {
        UINT flags;
        LPCSTR function;
    } rows[] = {{LIBVER_ASK_FAMILY, "ZoDllGetVersion"},
                {0, "DllGetVersion"},
                {LIBVER_ASK_FAMILY | LIBVER_NO_FALLBACK, "ZoDllGetVersion"}};
    for (const auto& [flags, function] : rows) {
        DLLVERSIONINFO info{.cbSize = sizeof info};
        CHECK(ZO_AW(Char, LibVer_GetVersionInfo)(TextIn<Char>{"Fennor.dll"}, &info, flags));
        const DLLVERSIONINFO own = OwnAnswer("Fennor.dll", function);
        CHECK(Rt_memcmp(&info, &own, sizeof info) == 0);
        CHECK(GetLastError() == ERROR_SUCCESS);
    }
}

TEST_CASE_TEMPLATE("a library that cannot answer gives the reason", Char, char, WCHAR)
{
    // The right size is 20, for five DWORDs, and 24 is refused. With flags 1 the trace has two
    // lines, as the second export is tried after the first refuses. Flags 3 stop after the first,
    // which also changes the error.
    const struct {
        LPCSTR library;
        DWORD cbSize;
        UINT flags;
        DWORD error;
        std::string trace;
    } rows[] = {
        {"missing.dll", 20, 1, ERROR_MOD_NOT_FOUND, "Unable to load module missing.dll!\n"},
        {"msimg32.dll", 20, 3, ERROR_PROC_NOT_FOUND, ""},
        {"msimg32.dll", 20, 1, ERROR_PROC_NOT_FOUND, ""},
        {"msimg32.dll", 20, 2, ERROR_SUCCESS, ""},
        {"Brenvik.dll", 24, 3, ERROR_INVALID_PARAMETER,
         "LibVer_GetVersionInfo failure: Invalid version-info parameter size (24)!\n"},
        {"Brenvik.dll", 24, 0, ERROR_INVALID_ADDRESS, "LibVer_GetVersionInfo failure: Invalid pvi size (24)!\n"},
        {"Brenvik.dll", 24, 1, ERROR_INVALID_ADDRESS,
         "LibVer_GetVersionInfo failure: Invalid version-info parameter size (24)!\n"
         "LibVer_GetVersionInfo failure: Invalid pvi size (24)!\n"},
    };
    for (const auto& [library, cbSize, flags, error, trace] : rows) {
        CAPTURE(library);
        CAPTURE(flags);
        // Made anew for each row, before the call, so that the text holds this row's trace alone.
        const DebugOutput output;
        DLLVERSIONINFO info{.cbSize = cbSize};
        CHECK(!ZO_AW(Char, LibVer_GetVersionInfo)(TextIn<Char>{library}, &info, flags));
        CHECK(GetLastError() == error);
        CHECK(output.Text() == trace);
    }
    const DebugOutput output;
    // This form has no other way to report failure than a version of 0.
    CHECK(ZO_AW(Char, LibVer_GetVersion)(TextIn<Char>{"missing.dll"}, 1) == 0);
}
