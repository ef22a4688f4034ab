/*
 * Creates summaries of version resources and checks their numbers, texts, dates and string tables.
 * One case reads a library's real resource; others write a resource made of Records into a copy of
 * this program and summarise that file, so that each length in it can be chosen. The narrow and
 * wide summaries are checked side by side, as only the narrow one carries string tables. Further
 * cases cover files that give no summary and the filling of format texts.
 */
#include "records.h"

#include <tests/support/temp_directory.h>

namespace {

// A copy of this program with the given version resource.
class VersionedFile {
public:
    // The program copies itself because the resource functions need a valid executable to write
    // to. The file is complete once the constructor returns, and it lasts as long as this object.
    explicit VersionedFile(const Record& root) : path{directory / "versioned.exe"}
    {
        char self[MAX_PATH];
        GetModuleFileNameA(nullptr, self, MAX_PATH);
        REQUIRE(CopyFileA(self, path.c_str(), FALSE));
        // FALSE keeps the resources that the copy already has.
        const HANDLE update = BeginUpdateResourceA(path.c_str(), FALSE);
        REQUIRE(update);
        Bytes bytes = Serialise(root);
        REQUIRE(UpdateResourceA(update, RT_VERSION, MAKEINTRESOURCEA(VS_VERSION_INFO),
                                MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_AUS), bytes.data(), bytes.size()));
        // The new resource is written to the file only here; FALSE means that the changes are kept
        // and not dropped.
        REQUIRE(EndUpdateResourceA(update, FALSE));
    }

    const std::string& Path() const { return path; }

private:
    // Must stay ahead of `path`, whose initialiser uses it: members are initialised in the order
    // of their declaration.
    TempDirectory directory;
    std::string path;
};

} // namespace

TEST_CASE("a library's version resource is summarised")
{
    const std::string path = ModulePath("Brenvik.dll");
    const Summary summary{VerInfo_CreateA(path.c_str())};
    REQUIRE(summary);
    CHECK(std::vector<WORD>(summary->fileVersion, summary->fileVersion + 4) == std::vector<WORD>{3, 7, 1, 122});
    // The text pads the third number to two digits and the fourth to four, so 3, 7, 1 and 122 give
    // 11 characters.
    CHECK(std::string{summary->fileVersionText} == "3.7.01.0122");
    CHECK(summary->fileVersionLength == 11);
    // The product version's text follows directly: 11 characters and a terminator make 12.
    CHECK(summary->productVersionText == summary->fileVersionText + 12);
    CHECK(std::string{summary->productVersionText} == "3.5.17.2130");
    CHECK(summary->productVersionLength == 11);
    // The texts lie right behind the structure in the same block, so they must not be used once
    // the summary is destroyed.
    CHECK(reinterpret_cast<const BYTE*>(summary->fileVersionText) ==
          reinterpret_cast<const BYTE*>(summary.Get()) + sizeof(VerInfoBlockA));
    CHECK(summary->fileFlags == VS_FF_DEBUG);
    CHECK(summary->fileFlagsMask == VS_FFI_FILEFLAGSMASK);
    CHECK(summary->fileOS == VOS__WINDOWS32);
    CHECK(summary->fileType == VFT_DLL);

    // The resource has no date, so the file's own is taken.
    FILETIME written;
    const FileHandle file{CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)};
    GetFileTime(file, nullptr, nullptr, &written);
    CHECK(CompareFileTime(&summary->fileTime, &written) == 0);

    const std::vector<Strings> tables = Tables(*summary);
    REQUIRE(tables.size() == 1);
    CHECK(tables[0].front() == "CompanyName=Torvale Software");
    CHECK(std::ranges::count(tables[0], "InternalName=Brenvik") == 1);
    CHECK(std::ranges::count(tables[0], "OriginalFilename=Brenvik.dll") == 1);

    // The wide summary has the same numbers, and no tables.
    const WideSummary wide{VerInfo_CreateW(std::wstring{path.begin(), path.end()}.c_str())};
    REQUIRE(wide);
    CHECK(Ascii(wide->fileVersionText) == "3.7.01.0122");
    CHECK(Ascii(wide->productVersionText) == "3.5.17.2130");
    // The offset is again 12, now counted in wide characters.
    CHECK(wide->productVersionText == wide->fileVersionText + 12);
    CHECK(CompareFileTime(&wide->fileTime, &written) == 0);
    CHECK(wide->stringTableCount == 0);
    CHECK(!wide->stringTables);

    // A string may have no value; a library found by the loader is summarised too.
    const Summary dostal{VerInfo_CreateA("Dostal.dll")};
    REQUIRE(dostal);
    const std::vector<Strings> dostalTables = Tables(*dostal);
    REQUIRE(dostalTables.size() == 1);
    // Nothing after the equals sign means that the string is listed with an empty value, not left
    // out.
    CHECK(std::ranges::count(dostalTables[0], "OleSelfRegister=") == 1);
}

TEST_CASE("a file without a version resource has no summary")
{
    const TempDirectory tree;
    CHECK(!VerInfo_CreateA(tree.AddFile("plain.txt", "no resources here").c_str()));
    CHECK(!VerInfo_CreateA((tree / "missing.dll").c_str()));
    CHECK(!VerInfo_CreateW(L"missing.dll"));
}

TEST_CASE("a version resource is read as its records are laid out, and a damaged one as far as it holds")
{
    const Record good = String(L"Good", L"value");
    Record tooLong = String(L"Long", L"claims more than there is");
    // Claims more bytes than the table around it has left.
    tooLong.length = 400;
    Record tooShort = String(L"Short", L"x");
    // Less than the six bytes of the header, so stepping by this length could not lead to a next
    // record.
    tooShort.length = 4;
    Record unterminated = String(L"Unterminated", L"");
    unterminated.unterminatedKey = true;
    // Leaves room for the header and one character of the key, so the record ends before a
    // terminator is found.
    unterminated.length = 8;

    // A damaged string ends the reading of its own table: `Good` before it is kept and the one
    // after it is lost. The next table is still read, as its parent's lengths are sound. A key
    // without an end leaves a table with no strings, while a table with a false length is not
    // listed at all.
    const struct {
        LPCSTR name;
        Record root;
        std::vector<Strings> tables;
    } rows[] = {
        {"whole",
         Root({StringFileInfo({Table({good, String(L"Empty", L""), String(L"K", L"v")}), Table({good})})}),
         {{"Good=value", "Empty=", "K=v"}, {"Good=value"}}},
        {"no string file info", Root({{L"VarFileInfo", {}, 1, {}}}), {}},
        {"a string too long for its table",
         Root({StringFileInfo({Table({good, tooLong, good}), Table({good})})}),
         {{"Good=value"}, {"Good=value"}}},
        {"a string too short for its header",
         Root({StringFileInfo({Table({good, tooShort, good})})}),
         {{"Good=value"}}},
        {"a key that runs out of its record", Root({StringFileInfo({Table({unterminated, good})})}), {{}}},
        {"a table too long for the resource",
         Root({StringFileInfo({[&] {
             Record table = Table({good});
             // Far more than the whole resource holds, so the table is refused before its sound
             // string is looked at.
             table.length = 0xFFF0;
             return table;
         }()})}),
         {}},
    };
    for (const auto& [name, root, tables] : rows) {
        CAPTURE(name);
        const VersionedFile file{root};
        const Summary summary{VerInfo_CreateA(file.Path().c_str())};
        REQUIRE(summary);
        // The numbers and the date come from the fixed part, which is whole in each row, so damage
        // among the strings must not change them.
        CHECK(std::string{summary->fileVersionText} == "1.2.03.0004");
        CHECK(std::string{summary->productVersionText} == "5.6.07.0008");
        CHECK(summary->fileTime.dwHighDateTime == 0x01D00000);
        CHECK(summary->fileTime.dwLowDateTime == 0x12345678);
        CHECK(summary->fileType == VFT_APP);
        // Not null even in the rows without a table, unlike in the wide summary, so the count and
        // not the pointer tells whether there are tables.
        CHECK(summary->stringTables);
        CHECK(Tables(*summary) == tables);
    }

    // Without a whole fixed part there is nothing to summarise.
    for (const size_t fixedBytes : {0u, 20u, sizeof(VS_FIXEDFILEINFO) - 1}) {
        const VersionedFile file{Root({StringFileInfo({Table({good})})}, fixedBytes)};
        CHECK(!VerInfo_CreateA(file.Path().c_str()));
        CHECK(!VerInfo_CreateW(std::wstring{file.Path().begin(), file.Path().end()}.c_str()));
    }
}

TEST_CASE("a format is filled with the version's numbers and year")
{
    const VersionedFile file{Root({})};
    const Summary summary{VerInfo_CreateA(file.Path().c_str())};
    const WideSummary wide{VerInfo_CreateW(std::wstring{file.Path().begin(), file.Path().end()}.c_str())};
    REQUIRE(summary);
    REQUIRE(wide);
    SYSTEMTIME time;
    // The year is worked out from the summary's own date, so the expected text follows the date
    // set in Fixed.
    FileTimeToSystemTime(&summary->fileTime, &time);
    const std::string year = std::to_string(time.wYear);

    char text[1024];
    const std::string expected = "v1.2.3.4 (" + year + ") x 9%";
    // The four version numbers are written without padding, unlike in `fileVersionText`. `%s` and
    // `%d` take the extra arguments in turn, `%%` gives a single sign, and the result is the
    // length without the terminator.
    CHECK(VerInfo_FormatA(summary, text, 0, "v%j.%n.%r.%b (%Y) %s %d%%", "x", 9) == static_cast<int>(expected.size()));
    CHECK(std::string{text} == expected);
    WCHAR wideText[1024];
    // The codes may stand in any order: build 4, major 1 and the year, then a space and `w`, which
    // is four characters besides the year.
    CHECK(VerInfo_FormatW(wide, wideText, 0, L"%b%j%Y %s", L"w") == static_cast<int>(4 + year.size()));
    CHECK(Ascii(wideText) == "41" + year + " w");

    CHECK(VerInfo_Initialise() == 0);
    VerInfo_Uninitialise();
}
