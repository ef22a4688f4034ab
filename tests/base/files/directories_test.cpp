/*
 * Checks that directories are created and removed by path, that the calls still reserved fail with
 * a trace and change nothing, and that drive media are sorted into floppy, not floppy or unknown.
 * The path tests run for char and WCHAR inside a TempDirectory, and look at the file system
 * afterwards as well as at the return value.
 */
#include <base/files/media_type.h>
#include <brenvik/directory.h>
#include <brenvik/file.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>
#include <tests/support/temp_directory.h>

namespace {

template <class Char>
bool IsDirectory(const std::string& path)
{
    const DWORD attributes = ZO_AW(Char, GetFileAttributes)(TextIn<Char>{path});
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first test a
    // missing path would count as a directory.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

TEST_CASE_TEMPLATE("a directory is created with its missing parents", Char, char, WCHAR)
{
    const TempDirectory tree{{"a\\", "file"}};
    // The order matters: the first row creates a\b\c and the second finds it there. An existing
    // directory is a success that still sets ERROR_FILE_EXISTS; a file in the way is a failure.
    const struct {
        LPCSTR path;
        BOOL created;
        DWORD error;
    } rows[] = {
        {"a\\b\\c", TRUE, ERROR_SUCCESS},      {"a\\b\\c", TRUE, ERROR_FILE_EXISTS},
        {"a\\d\\", TRUE, ERROR_SUCCESS},       {"a", TRUE, ERROR_FILE_EXISTS},
        {"file", FALSE, ERROR_ALREADY_EXISTS}, {"file\\x", FALSE, ERROR_ALREADY_EXISTS},
    };
    for (const auto& [path, created, error] : rows) {
        CAPTURE(path);
        // A value that no row expects, so that even ERROR_SUCCESS must have been set by the call.
        SetLastError(12345);
        CHECK(ZO_AW(Char, CreateDirectoryRecurse)(TextIn<Char>{tree / path}, nullptr) == created);
        CHECK(GetLastError() == error);
        CHECK(IsDirectory<Char>(tree / path) == static_cast<bool>(created));
    }

    // What cannot be a directory anywhere.
    const struct {
        // The last path is MAX_PATH - 1 characters long: with a tree path of 40, the separator and
        // 218 letters make 259. That fits a MAX_PATH buffer but exceeds what CreateDirectory
        // takes.
        std::string path;
        DWORD error;
    } failures[] = {
        {"", ERROR_DIRECTORY},
        {"Q:\\x", ERROR_CANNOT_MAKE},
        {"Q:\\x\\y", ERROR_CANNOT_MAKE},
        {"<>", ERROR_INVALID_NAME},
        {tree.Path() + '\\' + std::string(MAX_PATH - tree.Path().size() - 2, 'l'), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const auto& [path, error] : failures) {
        CAPTURE(path);
        CHECK(!ZO_AW(Char, CreateDirectoryRecurse)(TextIn<Char>{path}, nullptr));
        CHECK(GetLastError() == error);
        CHECK(!IsDirectory<Char>(path));
    }
    CHECK(!ZO_AW(Char, CreateDirectoryRecurse)(nullptr, nullptr));
    CHECK(GetLastError() == ERROR_DIRECTORY);
}

TEST_CASE_TEMPLATE("directories are created and removed by flags, but not yet recursively removed", Char, char, WCHAR)
{
    const TempDirectory tree{{"full\\file"}};
    CHECK(!ZO_AW(Char, File_CreateDirectory)(TextIn<Char>{tree / "x\\y"}, 0));
    CHECK(ZO_AW(Char, File_CreateDirectory)(TextIn<Char>{tree / "x\\y"}, ZODIRF_RECURSE));
    // Removes y but leaves its parent x, which the DeleteDirectoryRecurse call below needs.
    CHECK(ZO_AW(Char, File_RemoveDirectory)(TextIn<Char>{tree / "x\\y"}, 0));
    CHECK(!IsDirectory<Char>(tree / "x\\y"));

    const std::string trace =
        Pick<Char>("DeleteDirectoryRecurseA not yet implemented!\n", "DeleteDirectoryRecurseW not yet implemented!\n");
    // Both flag values must end in the same trace as a direct call of DeleteDirectoryRecurse.
    for (const UINT flags : {ZODIRF_RECURSE, ZODIRF_RECURSE | ZODIRF_FORCE}) {
        const DebugOutput output;
        CHECK(!ZO_AW(Char, File_RemoveDirectory)(TextIn<Char>{tree / "full"}, flags));
        CHECK(output.Text() == trace);
    }
    const DebugOutput output;
    CHECK(!ZO_AW(Char, DeleteDirectoryRecurse)(TextIn<Char>{tree / "x"}, TRUE, 0));
    CHECK(output.Text() == trace);
    CHECK(IsDirectory<Char>(tree / "x"));
    CHECK(IsDirectory<Char>(tree / "full"));
}

TEST_CASE_TEMPLATE("moving a file is reserved", Char, char, WCHAR)
{
    const TempDirectory tree{{"file"}};
    const DebugOutput output;
    CHECK(ZO_AW(Char, File_Move)(TextIn<Char>{tree / "file"}, TextIn<Char>{tree / "moved"}, 0) ==
          FILE_MOVE_NOT_IMPLEMENTED);
    CHECK(output.Text() == Pick<Char>("File_MoveA is not yet implemented!\n", "File_MoveW is not yet implemented!\n"));
    CHECK(GetFileAttributesA((tree / "file").c_str()) != INVALID_FILE_ATTRIBUTES);
}

TEST_CASE("a drive's media tell whether it is a floppy")
{
    // Wine refuses the question of the media, so only the two failures can be seen whole.
    CHECK(Drive_IsFloppy('C') == ZODRIVE_UNKNOWN_MEDIA);
    CHECK(Drive_IsFloppyW(L'C') == ZODRIVE_UNKNOWN_MEDIA);
    // Looks from Q onwards for a letter without a drive, as the machine may have one at Q.
    char missing = 'Q';
    while (GetDriveTypeA(std::string{missing, ':', '\\'}.c_str()) != DRIVE_NO_ROOT_DIR)
        ++missing;
    CHECK(Drive_IsFloppy(missing) == ZODRIVE_CANNOT_OPEN);
    // For Q this passes 0x4151, and the answer must be the same as for the plain letter.
    CHECK(Drive_IsFloppyW(0x4100 | missing) == ZODRIVE_CANNOT_OPEN);

    // Some floppy formats are expected as unknown media, and RemovableMedia does not count as a
    // floppy.
    const struct {
        MEDIA_TYPE media;
        int result;
    } rows[] = {
        {Unknown, ZODRIVE_UNKNOWN_MEDIA},     {F5_1Pt2_512, ZODRIVE_FLOPPY},          {F3_1Pt44_512, ZODRIVE_FLOPPY},
        {F5_160_512, ZODRIVE_FLOPPY},         {RemovableMedia, ZODRIVE_NOT_FLOPPY},   {FixedMedia, ZODRIVE_NOT_FLOPPY},
        {F3_120M_512, ZODRIVE_UNKNOWN_MEDIA}, {F5_1Pt23_1024, ZODRIVE_UNKNOWN_MEDIA},
    };
    for (const auto& [media, result] : rows)
        CHECK(ClassifyMedia(media) == result);
}
