#include <brenvik/directory.h>
#include <incpriv/owner.h>
#include <incpriv/platform_version.h>

#include <winioctl.h>

namespace {

int Classify(MEDIA_TYPE media)
{
    if (media > Unknown && media < RemovableMedia)
        return ZODRIVE_FLOPPY;
    return media == RemovableMedia || media == FixedMedia ? ZODRIVE_NOT_FLOPPY : ZODRIVE_UNKNOWN_MEDIA;
}

} // namespace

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
    return Classify(geometry.MediaType);
}

int WINAPI Drive_IsFloppyW(WCHAR letter) { return Drive_IsFloppy(LOBYTE(letter)); }
