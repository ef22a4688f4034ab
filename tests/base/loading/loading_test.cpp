/*
 * Loads the real libraries and checks what they trace on load and unload, the versions they give,
 * and how Brenvik handles threads, imports, relocation and leaks. LoadedModule holds a library and
 * lets go of it at Reset or at the end of its scope. DebugOutput is created before the events it
 * must record, and the expected text is built from the module's own path or address.
 */
#include <brenvik/module_version.h>
#include <incpriv/cast.h>
#include <tests/support/debug_output.h>
#include <tests/support/image.h>
#include <tests/support/thread.h>

namespace {

// Export ordinals of Brenvik.dll, which Call passes to GetProcAddress in place of a name.
enum Ordinal {
    kMemAllocDbg = 47,
    kMemAlloc = 51,
    kCharLowerA = 361,
    kWsprintfA = 365,
};

template <class Result = int, class... Arguments>
Result Call(HMODULE module, Ordinal ordinal, Arguments... arguments)
{
    // The function type is made from the arguments as passed, so their number and types must fit
    // the export: with WINAPI the callee clears the stack on x86.
    return As<Result(WINAPI*)(Arguments...)>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal)))(arguments...);
}

struct Library {
    std::string file;
    WORD major, minor, build;
};

const Library kLibraries[] = {{"Brenvik.dll", 3, 7, 122},  {"Fennor.dll", 2, 12, 372},  {"Dostal.dll", 1, 27, 401},
                              {"Galdry.dll", 2, 16, 1224}, {"Hoskel.dll", 2, 18, 1213}, {"Lumret.dll", 2, 19, 1215}};

std::string PathOf(HMODULE module)
{
    char path[MAX_PATH];
    return {path, GetModuleFileNameA(module, path, MAX_PATH)};
}

std::string Hex(DWORD value)
{
    // Pads to 8 lower-case digits, as the traces do: 300 becomes 0x0000012c.
    char text[16];
    wsprintfA(text, "0x%08x", value);
    return text;
}

Strings ImportsOf(HMODULE module)
{
    Strings names;
    // The name in an import descriptor is an offset from the image's base, not a pointer.
    for (const IMAGE_IMPORT_DESCRIPTOR& import : ImageImports(module))
        names.push_back(AtImageOffset<char>(module, import.Name));
    return names;
}

} // namespace

TEST_CASE("each library traces its load and unload, at its own address, and leaves nothing behind")
{
    for (const Library& library : kLibraries) {
        const DebugOutput output;
        LoadedModule module{LoadLibraryA(library.file.c_str())};
        REQUIRE(module);
        // The path has to be read while the module is still loaded.
        const std::string rest = " (explicit) \"" + PathOf(module) + "\"\n";
        module.Reset();

        INFO(output.Text());
        CHECK(output.Contains(library.file + " - initializing" + rest));
        CHECK(output.Contains(library.file + " - terminating" + rest));
        CHECK(!output.Contains("Outstanding"));
        // Once a library is gone, Brenvik must be gone too, so no reference to it was left behind.
        CHECK(!GetModuleHandleA("Brenvik.dll"));
    }
}

TEST_CASE("each library gives its version through both exports and its resource")
{
    for (const auto& [file, major, minor, build] : kLibraries) {
        const LoadedModule module{LoadLibraryA(file.c_str())};
        const auto getVersion = As<DLLGETVERSIONPROC>(GetProcAddress(module, "DllGetVersion"));
        // Starts with the size of the larger structure, which must be refused without filling in a
        // version.
        DLLVERSIONINFO info{sizeof(DLLVERSIONINFO2)};
        CHECK(getVersion(nullptr) == E_POINTER);
        CHECK(getVersion(&info) == E_INVALIDARG);
        CHECK(info.dwMajorVersion == 0);
        info.cbSize = sizeof(info);
        CHECK(getVersion(&info) == S_OK);
        CHECK(std::vector{info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber, info.dwPlatformID} ==
              std::vector<DWORD>{major, minor, build, DLLVER_PLATFORM_WINDOWS});

        const auto getWords = As<ZODLLGETVERSIONPROC>(GetProcAddress(module, "ZoDllGetVersion"));
        DWORD low = 0;
        const DWORD high = getWords(&low);
        // The major number is in the high word: 3.7 gives 0x00030007, and build 122 gives a low
        // part of 0x0001007A.
        CHECK(high == MAKELONG(minor, major));
        CHECK(low == MAKELONG(build, 1));
        CHECK(getWords(nullptr) == high);

        BYTE resource[4096];
        VS_FIXEDFILEINFO* fixed;
        UINT size;
        REQUIRE(GetFileVersionInfoA(PathOf(module).c_str(), 0, sizeof(resource), resource));
        // The pointer returned leads into the resource buffer, which must outlive its use.
        REQUIRE(VerQueryValueA(resource, "\\", reinterpret_cast<void**>(&fixed), &size));
        CHECK(fixed->dwFileVersionMS == high);
        CHECK(fixed->dwFileVersionLS == MAKELONG(build, 1));
        CHECK(fixed->dwProductVersionLS == MAKELONG(2130, 17));
        CHECK(fixed->dwFileFlags == VS_FF_DEBUG);
    }
}

TEST_CASE("only Brenvik hears of threads")
{
    std::vector<LoadedModule> modules;
    for (const Library& library : kLibraries)
        modules.emplace_back(LoadLibraryA(library.file.c_str()));
    // Created after the loads, so that the two thread messages must be the whole output.
    const DebugOutput output;
    const Thread thread{[] {}};
    thread.Join();
    CHECK(output.Lines() == Strings{"Brenvik.dll - thread attaching (" + Hex(thread.Id()) + ")\n",
                                    "Brenvik.dll - thread detaching (" + Hex(thread.Id()) + ")\n"});
}

TEST_CASE("Brenvik imports KERNEL32 alone, and binds the rest at first use")
{
    const LoadedModule brenvik{LoadLibraryA("Brenvik.dll")};
    CHECK(ImportsOf(brenvik) == Strings{"KERNEL32.dll"});

    char text[16];
    // wsprintfA takes variable arguments and is not WINAPI, so it cannot go through Call.
    As<decltype(&wsprintfA)>(GetProcAddress(brenvik, MAKEINTRESOURCEA(kWsprintfA)))(text, "%s%d", "AB", 7);
    CHECK(std::string{Call<LPSTR>(brenvik, kCharLowerA, text)} == "ab7");
}

TEST_CASE("a relocated library works, and says so when it loads")
{
    // Reserving Brenvik's preferred address before the load forces the loader to place it
    // elsewhere.
    void* occupied = VirtualAlloc(As<void*>(0x53790000), 1, MEM_RESERVE, PAGE_NOACCESS);
    REQUIRE(occupied);
    DebugOutput output;
    LoadedModule brenvik{LoadLibraryA("Brenvik.dll")};
    CHECK(output.Contains("\" - WARNING: relocated from 0x53790000 => " + Hex(As<DWORD>(brenvik.Get())) + "\n"));
    // Drops the load's warning, so that the check below sees the unload alone.
    output.Clear();
    brenvik.Reset();
    CHECK(!output.Contains("WARNING"));
    VirtualFree(occupied, 0, MEM_RELEASE);
}

TEST_CASE("the unload reports leaks with file and line")
{
    const DebugOutput output;
    {
        // The inner scope unloads Brenvik while output is still recording; both blocks are left
        // unfreed on purpose.
        const LoadedModule brenvik{LoadLibraryA("Brenvik.dll")};
        Call(brenvik, kMemAllocDbg, "C:\\leaky.cpp", 42, 10);
        Call(brenvik, kMemAlloc, 1000);
    }
    CHECK(output.Contains("Memory leak:\nC:\\leaky.cpp(42): Outstanding block at "));
    CHECK(output.Contains("Heap: Outstanding allocated block at "));
    // The 1000 bytes asked for are reported as 1004.
    CHECK(output.Text().ends_with(", size 1004\n"));
}
