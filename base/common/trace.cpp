// Everything here formats on the stack, so it is safe inside an allocator and when memory is short.
#include <incpriv/trace.h>

#include <incpriv/chars.h>
#include <incpriv/owner.h>

#include <cstdarg>
#include <iterator>

namespace {

// Formats into `line` from `start` on, and writes all of it.
template <class Char>
void WriteLine(Char* line, int start, const Char* format, va_list arguments)
{
    const LastErrorKeeper lastError;
    ZO_AW(Char, wvsprintf)(line + start, format, arguments);
    ZO_AW(Char, OutputDebugString)(line);
}

constexpr char kProcessFormat[] = "%s - %s (%s) \"%s\"%s\n";
constexpr char kThreadFormat[] = "%s - %s (0x%08x)\n";

// Taken at the attach, for the lines that follow it.
char modulePath[MAX_PATH];

// Also says where a module went that could not load at its preferred address.
void TraceAttach(LPCSTR moduleName, HINSTANCE module, LPCSTR loadKind, UINT_PTR preferredAddress)
{
    GetModuleFileNameA(module, modulePath, std::size(modulePath));
    modulePath[std::size(modulePath) - 1] = 0;
    char warning[201] = {};
    if (reinterpret_cast<UINT_PTR>(module) != preferredAddress)
        wsprintfA(warning, " - WARNING: relocated from 0x%08x => 0x%08x", preferredAddress, module);
    Trace_PrintfA(kProcessFormat, moduleName, "initializing", loadKind, modulePath, warning);
}

} // namespace

void WINAPIV Trace_PrintfA(LPCSTR format, ...)
{
    char line[kWsprintfRoom] = {};
    va_list arguments;
    va_start(arguments, format);
    WriteLine(line, 0, format, arguments);
    va_end(arguments);
}

void WINAPIV Trace_PrintfW(LPCWSTR format, ...)
{
    WCHAR line[kWsprintfRoom] = {};
    va_list arguments;
    va_start(arguments, format);
    WriteLine(line, 0, format, arguments);
    va_end(arguments);
}

void WINAPIV Trace_ThreadPrintfA(LPCSTR format, ...)
{
    char line[2 * kWsprintfRoom] = {};
    const int prefixLength = wsprintfA(line, "0x%08x: ", GetCurrentThreadId());
    va_list arguments;
    va_start(arguments, format);
    WriteLine(line, prefixLength, format, arguments);
    va_end(arguments);
}

void WINAPI Trace_Win32Error(DWORD code)
{
    const LastErrorKeeper lastError;
    char text[500];
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text,
                       std::size(text), nullptr))
        Trace_PrintfA(" Win32 Error: %d - %s\n", code, text);
}

LPCSTR Trace_DllEvent(LPCSTR moduleName, HINSTANCE module, DWORD reason, void* reserved, UINT_PTR preferredAddress)
{
    const LPCSTR loadKind = reserved ? "implicit" : "explicit";
    switch (reason) {
    case DLL_PROCESS_ATTACH: TraceAttach(moduleName, module, loadKind, preferredAddress); break;
    case DLL_PROCESS_DETACH: Trace_PrintfA(kProcessFormat, moduleName, "terminating", loadKind, modulePath, ""); break;
    case DLL_THREAD_ATTACH: Trace_PrintfA(kThreadFormat, moduleName, "thread attaching", GetCurrentThreadId()); break;
    case DLL_THREAD_DETACH: Trace_PrintfA(kThreadFormat, moduleName, "thread detaching", GetCurrentThreadId()); break;
    }
    return modulePath;
}
