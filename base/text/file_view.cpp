#include <brenvik/file_view.h>

#include <incpriv/chars.h>
#include <incpriv/owner.h>

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kReadWrite = GENERIC_READ | GENERIC_WRITE;

constexpr struct Mode {
    DWORD mapAccess;
    DWORD fileAccess;
    DWORD sharing;
    DWORD disposition;
    DWORD protection;
} kModes[] = {
    {FILE_MAP_COPY, kReadWrite, FILE_SHARE_READ, OPEN_ALWAYS, PAGE_WRITECOPY},
    {FILE_MAP_WRITE, kReadWrite, 0, OPEN_ALWAYS, PAGE_READWRITE},
    {FILE_MAP_READ, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, PAGE_READONLY},
    {FILE_MAP_ALL_ACCESS, kReadWrite, 0, OPEN_ALWAYS, PAGE_READWRITE},
};

template <class Char>
void* OpenAndMap(const Char* name, DWORD access, DWORD maximumHigh, DWORD maximumLow, DWORD offsetHigh, DWORD offsetLow,
                 DWORD bytes, DWORD* sizeHigh, DWORD* sizeLow, HANDLE* openFile)
{
    LastErrorKeeper lastError;
    const auto fail = [&](DWORD error) {
        lastError.Set(error);
        return nullptr;
    };

    if (openFile)
        *openFile = nullptr;
    const Mode* mode = std::ranges::find(kModes, access, &Mode::mapAccess);
    if (mode == std::end(kModes))
        return fail(ERROR_INVALID_PARAMETER);
    if (access == FILE_MAP_WRITE && maximumHigh == 0 && maximumLow == 0)
        maximumLow = bytes;

    FileHandle file{
        ZO_AW(Char, CreateFile)(name, mode->fileAccess, mode->sharing, nullptr, mode->disposition, 0, nullptr)};
    if (!file)
        return fail(GetLastError());
    DWORD high = 0;
    const DWORD low = GetFileSize(file, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR)
        return fail(GetLastError());

    const KernelHandle mapping{CreateFileMappingA(file, nullptr, mode->protection, maximumHigh, maximumLow, nullptr)};
    void* view = mapping ? MapViewOfFile(mapping, access, offsetHigh, offsetLow, bytes) : nullptr;
    if (!view)
        return fail(GetLastError());

    if (sizeHigh)
        *sizeHigh = high;
    if (sizeLow)
        *sizeLow = low;
    if (openFile)
        *openFile = file.Release();
    return view;
}

} // namespace

void* WINAPI OpenFileAndMapViewA(LPCSTR name, DWORD access, DWORD maximumHigh, DWORD maximumLow, DWORD offsetHigh,
                                 DWORD offsetLow, DWORD bytes, DWORD* sizeHigh, DWORD* sizeLow, HANDLE* file)
{
    return OpenAndMap(name, access, maximumHigh, maximumLow, offsetHigh, offsetLow, bytes, sizeHigh, sizeLow, file);
}

void* WINAPI OpenFileAndMapViewW(LPCWSTR name, DWORD access, DWORD maximumHigh, DWORD maximumLow, DWORD offsetHigh,
                                 DWORD offsetLow, DWORD bytes, DWORD* sizeHigh, DWORD* sizeLow, HANDLE* file)
{
    return OpenAndMap(name, access, maximumHigh, maximumLow, offsetHigh, offsetLow, bytes, sizeHigh, sizeLow, file);
}
