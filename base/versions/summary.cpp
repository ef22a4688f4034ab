// The summary of a file's version resource: one block that holds the fields and, behind them, the two version texts.
#include "string_tables.h"

#include <base/modules/module_path.h>
#include <brenvik/file.h>
#include <incpriv/assertion.h>
#include <incpriv/owner.h>

#include <algorithm>

namespace {

template <class Char>
using Summary = ZO_AW_TYPE(Char, VerInfoBlock);

template <class Char>
struct Version {
    Version(DWORD high, DWORD low) : numbers{HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)}
    {
        length = ZO_AW(Char, wsprintf)(text, ZO_TEXT(Char, "%d.%d.%02d.%04d"), numbers[0], numbers[1], numbers[2],
                                       numbers[3]);
    }

    WORD numbers[4];
    Char text[sizeof "65535.65535.65535.65535"] = {};
    int length;
};

// The name may be one that only the loader's search finds.
template <class Char>
FILETIME LastWriteTime(const Char* file)
{
    FILETIME time{};
    if (ZO_AW(Char, GetFileTimes)(file, nullptr, nullptr, &time))
        return time;

    const LoadedModule module{ZO_AW(Char, LoadLibrary)(file)};
    if (Char path[MAX_PATH + 1]; module && GetModulePath(module, path))
        ZO_AW(Char, GetFileTimes)(path, nullptr, nullptr, &time);
    return time;
}

template <class Char>
Summary<Char>* Summarise(const VS_FIXEDFILEINFO& fixed, const Char* fileName)
{
    const Version<Char> file{fixed.dwFileVersionMS, fixed.dwFileVersionLS};
    const Version<Char> product{fixed.dwProductVersionMS, fixed.dwProductVersionLS};
    const UINT size = sizeof(Summary<Char>) + (file.length + 1 + product.length + 1) * sizeof(Char);
    auto* summary = static_cast<Summary<Char>*>(HeapAlloc(GetProcessHeap(), 0, size));
    if (!summary)
        return nullptr;

    auto* texts = reinterpret_cast<Char*>(summary + 1);
    const bool dated = fixed.dwFileDateMS || fixed.dwFileDateLS;
    *summary = {
        .fileVersionLength = file.length,
        .fileVersionText = rt::Copy(texts, file.text),
        .productVersionLength = product.length,
        .productVersionText = rt::Copy(texts + file.length + 1, product.text),
        .fileFlagsMask = fixed.dwFileFlagsMask,
        .fileFlags = fixed.dwFileFlags,
        .fileOS = fixed.dwFileOS,
        .fileType = fixed.dwFileType,
        .fileSubtype = fixed.dwFileSubtype,
        .fileTime = dated ? FILETIME{fixed.dwFileDateLS, fixed.dwFileDateMS} : LastWriteTime(fileName),
    };
    std::ranges::copy(file.numbers, summary->fileVersion);
    std::ranges::copy(product.numbers, summary->productVersion);
    return summary;
}

template <class Char>
Summary<Char>* Create(const Char* file)
{
    DWORD unused;
    const DWORD size = ZO_AW(Char, GetFileVersionInfoSize)(file, &unused);
    if (!size)
        return nullptr;
    const ProcessHeapBlock<BYTE> resource{static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size))};
    if (!resource || !ZO_AW(Char, GetFileVersionInfo)(file, 0, size, resource))
        return nullptr;

    const std::optional<VersionRecord> root = VersionRecord::Root({resource.Get(), size});
    const VS_FIXEDFILEINFO* fixed = root ? root->FixedInfo() : nullptr;
    ProcessHeapBlock<Summary<Char>> summary{fixed ? Summarise(*fixed, file) : nullptr};
    if constexpr (!kIsWide<Char>) {
        if (summary && !ReadStringTables(*root, *summary))
            return nullptr;
    }
    return summary.Release();
}

template <class Block>
void Destroy(Block* summary)
{
    if (!ZO_ASSERT(summary, "0 != verInfo"))
        return;
    if (summary->stringTables)
        FreeToProcessHeap(summary->stringTables);
    FreeToProcessHeap(summary);
}

} // namespace

VerInfoBlockA* WINAPI VerInfo_CreateA(LPCSTR file) { return Create(file); }
VerInfoBlockW* WINAPI VerInfo_CreateW(LPCWSTR file) { return Create(file); }

void WINAPI VerInfo_DestroyA(VerInfoBlockA* block) { Destroy(block); }
void WINAPI VerInfo_DestroyW(VerInfoBlockW* block) { Destroy(block); }
