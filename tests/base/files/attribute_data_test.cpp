/*
 * Exercises reading and writing a file's attributes and times by path, once with char and once
 * with WCHAR. ZO_AW picks the function for the character type, and TextIn<Char> carries the path
 * in that type. Results are compared with the system's own call or with two fixed times. Failures
 * show in the return value and GetLastError, and an unsupported flag also in a trace.
 */
#include <brenvik/file.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>
#include <tests/support/temp_directory.h>

namespace {

// FILETIME has no == of its own; CompareFileTime gives 0 for equal times.
bool operator==(const FILETIME& first, const FILETIME& second) { return CompareFileTime(&first, &second) == 0; }

// The low half stands first, so kAccess is 0x01D0000012345600, which is later than kWrite. The two
// differ so that mixing up the fields shows.
constexpr FILETIME kAccess{0x12345600, 0x01D00000};
constexpr FILETIME kWrite{0x65432100, 0x01C00000};

} // namespace

TEST_CASE_TEMPLATE("a file's attribute data is read as the system gives it", Char, char, WCHAR)
{
    const TempDirectory tree{{"directory\\"}};
    const TextIn<Char> file{tree.AddFile("file", "12345")}, directory{tree / "directory"};
    for (const Char* path : {static_cast<const Char*>(file), static_cast<const Char*>(directory)}) {
        WIN32_FILE_ATTRIBUTE_DATA data, system;
        REQUIRE(ZO_AW(Char, GetFileAttributesEx)(path, GetFileExInfoStandard, &system));
        CHECK(ZO_AW(Char, GetFileAttributeData)(path, &data) == system.dwFileAttributes);
        // Comparing raw bytes works because the structure is built from 32-bit fields alone, with
        // no padding between them.
        CHECK(Rt_memcmp(&data, &system, sizeof data) == 0);
    }

    // Starts at 0, so the invalid value found below must have been written by the failing call.
    WIN32_FILE_ATTRIBUTE_DATA data{.dwFileAttributes = 0};
    CHECK(ZO_AW(Char, GetFileAttributeData)(TextIn<Char>{tree / "missing"}, &data) == INVALID_FILE_ATTRIBUTES);
    CHECK(data.dwFileAttributes == INVALID_FILE_ATTRIBUTES);
    CHECK(ZO_AW(Char, GetFileAttributeData)(nullptr, &data) == INVALID_FILE_ATTRIBUTES);
    CHECK(GetLastError() == ERROR_INVALID_NAME);
    CHECK(ZO_AW(Char, GetFileAttributeData)(file, nullptr) == INVALID_FILE_ATTRIBUTES);
    CHECK(GetLastError() == ERROR_INVALID_PARAMETER);
}

TEST_CASE_TEMPLATE("a file's attributes and times are changed by the flags", Char, char, WCHAR)
{
    const TempDirectory tree;
    const TextIn<Char> file{tree.AddFile("file", "x")};
    WIN32_FILE_ATTRIBUTE_DATA before;
    ZO_AW(Char, GetFileAttributeData)(file, &before);

    // Only the named fields change; flags 0 name the attributes and the three times.
    WIN32_FILE_ATTRIBUTE_DATA wanted = before;
    // Three fields are altered but the flag names one, so the other two must not reach the file.
    wanted.dwFileAttributes = FILE_ATTRIBUTE_READONLY;
    wanted.ftLastAccessTime = kAccess;
    wanted.ftLastWriteTime = kWrite;
    CHECK(ZO_AW(Char, SetFileAttributeData)(file, &wanted, ZOSFADF_LASTWRITETIME));
    WIN32_FILE_ATTRIBUTE_DATA after;
    ZO_AW(Char, GetFileAttributeData)(file, &after);
    CHECK(after.ftLastWriteTime == kWrite);
    CHECK(after.dwFileAttributes == before.dwFileAttributes);
    // Compared with kAccess and not with the earlier value, because the system may move the last
    // access time by itself.
    CHECK(!(after.ftLastAccessTime == kAccess));

    // A new write time, so that the check below cannot pass on the kWrite left by the first call.
    wanted.ftLastWriteTime = kAccess;
    CHECK(ZO_AW(Char, SetFileAttributeData)(file, &wanted, 0));
    ZO_AW(Char, GetFileAttributeData)(file, &after);
    CHECK((after.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0); // Wine adds the archive bit
    CHECK(after.ftLastAccessTime == kAccess);
    CHECK(after.ftLastWriteTime == kAccess);
    ZO_AW(Char, File_SetAttributes)(file, FILE_ATTRIBUTE_NORMAL);

    // The tree holds no file x, yet its rows expect ERROR_INVALID_PARAMETER and not
    // ERROR_FILE_NOT_FOUND: the arguments are judged before the file is looked for.
    const struct {
        LPCSTR path;
        const WIN32_FILE_ATTRIBUTE_DATA* data;
        DWORD flags;
        DWORD error;
        std::string trace;
    } rows[] = {
        {nullptr, &wanted, 0, ERROR_INVALID_PARAMETER, ""},
        {"", &wanted, 0, ERROR_INVALID_PARAMETER, ""},
        {"x", nullptr, 0, ERROR_INVALID_PARAMETER, ""},
        {"x", &wanted, ZOSFADF_SIZE, ERROR_INVALID_PARAMETER,
         Pick<Char>("SetFileAttributeDataA does not support the ZOSFADF_SIZE flag at this time!\n",
                    "SetFileAttributeDataW does not support the ZOSFADF_SIZE flag at this time!\n")},
        {"missing", &wanted, 0, ERROR_FILE_NOT_FOUND, ""},
    };
    for (const auto& [path, data, flags, error, trace] : rows) {
        const DebugOutput output;
        // An empty path stays empty; joined to the tree it would name the directory itself.
        const std::string fullPath = path && *path ? tree / path : "";
        CHECK(!ZO_AW(Char, SetFileAttributeData)(TextIn<Char>{path ? fullPath.c_str() : nullptr}, data, flags));
        CHECK(GetLastError() == error);
        CHECK(output.Text() == trace);
    }
}

TEST_CASE_TEMPLATE("a file's times are read and written by its name", Char, char, WCHAR)
{
    const TempDirectory tree{{"directory\\"}};
    const TextIn<Char> file{tree.AddFile("file", "x")};
    CHECK(ZO_AW(Char, SetFileTimes)(file, nullptr, &kAccess, &kWrite));
    FILETIME creation{}, access{}, write{};
    CHECK(ZO_AW(Char, GetFileTimes)(file, &creation, &access, &write));
    CHECK(access == kAccess);
    CHECK(write == kWrite);
    // The three times are optional, even all at once.
    CHECK(ZO_AW(Char, GetFileTimes)(file, nullptr, nullptr, nullptr));

    // Without backup semantics a directory cannot be opened, so it has no times here.
    const TextIn<Char> directory{tree / "directory"};
    CHECK(!ZO_AW(Char, GetFileTimes)(directory, &creation, nullptr, nullptr));
    CHECK(!ZO_AW(Char, SetFileTimes)(directory, nullptr, &kAccess, nullptr));
    CHECK(!ZO_AW(Char, GetFileTimes)(TextIn<Char>{tree / "missing"}, &creation, nullptr, nullptr));
}
