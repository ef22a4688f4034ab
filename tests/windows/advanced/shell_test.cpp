#include "fixtures.h"

#include <hoskel/shell.h>
#include <incpriv/owner.h>
#include <tests/support/char_sets.h>

#include <algorithm>
#include <cstring>

TEST_CASE("the shell's allocator serves blocks that the task allocator knows")
{
    auto* block = static_cast<char*>(ShellAlloc(4));
    REQUIRE(block);
    std::strcpy(block, "abc");
    block = static_cast<char*>(ShellRealloc(block, 4000));
    CHECK(block == std::string{"abc"});
    CHECK(ShellGetSize(block) == 4000);
    CHECK(ShellDidAlloc(block) == 1);
    ShellFree(block);
}

TEST_CASE("without an allocator each function says so and fails")
{
    // mov eax, E_FAIL; ret 4
    BYTE patch[] = {0xB8, 0x05, 0x40, 0x00, 0x80, 0xC2, 0x04, 0x00};
    auto* const code = As<BYTE*>(GetProcAddress(LoadLibraryA("SHELL32.DLL"), "SHGetMalloc"));
    DWORD protection;
    REQUIRE(VirtualProtect(code, sizeof(patch), PAGE_EXECUTE_READWRITE, &protection));
    const auto swapCode = [&] { std::swap_ranges(std::begin(patch), std::end(patch), code); };
    swapCode();
    const ScopeExit restore{swapCode};

    const DebugOutput output;
    const ExpectAssertions assertions{"0", "0", "0", "0", "0"};
    CHECK_FALSE(ShellAlloc(1));
    CHECK_FALSE(ShellRealloc(nullptr, 1));
    ShellFree(nullptr);
    CHECK(ShellDidAlloc(nullptr) == -1);
    CHECK(ShellGetSize(nullptr) == 0);
    for (const std::string name : {"Alloc", "Realloc", "Free", "DidAlloc", "GetSize"})
        CHECK(output.Contains("Shell" + name + ": failed to get shell allocator!\n"));
}

TEST_CASE_TEMPLATE("the entry points pass their arguments and results through", Char, char, WCHAR)
{
    LPITEMIDLIST list = nullptr;
    REQUIRE(Late_SHGetSpecialFolderLocation(nullptr, CSIDL_WINDOWS, &list) == S_OK);
    Char path[MAX_PATH];
    CHECK(ZO_AW(Char, Late_SHGetPathFromIDList)(list, path));
    ShellFree(list);
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    CHECK(lstrcmpiA(Ascii(path).c_str(), windows) == 0);

    ZO_AW_TYPE(Char, SHFILEINFO) info;
    CHECK(ZO_AW(Char, Late_SHGetFileInfo)(path, 0, &info, sizeof(info), SHGFI_DISPLAYNAME));
    CHECK(lstrcmpiA(Ascii(info.szDisplayName).c_str(), "windows") == 0);
}
