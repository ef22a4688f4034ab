// Icons are copied out of the shell's image lists into our own pair, each at the same index in both.
#include "converted_path.h"
#include "path_cache.h"

#include <galdry/file_type.h>
#include <hoskel/file_image.h>
#include <hoskel/shell.h>
#include <incpriv/cast.h>
#include <incpriv/gdi.h>
#include <incpriv/library.h>
#include <incpriv/locks.h>
#include <incpriv/platform_version.h>
#include <incpriv/trace.h>
#include <windows/advanced/path_parts.h>

#include <algorithm>
#include <optional>

namespace {

constexpr int kNoImage = -1;
constexpr LibInitEntry kDependencies[] = {{Sync_Initialise, Sync_Uninitialise}};

template <class Char>
HICON CopyShellIcon(const Char* path, UINT sizeFlag)
{
    ZO_AW_TYPE(Char, SHFILEINFO) info{};
    const auto systemList =
        As<HIMAGELIST>(ZO_AW(Char, Late_SHGetFileInfo)(path, 0, &info, sizeof(info), SHGFI_SYSICONINDEX | sizeFlag));
    if (!systemList) {
        Trace_Win32Error(GetLastError());
        return nullptr;
    }
    return ImageList_GetIcon(systemList, info.iIcon, ILD_NORMAL);
}

// One of the two image lists, which is made when it is first needed.
class IconList {
public:
    constexpr IconList(int iconSize, UINT shellFlag) : iconSize{iconSize}, shellFlag{shellFlag} {}

    HIMAGELIST Get()
    {
        constexpr int kGrowth = 100;
        if (!list)
            list = ImageList_Create(iconSize, iconSize, ILC_MASK, 0, kGrowth);
        return list;
    }

    int AddIconOf(LPCWSTR path)
    {
        const OwnedIcon icon{IsWindowsNT() ? CopyShellIcon(path, shellFlag)
                                           : CopyShellIcon(AnsiPath{path}.Get(), shellFlag)};
        return icon ? ImageList_AddIcon(Get(), icon) : kNoImage;
    }

    // ImageList_Remove would take kNoImage to mean every image.
    void Remove(int image)
    {
        if (image != kNoImage)
            ImageList_Remove(list, image);
    }

    void Destroy()
    {
        if (list)
            ImageList_Destroy(std::exchange(list, nullptr));
    }

private:
    int iconSize;
    UINT shellFlag;
    HIMAGELIST list = nullptr;
};

struct FileImageEntry {
    int image;
    DebugBlock<WCHAR> type;
};

// All of this is guarded by Section::FileImages.
LONG references;
constinit IconList largeIcons{32, SHGFI_LARGEICON};
constinit IconList smallIcons{16, SHGFI_SMALLICON};
constinit PathCache<FileImageEntry, 17> cache;
constinit std::optional<int> driveImages['Z' - 'A' + 1];

HIMAGELIST ShareList(IconList& icons)
{
    const SyncLockScope lock{Section::FileImages};
    ZO_ASSERT(references > 0, "sg_lRefCount>0");
    return icons.Get();
}

// Adds to both lists or to neither.
int AddIcons(LPCWSTR path)
{
    const int largeImage = largeIcons.AddIconOf(path);
    const int smallImage = smallIcons.AddIconOf(path);
    if (largeImage == kNoImage || smallImage == kNoImage) {
        largeIcons.Remove(largeImage);
        smallIcons.Remove(smallImage);
        return kNoImage;
    }
    ZO_ASSERT(largeImage == smallImage, "iImage == iSmallImage");
    return largeImage;
}

// 0 when the current directory is not on a drive.
template <class Char>
WCHAR CurrentDriveLetter()
{
    Char directory[MAX_PATH + 1] = {};
    ZO_AW(Char, GetCurrentDirectory)(std::size(directory), directory);
    return directory[1] == ':' ? directory[0] : 0;
}

int DriveImage(WCHAR letter)
{
    if (!letter)
        letter = IsWindowsNT() ? CurrentDriveLetter<WCHAR>() : CurrentDriveLetter<char>();
    if (letter >= 'a' && letter <= 'z')
        letter += 'A' - 'a';
    if (letter < 'A' || letter > 'Z')
        return kNoImage;

    std::optional<int>& slot = driveImages[letter - 'A'];
    if (!slot) {
        const WCHAR root[] = {letter, ':', '\\', 0};
        if (const int image = AddIcons(root); image != kNoImage)
            slot = image;
    }
    return slot.value_or(kNoImage);
}

// False when memory is short. A description that cannot be had leaves `type` empty.
bool ReadType(LPCWSTR extension, DebugBlock<WCHAR>& type)
{
    ULONG size = 0;
    if (!ZO_ASSERT(RegFile_GetTypeW(extension, nullptr, &size), "RegFile_GetTypeW(lpszExt, 0, ulSize)"))
        return true;
    type.Reset(ZO_ALLOC_ARRAY(WCHAR, size));
    if (!type)
        return false;
    if (!ZO_ASSERT(RegFile_GetTypeW(extension, type, &size),
                   "RegFile_GetTypeW(lpszExt, (*lplpFileInfo)->lpszType, ulSize)"))
        type.Reset();
    return true;
}

// A folder has no extension, and so no type.
const FileImageEntry* AddEntry(LPCWSTR key, LPCWSTR path, LPCWSTR extension)
{
    const int image = AddIcons(path);
    if (image == kNoImage)
        return nullptr;

    DebugBlock<WCHAR> type;
    const FileImageEntry* entry =
        !extension || ReadType(extension, type) ? cache.Add(key, {image, std::move(type)}) : nullptr;
    if (!entry) {
        largeIcons.Remove(image);
        smallIcons.Remove(image);
    }
    return entry;
}

void ReturnType(const FileImageEntry& entry, LPWSTR type, ULONG& typeSize)
{
    const ULONG needed = entry.type ? rt::Length<WCHAR>(entry.type) + 1 : 0;
    if (needed && type && typeSize >= needed)
        rt::Copy<WCHAR>(type, entry.type);
    else
        typeSize = needed;
}

int FileOrFolderImage(LPCWSTR path, LPCWSTR extension, LPWSTR type, ULONG* typeSize)
{
    if (type && (!typeSize || *typeSize))
        *type = 0;
    const DWORD attributes = IsWindowsNT() ? GetFileAttributesW(path) : GetFileAttributesA(AnsiPath{path}.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return kNoImage;

    const bool isFolder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    const LPCWSTR key = isFolder || rt::Compare(extension, L".EXE") == 0 ? path : extension;
    const FileImageEntry* entry = cache.Find(key);
    if (!entry) {
        entry = AddEntry(key, path, isFolder ? nullptr : extension);
        if (!entry)
            return kNoImage;
        // Only later requests for a folder are told that its type has the size 0.
        if (isFolder)
            return entry->image;
        ZO_ASSERT(type || !typeSize, "pszType");
    }
    if (typeSize)
        ReturnType(*entry, type, *typeSize);
    return entry->image;
}

bool IsDriveRoot(const PathParts<WCHAR>& parts)
{
    return !parts.name[0] && !parts.extension[0] && (!parts.folder[0] || rt::Compare(parts.folder, L"\\") == 0);
}

} // namespace

int WINAPI FileImage_Initialise()
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    const SyncLockScope lock{Section::FileImages};
    ZO_ASSERT(references >= 0, "sg_lRefCount >= 0");
    ++references;
    return 0;
}

void WINAPI FileImage_Uninitialise()
{
    const ScopeExit undo{[] { LibInitTable_Undo(kDependencies); }};
    const SyncLockScope lock{Section::FileImages};
    ZO_ASSERT(references >= 0, "sg_lRefCount >= 0");
    if (--references != 0)
        return;
    largeIcons.Destroy();
    smallIcons.Destroy();
    cache.Clear();
    std::ranges::fill(driveImages, std::optional<int>{});
}

HIMAGELIST WINAPI FileImage_GetLargeImageList() { return ShareList(largeIcons); }
HIMAGELIST WINAPI FileImage_GetSmallImageList() { return ShareList(smallIcons); }

int WINAPI FileImage_GetIndexW(LPCWSTR path, LPWSTR type, ULONG* typeSize)
{
    const SyncLockScope lock{Section::FileImages};
    if (references <= 0) {
        Trace_PrintfA("File image library has not been initialised!\n");
        Trace_PrintfA(" Call FileImage_Initialise() in the application initialisation.\n");
        ZO_FAIL("0");
        return kNoImage;
    }
    if (!path)
        return kNoImage;

    PathParts parts{path};
    if (IsDriveRoot(parts))
        return DriveImage(parts.drive[0]);
    CharUpperW(parts.extension);
    return FileOrFolderImage(path, parts.extension, type, typeSize);
}

int WINAPI FileImage_GetIndexA(LPCSTR path, LPSTR type, ULONG* typeSize)
{
    const ULONG room = typeSize ? std::min<ULONG>(*typeSize, MAX_PATH + 1) : 1;
    if (type && room)
        *type = 0;
    const WidePath widePath{path};
    if (path && !widePath)
        return kNoImage;

    WCHAR wideType[MAX_PATH + 4] = {};
    ULONG wideSize = room;
    const int image = FileImage_GetIndexW(path ? widePath.Get() : nullptr, wideType, typeSize ? &wideSize : nullptr);
    if (wideSize != room) {
        *typeSize = wideSize;
    } else if (type && wideType[0] && !WideCharToMultiByte(CP_ACP, 0, wideType, -1, type, room, nullptr, nullptr)) {
        // With double-byte characters the text can fit as wide characters and still not as bytes.
        *type = 0;
        *typeSize = WideCharToMultiByte(CP_ACP, 0, wideType, -1, nullptr, 0, nullptr, nullptr);
    }
    return image;
}
