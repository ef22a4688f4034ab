#include "late_bound.h"
#include "resource.h"

#include <incpriv/chars.h>
#include <incpriv/last_resort_box.h>

#include <span>

namespace {

// Appends one of Brenvik's strings. It reads the string table itself, because LoadString is late-bound.
void AppendString(std::span<char> text, UINT id)
{
    constexpr UINT kStringsPerBlock = 16;
    const HMODULE brenvik = GetModuleHandleA("Brenvik.dll");
    const HRSRC block = FindResourceA(brenvik, MAKEINTRESOURCEA(id / kStringsPerBlock + 1), RT_STRING);
    auto* string = block ? static_cast<const WCHAR*>(LockResource(LoadResource(brenvik, block))) : nullptr;
    if (!string)
        return;
    for (UINT skip = id % kStringsPerBlock; skip; --skip)
        string += 1 + *string;

    const auto room = text.subspan(rt::Length(text.data()));
    room[WideCharToMultiByte(CP_ACP, 0, string + 1, *string, room.data(), room.size() - 1, nullptr, nullptr)] = 0;
}

void ReportMissingFunction(LPCSTR name)
{
    char caption[64] = {};
    AppendString(caption, IDS_LATE_BIND_CAPTION);
    char text[768] = {};
    AppendString(text, IDS_LATE_BIND_BEFORE_NAME);
    rt::Append(text, name);
    AppendString(text, IDS_LATE_BIND_AFTER_NAME);

    switch (ShowLastResortBox(text, caption, MB_ABORTRETRYIGNORE | MB_ICONSTOP | MB_TASKMODAL)) {
    case IDABORT: ExitProcess(ERROR_PROC_NOT_FOUND);
    case IDRETRY: DebugBreak(); break;
    case IDIGNORE: break;
    default: OutputDebugStringA(text); break;
    }
}

} // namespace

FARPROC LateBoundModule::Resolve(LPCSTR name)
{
    const DWORD lastError = GetLastError();
    if (!module)
        module = LoadLibraryA(fileName);
    const FARPROC function = module ? GetProcAddress(module, name) : nullptr;
    if (!function)
        ReportMissingFunction(name);
    SetLastError(function ? lastError : ERROR_PROC_NOT_FOUND);
    return function;
}
