#include "fixtures.h"

#include <hoskel/file_image.h>
#include <tests/support/char_sets.h>
#include <tests/support/memory.h>
#include <tests/support/temp_directory.h>

namespace {

int IndexOf(const std::string& path) { return FileImage_GetIndexA(path.c_str(), nullptr, nullptr); }

int ImageCount()
{
    const int count = ImageList_GetImageCount(FileImage_GetLargeImageList());
    CHECK(ImageList_GetImageCount(FileImage_GetSmallImageList()) == count);
    return count;
}

// Hoskel's own is the only reference, so dropping it empties the lists and the cache.
void Restart()
{
    FileImage_Uninitialise();
    REQUIRE(FileImage_Initialise() == 0);
}

struct Files {
    ~Files() { Restart(); }

    LeakCheck leaks;
    TempDirectory tree{{"a.zoqa", "sub\\B.ZOQA", "c.zoqb", "bare", "one.exe", "two.EXE", "dir.zoqa\\"}};
};

} // namespace

TEST_CASE_FIXTURE(Files, "files share an icon by extension; folders and executables have one for each spelling")
{
    ON_NT_AND_9X();
    const std::pair<LPCSTR, int> rows[] = {{"a.zoqa", 0},   {"sub\\B.ZOQA", 0}, {"c.zoqb", 1},  {"bare", 2},
                                           {"one.exe", 3},  {"two.EXE", 4},     {"ONE.exe", 5}, {"sub", 6},
                                           {"dir.zoqa", 7}, {"SUB", 8},         {"no.zoqa", -1}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [name, index] : rows)
            CHECK_MESSAGE(IndexOf(tree / name) == index, std::string{name});
    }
    CHECK(ImageCount() == 9);

    int width, height;
    ImageList_GetIconSize(FileImage_GetLargeImageList(), &width, &height);
    CHECK((width == 32 && height == 32));
    ImageList_GetIconSize(FileImage_GetSmallImageList(), &width, &height);
    CHECK((width == 16 && height == 16));
}

TEST_CASE_FIXTURE(Files, "a drive has one icon, however its root is written")
{
    ON_NT_AND_9X();
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    REQUIRE(SetCurrentDirectoryA("C:\\"));
    for (LPCSTR root : {"", "\\", "C:\\", "c:"})
        CHECK(IndexOf(root) == 0);
    SetCurrentDirectoryA(current);
    CHECK(IndexOf("1:\\") == -1);
    CHECK(IndexOf("[:") == -1);
    CHECK(ImageCount() == 1);

    char type[] = "stale";
    WCHAR wideType[] = L"stale";
    ULONG size = 6;
    FileImage_GetIndexA("C:\\", type, &size);
    FileImage_GetIndexW(L"C:\\", wideType, &size);
    CHECK(Strings{type, Ascii(wideType)} == Strings{"", "stale"});
    CHECK(size == 6);
}

TEST_CASE_TEMPLATE("the type is copied when it fits, and its size is told when it does not", Char, char, WCHAR)
{
    const Files files;
    const struct {
        LPCSTR name;
        ULONG size;
        std::string type;
        ULONG sizeAfter;
    } rows[] = {{"a.zoqa", 3, "", 10},
                {"a.zoqa", 9, "", 10},
                {"a.zoqa", 10, "ZOQA File", 10},
                {"c.zoqb", 900, "ZOQB File", 900},
                {"bare", 20, "File", 20},
                {"sub", 20, "", 20},
                {"sub", 20, "", 0},
                {"no.zoqa", 20, "", 20}};
    for (const auto& row : rows) {
        CAPTURE(std::string{row.name});
        const GuardedBlock block{row.size * sizeof(Char)};
        Char* type = rt::Copy(block.Data<Char>(), ZO_TEXT(Char, "x"));
        ULONG size = row.size;
        ZO_AW(Char, FileImage_GetIndex)(TextIn<Char>{files.tree / row.name}, type, &size);
        CHECK(Ascii(type) == row.type);
        CHECK(size == row.sizeAfter);
    }

    Char type[20] = {'x'};
    CHECK(ZO_AW(Char, FileImage_GetIndex)(TextIn<Char>{files.tree / "a.zoqa"}, type, nullptr) == 0);
    CHECK(Ascii(type) == "");
    CHECK(ZO_AW(Char, FileImage_GetIndex)(nullptr, nullptr, nullptr) == -1);
}

TEST_CASE_FIXTURE(Files, "a size without a buffer is reported for a new extension, and a long ANSI path is refused")
{
    ULONG size = 100;
    const ExpectAssertions assertions{"pszType"};
    CHECK(FileImage_GetIndexW(TextIn<WCHAR>{tree / "a.zoqa"}, nullptr, &size) == 0);
    CHECK(size == 10);
    CHECK(IndexOf("C:" + std::string(300, '\\')) == -1);
}

TEST_CASE_FIXTURE(Files, "a failure leaves the lists in step and is not remembered")
{
    IndexOf(tree / "bare");
    {
        const ImportPatch noSmallIcon{kHoskel, "ImageList_GetIcon", +[](HIMAGELIST list, int i, UINT flags) WINAPI {
                                          int width, height;
                                          ImageList_GetIconSize(list, &width, &height);
                                          return width == GetSystemMetrics(SM_CXSMICON)
                                                     ? nullptr
                                                     : ImageList_GetIcon(list, i, flags);
                                      }};
        CHECK(IndexOf(tree / "a.zoqa") == -1);
    }
    for (int successes = 0;; ++successes) {
        CHECK(ImageCount() == 1);
        const FailingAllocation failure{successes};
        const int index = IndexOf(tree / "a.zoqa");
        CHECK(index == (failure.Struck() ? -1 : 1));
        if (!failure.Struck())
            break;
    }
}

TEST_CASE_FIXTURE(Files, "the library is counted, and refuses work when it is down")
{
    IndexOf(tree / "bare");
    FileImage_Initialise();
    FileImage_Uninitialise();
    CHECK(ImageCount() == 1);

    FileImage_Uninitialise();
    const DebugOutput output;
    const ExpectAssertions assertions{"0"};
    CHECK(IndexOf(tree / "bare") == -1);
    CHECK(output.Contains("File image library has not been initialised!\n"
                          " Call FileImage_Initialise() in the application initialisation.\n"));
    FileImage_Initialise();
    CHECK(ImageCount() == 0);
}
