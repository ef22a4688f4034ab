// The summary's reader of version resources, given damaged ones. The program's tests run in the order of their files,
// so that no summary is asked for before this one, and the library binds the version functions to those given here;
// with no resource served they are the system's, for the tests that follow.
#include "records.h"

#include <tests/support/import_patch.h>
#include <tests/support/memory.h>

namespace {

// Hands the summary functions a resource in place of the file's, at the end of a block after which any read crashes.
class ServedResource {
public:
    explicit ServedResource(const Bytes& bytes) : guarded{bytes.size()}, size{bytes.size()}
    {
        std::ranges::copy(bytes, guarded.Data());
        served = this;
    }
    ~ServedResource() { served = nullptr; }

private:
    static DWORD WINAPI Size(LPCSTR file, DWORD* handle)
    {
        return served ? (*handle = 0, served->size) : GetFileVersionInfoSizeA(file, handle);
    }
    static BOOL WINAPI Copy(LPCSTR file, DWORD handle, DWORD size, void* block)
    {
        return served ? block == served->guarded.Data() && size == served->size
                      : GetFileVersionInfoA(file, handle, size, block);
    }
    static FARPROC WINAPI Bind(HMODULE module, LPCSTR name)
    {
        if (HIWORD(name) && std::string_view{name} == "GetFileVersionInfoSizeA")
            return As<FARPROC>(Size);
        if (HIWORD(name) && std::string_view{name} == "GetFileVersionInfoA")
            return As<FARPROC>(Copy);
        return GetProcAddress(module, name);
    }
    // The block for the resource is the guarded one, which is not freed.
    static void* WINAPI Alloc(HANDLE heap, DWORD flags, SIZE_T size)
    {
        if ((flags & HEAP_ZERO_MEMORY) && size == served->size && !std::exchange(served->handedOut, true))
            return served->guarded.Data();
        return HeapAlloc(heap, flags, size);
    }
    static BOOL WINAPI Free(HANDLE heap, DWORD flags, void* block)
    {
        return block == served->guarded.Data() || HeapFree(heap, flags, block);
    }

    static inline ServedResource* served;
    GuardedBlock guarded;
    size_t size;
    bool handedOut = false;
    ImportPatch bind{"Brenvik.dll", "GetProcAddress", Bind}, alloc{"Brenvik.dll", "HeapAlloc", Alloc},
        release{"Brenvik.dll", "HeapFree", Free};
};

} // namespace

TEST_CASE("damaged version resources are each read as far as they hold, or refused")
{
    const Record root = Root({StringFileInfo({Table({String(L"CompanyName", L"Someone"), String(L"Empty", L""),
                                                     String(L"FileVersion", L"1.2.3.4")}),
                                              Table({String(L"K", L"v")})}),
                              {L"VarFileInfo", {}, 1, {{L"Translation", {9, 12, 0xB0, 4}, 0}}}});
    const std::string self = ModulePath(nullptr);
    int summarised = 0;
    ForEachMutation(Serialise(root), [&](const Bytes& damaged) {
        const ServedResource served{damaged};
        const Summary summary{VerInfo_CreateA(self.c_str())};
        if (!summary)
            return;
        ++summarised;
        CHECK(lstrlenA(summary->fileVersionText) == static_cast<int>(summary->fileVersionLength));
        Tables(*summary);
    });
    CHECK(summarised > 1000);
}
