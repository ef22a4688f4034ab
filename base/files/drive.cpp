#include "media_type.h"

#include <incpriv/owner.h>
#include <incpriv/platform_version.h>

int WINAPI Drive_IsFloppy(CHAR letter)
{
    const char deviceName[] = {'\\', '\\', '.', '\\', letter, ':', 0};
    const char driveName[] = {letter, ':', 0};
    const FileHandle device{CreateFileA(IsWindowsNT() ? deviceName : driveName, 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_ALWAYS, 0, nullptr)};
    if (!device)
        return GetLastError() == ERROR_NOT_READY ? ZODRIVE_UNKNOWN_MEDIA : ZODRIVE_CANNOT_OPEN;

    DISK_GEOMETRY geometry{};
    DWORD size;
    if (!DeviceIoControl(device, IOCTL_DISK_GET_MEDIA_TYPES, nullptr, 0, &geometry, sizeof geometry, &size, nullptr))
        return ZODRIVE_UNKNOWN_MEDIA;
    return ClassifyMedia(geometry.MediaType);
}

int WINAPI Drive_IsFloppyW(WCHAR letter) { return Drive_IsFloppy(LOBYTE(letter)); }
