#include "source_files.h"
#include "library_allocators.h"

#include <brenvik/hash.h>
#include <brenvik/memory.h>
#include <incpriv/assertion.h>
#include <incpriv/cast.h>
#include <incpriv/chars.h>
#include <incpriv/owner.h>

#include <algorithm>

namespace {

struct SourceFile {
    LONG references;
    SourceFile* next;
    WORD hash;
    char path[1];
};

SourceFile* newestFile;

// Making a full path costs far more than the allocation it serves, so the last answers are remembered for as long as
// the current directory stays the same.
struct Resolution {
    bool valid;
    char name[MAX_PATH];
    char path[MAX_PATH];
    WORD hash;
    SourceFile* file; // the path's record, when it is known to exist
};

constexpr UINT kResolutionCount = 31;
Resolution resolutions[kResolutionCount];
WCHAR resolvedIn[MAX_PATH];

void MakeFullPath(LPCSTR file, char (&path)[MAX_PATH])
{
    int length = rt::Length(file);
    if (length >= 2 && file[0] == '"' && file[length - 1] == '"') {
        ++file;
        length -= 2;
    }
    char name[MAX_PATH];
    rt::CopyTruncated(name, length ? file : ".", std::clamp(length + 1, 2, MAX_PATH));

    const DWORD pathLength = length < MAX_PATH ? GetFullPathNameA(name, MAX_PATH, path, nullptr) : 0;
    if (pathLength == 0 || pathLength >= MAX_PATH)
        rt::Copy(path, name);
}

void ForgetResolutionsOfOtherDirectory()
{
    WCHAR directory[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, directory);
    const bool known = length != 0 && length < MAX_PATH;
    if (known && rt::Compare(directory, resolvedIn) == 0)
        return;

    rt::Copy(resolvedIn, known ? directory : L"");
    for (Resolution& resolution : resolutions)
        resolution.valid = false;
}

Resolution& Resolve(LPCSTR file)
{
    ForgetResolutionsOfOtherDirectory();
    Resolution& resolution = resolutions[As<UINT_PTR>(file) % kResolutionCount];
    if (resolution.valid && rt::Compare(resolution.name, file) == 0)
        return resolution;

    const LastErrorKeeper lastError;
    resolution.valid = rt::CopyTruncated(resolution.name, file, MAX_PATH) < MAX_PATH - 1;
    MakeFullPath(file, resolution.path);
    resolution.hash = Hash_StringA(resolution.path, -1);
    resolution.file = nullptr;
    return resolution;
}

SourceFile* FindOrAdd(LPCSTR path, WORD hash)
{
    for (SourceFile* file = newestFile; file; file = file->next) {
        if (file->hash == hash && rt::Compare(file->path, path) == 0)
            return file;
    }

    const UINT pathSize = rt::Length(path) + 1;
    auto* file = static_cast<SourceFile*>(Mem_AtorAlloc(GetStringAtor(), sizeof(SourceFile) + pathSize));
    if (!file)
        return nullptr;
    file->references = 0;
    file->next = std::exchange(newestFile, file);
    file->hash = hash;
    Rt_memcpy(file->path, path, pathSize);
    return file;
}

} // namespace

LPCSTR SourceFile_Acquire(LPCSTR file)
{
    Resolution& resolution = Resolve(file ? file : "");
    if (!resolution.file)
        resolution.file = FindOrAdd(resolution.path, resolution.hash);
    if (!resolution.file)
        return nullptr;
    ++resolution.file->references;
    return resolution.file->path;
}

void SourceFile_Release(LPCSTR path)
{
    ZO_ASSERT(!path || *path, "!file || *file");
    if (!path)
        return;
    SourceFile* file = CONTAINING_RECORD(path, SourceFile, path);
    if (--file->references != 0)
        return;

    for (Resolution& resolution : resolutions) {
        if (resolution.file == file)
            resolution.file = nullptr;
    }
    SourceFile** link = &newestFile;
    while (*link != file)
        link = &(*link)->next;
    *link = file->next;
    Mem_AtorFree(file);
}
