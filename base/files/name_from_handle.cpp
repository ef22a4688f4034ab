// The system tells the name of a mapped file, in terms of devices. This maps the file and translates that name.
#include "failure.h"

#include <base/paths/path_text.h>
#include <brenvik/file.h>
#include <incpriv/cast.h>
#include <incpriv/owner.h>
#include <incpriv/platform_version.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kNameSize = MAX_PATH + 1;
using Name = WCHAR[kNameSize];

MappedView MapFirstByte(HANDLE file)
{
    LastErrorKeeper lastError;
    const KernelHandle mapping{CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 1, nullptr)};
    MappedView view{mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 1) : nullptr};
    lastError.Set(GetLastError());
    return view;
}

bool GetDeviceName(HANDLE file, Name& name)
{
    using Query = DWORD WINAPI(HANDLE, void*, LPWSTR, DWORD);
    const MappedView view = MapFirstByte(file);
    const LoadedModule library{view ? LoadLibraryW(L"PSAPI.DLL") : nullptr};
    if (!library)
        return false;
    const auto query = As<Query*>(GetProcAddress(library, "GetMappedFileNameW"));
    const DWORD length = query ? query(GetCurrentProcess(), view, name, kNameSize) : 0;
    name[kNameSize - 1] = 0;
    return length > 0 && length < kNameSize;
}

// The rest of the name, from its backslash on, when it lies on the device; otherwise NULL.
LPCWSTR PathOnDevice(LPCWSTR name, LPCWSTR device)
{
    const int length = rt::Length(device);
    return Rt_wcsnicmp(name, device, length) == 0 && name[length] == '\\' ? name + length : nullptr;
}

bool TranslateDeviceName(LPCWSTR name, Name& translated)
{
    PathWriter path{translated, kNameSize};
    if (const LPCWSTR rest = PathOnDevice(name, L"\\Device\\LanmanRedirector"))
        return path.Add('\\').Add(rest).Finish();

    // Wine names the drive where Windows names its device.
    if (const LPCWSTR rest = PathOnDevice(name, L"\\??"); rest && HasDrive(rest + 1))
        return path.Add(rest + 1).Finish();

    WCHAR roots[512] = {};
    GetLogicalDriveStringsW(std::size(roots) - 1, roots);
    for (LPCWSTR root = roots; *root; root += rt::Length(root) + 1) {
        const WCHAR drive[] = {*root, ':', 0};
        Name device;
        if (const LPCWSTR rest = QueryDosDeviceW(drive, device, kNameSize) ? PathOnDevice(name, device) : nullptr)
            return path.Add(drive).Add(rest).Finish();
    }
    return false;
}

// The length, or 0.
DWORD GetName(HANDLE file, Name& name)
{
    SetLastError(ERROR_SUCCESS);
    Name onDevice;
    return GetDeviceName(file, onDevice) && TranslateDeviceName(onDevice, name) ? rt::Length(name) : 0;
}

DWORD ToAnsi(LPCWSTR text, DWORD length, LPSTR buffer, DWORD size)
{
    return length ? WideCharToMultiByte(CP_ACP, 0, text, length, buffer, size, nullptr, nullptr) : 0;
}

} // namespace

DWORD WINAPI GetFileNameFromHandleW(HANDLE file, LPWSTR buffer, DWORD size)
{
    Name name;
    const DWORD length = GetName(file, name);
    if (length && buffer)
        rt::CopyPadded(buffer, name, std::min(size, length + 1));
    return length;
}

DWORD WINAPI GetFileNameFromHandleA(HANDLE file, LPSTR buffer, DWORD size)
{
    if (!IsWindowsNT())
        return FailWith(ERROR_CALL_NOT_IMPLEMENTED);

    Name name;
    const DWORD wideLength = GetName(file, name);
    if (!buffer || !size)
        return ToAnsi(name, wideLength, nullptr, 0);

    const DWORD length = ToAnsi(name, std::min(wideLength, size), buffer, std::min<DWORD>(size, INT_MAX));
    if (length && length < size)
        buffer[length] = 0;
    return length;
}
