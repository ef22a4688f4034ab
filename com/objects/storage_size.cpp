// Adds up the streams of a storage in whole sectors, descending into its substorages. A negative
// size means failure and passes up through ElementSize, ending the walk at every level.
// Stg_FileGetSizes reports that total next to the size of the file itself.
#define ZO_UNIT "QOStorge"
#include <dostal/ole_string.h>
#include <dostal/storage_size.h>
#include <incpriv/allocation.h>
#include <incpriv/com_ptr.h>

namespace {

constexpr LONGLONG kSectorSize = 512;
constexpr LONG kFailed = -1;

// A storage that does not open counts nothing.
LONG SubStorageSize(IStorage* parent, LPCOLESTR name)
{
    ComPtr<IStorage> storage;
    if (FAILED(parent->OpenStorage(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, storage.Put())))
        return 0;
    // A storage that opens but cannot be listed gives kFailed here, unlike one that does not open.
    return Stg_GetSize(storage);
}

// Counts as 0, so that the walk goes on with the next element.
LONG ReportUnknownElement()
{
    OutputDebugStringA("Stg_GetSize: Unrecognised STATSTG.type!\n");
    ZO_FAIL("0");
    return 0;
}

LONGLONG ElementSize(IStorage* parent, const STATSTG& element)
{
    switch (element.type) {
    case STGTY_STORAGE: return SubStorageSize(parent, element.pwcsName);
    // 1 byte counts as 512, 512 as 512 and 513 as 1024. LONGLONG leaves room to round 0xFFFFFFFF
    // up.
    case STGTY_STREAM: return RoundUp<LONGLONG>(element.cbSize.LowPart, kSectorSize);
    case STGTY_LOCKBYTES:
    case STGTY_PROPERTY: return 0;
    default: return ReportUnknownElement();
    }
}

void StoreSizes(DWORD* fileSize, DWORD ofFile, DWORD* storageSize, DWORD ofStorage)
{
    if (fileSize)
        *fileSize = ofFile;
    if (storageSize)
        *storageSize = ofStorage;
}

} // namespace

LONG WINAPI Stg_GetSize(IStorage* storage)
{
    ComPtr<IEnumSTATSTG> elements;
    if (FAILED(storage->EnumElements(0, nullptr, 0, elements.Put())))
        return kFailed;
    elements->Reset();

    LONGLONG total = 0;
    for (STATSTG element; elements->Next(1, &element, nullptr) == S_OK;) {
        const LONGLONG size = ElementSize(storage, element);
        // Freed after ElementSize has opened the substorage by this name, and before the return
        // below can leave the loop.
        OleString_Destroy(&element.pwcsName);
        total += size;
        if (size < 0 || total > MAXLONG)
            return kFailed;
    }
    // The loop has turned back anything above MAXLONG, so the cast loses nothing.
    return static_cast<LONG>(total);
}

HRESULT WINAPI Stg_FileGetSizes(LPCWSTR path, DWORD* fileSize, DWORD* storageSize)
{
    // Cleared first, so that every failure below leaves zeros; either pointer may be NULL.
    StoreSizes(fileSize, 0, storageSize, 0);
    ComPtr<IStorage> storage;
    if (const HRESULT result =
            StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, storage.Put());
        FAILED(result))
        return result;

    WIN32_FIND_DATAW file;
    if (!FindHandle{FindFirstFileW(path, &file)})
        return STG_E_FILENOTFOUND;
    if (file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return STG_E_INVALIDNAME;
    const LONG size = Stg_GetSize(storage);
    if (size < 0)
        return STG_E_UNKNOWN;
    StoreSizes(fileSize, file.nFileSizeLow, storageSize, size);
    return S_OK;
}
