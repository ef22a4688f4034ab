/*
 * Checks that an open file's handle is turned back into a path with a drive letter. The first two
 * tests use real files, for buffer sizes and for handles that give no name. The last one patches
 * three imports of Brenvik.dll, so that invented device names and drives reach the translation,
 * with mappedName carrying the name for each row.
 */
#include <brenvik/file.h>
#include <incpriv/cast.h>
#include <incpriv/owner.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>
#include <tests/support/import_patch.h>
#include <tests/support/temp_directory.h>

#include <algorithm>
#include <iterator>

namespace {

FileHandle Open(const std::string& path)
{
    return FileHandle{CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
}

// A machine whose volumes are numbered past 9, as Windows names them.
LPCWSTR mappedName;

// Stands in for GetMappedFileNameW: it ignores the handle and address and returns the length
// without the terminator.
DWORD WINAPI MappedName(HANDLE, void*, LPWSTR name, DWORD size)
{
    lstrcpynW(name, mappedName, size);
    return lstrlenW(name);
}

FARPROC WINAPI ProcAddress(HMODULE module, LPCSTR name)
{
    // An import by ordinal has a zero high word and is no string, so it must not reach lstrcmpA.
    if (HIWORD(name) && lstrcmpA(name, "GetMappedFileNameW") == 0)
        return As<FARPROC>(MappedName);
    return GetProcAddress(module, name);
}

DWORD WINAPI DriveStrings(DWORD size, LPWSTR roots)
{
    // Two roots of four characters each and the closing zero make 9; the returned count of 8
    // leaves out the last zero.
    constexpr WCHAR kRoots[] = L"B:\\\0C:\\\0";
    Rt_memcpy(roots, kRoots, std::min<DWORD>(size, std::size(kRoots)) * sizeof(WCHAR));
    return std::size(kRoots) - 1;
}

DWORD WINAPI DosDevice(LPCWSTR drive, LPWSTR device, DWORD size)
{
    // B's device name is the beginning of C's, and B is listed first, so a plain prefix match
    // would take HarddiskVolume10 for B. One character is kept back for the second zero: a name of
    // 23 characters returns 25.
    lstrcpynW(device, drive[0] == 'B' ? L"\\Device\\HarddiskVolume1" : L"\\Device\\HarddiskVolume10", size - 1);
    device[lstrlenW(device) + 1] = 0;
    return lstrlenW(device) + 2;
}

} // namespace

TEST_CASE("the name of an open file is given with its drive")
{
    const TempDirectory tree;
    const std::string path = tree.AddFile("named file.txt", "contents");
    const FileHandle file = Open(path);
    const DWORD length = path.size();

    CHECK(GetFileNameFromHandleW(file, nullptr, 0) == length);
    std::wstring wide(length + 2, L'#');
    CHECK(GetFileNameFromHandleW(file, wide.data(), wide.size()) == length);
    // Case is ignored because the system may spell the path differently.
    CHECK(lstrcmpiW(wide.c_str(), std::wstring{path.begin(), path.end()}.c_str()) == 0);
    CHECK(wide[length] == 0);
    CHECK(Ascii(wide.c_str(), 2) == path.substr(0, 2));

    // A buffer that is too small, or just large enough, holds no terminator.
    for (const DWORD size : {4ul, length}) {
        std::wstring cut(length + 2, L'#');
        // The wide form returns the full length even when the name is cut to 4 characters.
        CHECK(GetFileNameFromHandleW(file, cut.data(), size) == length);
        CHECK(cut[size] == L'#');
        CHECK(lstrcmpiW(cut.substr(0, size).c_str(), std::wstring{path.begin(), path.begin() + size}.c_str()) == 0);
    }

    // The ANSI form gives what it copied, terminated when there is room.
    CHECK(GetFileNameFromHandleA(file, nullptr, 0) == length);
    std::string ansi(length + 2, '#');
    CHECK(GetFileNameFromHandleA(file, ansi.data(), ansi.size()) == length);
    CHECK(lstrcmpiA(ansi.c_str(), path.c_str()) == 0);
    std::string cut(8, '#');
    // Unlike the wide form, this returns the 4 characters copied; the other 4 in the buffer stay
    // untouched.
    CHECK(GetFileNameFromHandleA(file, cut.data(), 4) == 4);
    CHECK(cut.substr(4) == "####");
}

TEST_CASE("an empty file, or no file, has no name here")
{
    const TempDirectory tree;
    // Windows cannot map a file of length 0, and the name is asked of a mapping.
    const FileHandle empty = Open(tree.AddFile("empty", ""));
    WCHAR name[MAX_PATH];
    CHECK(GetFileNameFromHandleW(empty, name, MAX_PATH) == 0);
    CHECK(GetFileNameFromHandleA(empty, nullptr, 0) == 0);
    CHECK(GetFileNameFromHandleW(INVALID_HANDLE_VALUE, name, MAX_PATH) == 0);
}

TEST_CASE("a device's name is translated only when the name goes on after it")
{
    const TempDirectory tree;
    const FileHandle file = Open(tree.AddFile("mapped", "contents"));
    // GetMappedFileNameW is fetched through GetProcAddress, so that import is patched to hand out
    // MappedName.
    const ImportPatch procAddress{"Brenvik.dll", "GetProcAddress", ProcAddress};
    const ImportPatch driveStrings{"Brenvik.dll", "GetLogicalDriveStringsW", DriveStrings};
    const ImportPatch dosDevice{"Brenvik.dll", "QueryDosDeviceW", DosDevice};
    // A device must match up to a backslash: HarddiskVolume10 is C and not B, and
    // HarddiskVolume100 belongs to no drive and gives an empty name. Case is ignored.
    const struct {
        LPCWSTR mapped;
        std::string name;
    } rows[] = {
        {L"\\Device\\HarddiskVolume10\\dir\\file.txt", "C:\\dir\\file.txt"},
        {L"\\Device\\HarddiskVolume1\\file.txt", "B:\\file.txt"},
        {L"\\DEVICE\\harddiskvolume1\\file.txt", "B:\\file.txt"},
        {L"\\Device\\LanmanRedirector\\server\\share\\f", "\\\\server\\share\\f"},
        {L"\\??\\D:\\x", "D:\\x"},
        {L"\\Device\\HarddiskVolume100\\file.txt", ""},
        {L"\\Device\\Floppy0\\file.txt", ""},
    };
    for (const auto& [mapped, name] : rows) {
        CAPTURE(name);
        // Must be set before the call, during which MappedName reads it.
        mappedName = mapped;
        WCHAR translated[MAX_PATH] = {};
        CHECK(GetFileNameFromHandleW(file, translated, MAX_PATH) == name.size());
        CHECK(Ascii(translated) == name);
    }
}
