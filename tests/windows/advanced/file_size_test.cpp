#include "fixtures.h"

#include <hoskel/file_size.h>
#include <incpriv/owner.h>
#include <tests/support/char_sets.h>
#include <tests/support/memory.h>
#include <tests/support/temp_directory.h>

#include <algorithm>

namespace {

constexpr ULONGLONG kGigabyte = 1 << 30;

struct Tree : TempDirectory {
    Tree()
    {
        AddSized("top.bin", 1);
        AddSized("Sub\\a.bin", 20);
        AddSized("Sub\\deep\\b", 300);
        AddDirectory("empty");
    }
    ~Tree() { FileSize_ClearCache(); }

    // Nothing is written, so a huge file costs no space.
    void AddSized(LPCSTR name, ULONGLONG size) const
    {
        const FileHandle file{
            CreateFileA(AddFile(name, "").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        REQUIRE(SetFilePointerEx(file, {.QuadPart = static_cast<LONGLONG>(size)}, nullptr, FILE_BEGIN));
        REQUIRE(SetEndOfFile(file));
    }

    template <class Char = char>
    LONG SizeOf(LPCSTR name) const
    {
        return ZO_AW(Char, FileSize_Calc)(TextIn<Char>{Path()}, TextIn<Char>{name});
    }

    LeakCheck leaks;
};

template <class Char = char>
std::string TextOf(DWORD size)
{
    Char text[40];
    CHECK(ZO_AW(Char, FileSize_ToString)(text, 40, size) == 40);
    return Ascii(text);
}

LPCSTR groupingPattern;

template <class Char>
int WINAPI GetGrouping(LCID, LCTYPE, Char* text, int size)
{
    return rt::CopyTruncated<Char>(text, TextIn<Char>{groupingPattern}, size) + 1;
}

} // namespace

TEST_CASE_TEMPLATE("a folder's size is that of all files below it", Char, char, WCHAR)
{
    const Tree tree;
    CHECK(tree.SizeOf<Char>("top.bin") == 1);
    CHECK(tree.SizeOf<Char>("empty") == 0);
    CHECK(tree.SizeOf<Char>(nullptr) == 321);
    CHECK(tree.SizeOf<Char>("Sub") == 320);
    CHECK(tree.SizeOf<Char>("missing") == -1);
    CHECK(tree.SizeOf<Char>(std::string(MAX_PATH - tree.Path().size() - 1, 'x').c_str()) == -1);
}

TEST_CASE_FIXTURE(Tree, "totals of folders, but not of files, are remembered for both forms until the cache is cleared")
{
    std::string deep = *this / "sub\\deep";
    CharLowerA(deep.data());
    DebugOutput output;
    CHECK(SizeOf("Sub\\deep") == 300);
    CHECK(SizeOf("Sub\\deep\\b") == 300);
    CHECK(output.Text() == "Searching directory: " + deep + "\n");

    AddSized("Sub\\deep\\b", 400);
    output.Clear();
    CHECK(SizeOf<WCHAR>("SUB\\DEEP") == 300);
    CHECK(output.Text() == "Searching directory: " + deep + " - MAPPED!\n");
    CHECK(SizeOf("Sub\\deep\\b") == 400);
    CHECK(SizeOf(nullptr) == 321);
    FileSize_ClearCache();
    CHECK(SizeOf(nullptr) == 421);
}

TEST_CASE_FIXTURE(Tree, "a size of 2 GB is negative, and one of 4 GB is a failure and not a small size")
{
    AddSized("huge\\file", 4 * kGigabyte + 5);
    AddSized("large\\file", 3 * kGigabyte);
    AddSized("sum\\one", 2 * kGigabyte);
    AddSized("sum\\two", 2 * kGigabyte + 5);
    CHECK(SizeOf("huge\\file") == -1);
    CHECK(SizeOf("huge") == -1);
    CHECK(SizeOf("sum") == -1);
    CHECK(SizeOf("large") == static_cast<LONG>(3 * kGigabyte));
    CHECK(SizeOf(nullptr) < 0);

    AddSized("large\\file", 7);
    CHECK(SizeOf("large") == 7);
}

TEST_CASE_FIXTURE(Tree, "WM_QUIT stops the walk, and still reaches the application")
{
    PostQuitMessage(42);
    CHECK(SizeOf(nullptr) == -1);
    MSG message;
    REQUIRE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
    CHECK((message.message == WM_QUIT && message.wParam == 42));
    CHECK(SizeOf(nullptr) == 321);
}

TEST_CASE_FIXTURE(Tree, "a search that cannot start fails, and a shortage of memory only costs the cache")
{
    {
        const ImportPatch noSearch{kHoskel, "FindFirstFileA", Always<-1, int, int>};
        const DebugOutput output;
        CHECK(SizeOf("empty") == -1);
        CHECK(output.Contains("FileSize_Calc: unable to determine FindFile info for "));
        CHECK(output.Contains("\\empty\\*.*\n"));
    }
    for (const int successes : {0, 1}) {
        FileSize_ClearCache();
        const FailingAllocation failure{successes};
        CHECK(SizeOf(nullptr) == 321);
    }
}

TEST_CASE_TEMPLATE("a size reads as bytes or kilobytes, grouped by the locale's pattern", Char, char, WCHAR)
{
    const ImportPatch locale{kHoskel, Pick<Char>("GetLocaleInfoA", "GetLocaleInfoW"), GetGrouping<Char>};
    const struct {
        LPCSTR pattern;
        DWORD size;
        std::string text;
    } rows[] = {{"3;0", 0, "0 bytes"},
                {"3;0", 999, "999 bytes"},
                {"3;0", 2047, "2,047 bytes"},
                {"3;0", 2048, "2 KB"},
                {"3;0", 1048576, "1,024 KB"},
                {"3;0", 0xFFFFFFFE, "4,194,303 KB"},
                {"3", 0xFFFFFFFE, "4194,303 KB"},
                {";3;2;0", 0xFFFFFFFE, "41,94,303 KB"},
                {"1;2", 0xFFFFFFFE, "4194,30,3 KB"},
                {"0;0", 0xFFFFFFFE, "4194303 KB"},
                {"", 2047, "2047 bytes"}};
    for (const auto& [pattern, size, text] : rows) {
        groupingPattern = pattern;
        CHECK(TextOf<Char>(size) == text);
    }
}

TEST_CASE_TEMPLATE("the text is cut or padded to the buffer", Char, char, WCHAR)
{
    const auto toString = ZO_AW(Char, FileSize_ToString);
    Char text[8];
    std::ranges::fill(text, 'x');
    CHECK(toString(text, 4, 100) == 4);
    CHECK(Ascii(text, 5) == std::string("100\0x", 5));
    CHECK(toString(text, 7, 2048) == 7);
    CHECK(Ascii(text, 8) == std::string("2 KB\0\0\0x", 8));
    CHECK(toString(text, 7, 0xFFFFFFFF) == 0);
    CHECK(Ascii(text) == "");
    CHECK(toString(nullptr, 7, 1) == 7);
}

TEST_CASE("the units come from the module that was named first")
{
    const HMODULE program = GetModuleHandleA(nullptr);
    CHECK(FileSize_Initialise(program) == 0);
    CHECK(TextOf(2048) == "2 KB");

    FileSize_Uninitialise();
    CHECK(FileSize_Initialise(program) == 1);
    CHECK(TextOf(2048) == "2 Ko");
    CHECK(TextOf<WCHAR>(2) == "2 octets");

    FileSize_Uninitialise();
    FileSize_Initialise(GetModuleHandleA(kHoskel));
}
