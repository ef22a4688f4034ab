/*
 * Checks how attribute bits become letters and letters become bits, how attributes match a filter,
 * and how they are read and changed by path. Each test runs a table of rows through one call and
 * compares the results. Letters that cannot be read give INVALID_FILE_ATTRIBUTES and a trace.
 */
#include <brenvik/file.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>
#include <tests/support/temp_directory.h>

TEST_CASE_TEMPLATE("attributes are written as letters", Char, char, WCHAR)
{
    // The letters keep the order DSTHRAC: 0x921 is 0x800 + 0x100 + 0x20 + 0x1, that is C, T, A and
    // R, and gives TRAC. A bit without a letter, such as 0x40, adds nothing.
    const struct {
        DWORD attributes;
        std::string letters;
    } rows[] = {
        {0x37, "DSHRA"}, {0x921, "TRAC"}, {0x920, "TAC"}, {0, ""}, {0xFFFFFFFF, "DSTHRAC"}, {0x40, ""},
    };
    for (const auto& [attributes, letters] : rows) {
        const Char* shared = ZO_AW(Char, File_AttribToString)(attributes, nullptr, 0);
        // Must come before the next call, which writes over the shared buffer.
        CHECK(Ascii(shared) == letters);
        CHECK(ZO_AW(Char, File_AttribToString)(0x10, nullptr, 0) == shared); // one buffer for all calls
    }

    // The copy is padded, and unterminated when the letters fill it; a count is at most 8.
    const struct {
        int count;
        std::string copy;
    } counts[] = {
        {3, "DSH#########"},
        {5, "DSHRA#######"},
        {6, std::string{"DSHRA\0######", 12}},
        {-1, std::string{"DSHRA\0\0\0####", 12}},
        {20, std::string{"DSHRA\0\0\0####", 12}},
        {0, "############"},
    };
    for (const auto& [count, copy] : counts) {
        Char destination[12];
        std::fill(std::begin(destination), std::end(destination), '#');
        ZO_AW(Char, File_AttribToString)(0x37, destination, count);
        // The length is given so that the comparison goes on past the zeros to the untouched #
        // characters.
        CHECK(Ascii(destination, 12) == copy);
    }
}

TEST_CASE_TEMPLATE("letters are read as attributes", Char, char, WCHAR)
{
    // Case and repeats do not matter, but one bad letter spoils the whole result: RX does not give
    // 0x1 for its R.
    const struct {
        LPCSTR letters;
        DWORD attributes;
        std::string trace;
    } rows[] = {
        {"rhs", 0x7, ""},
        {"DSTHRAC", 0x937, ""},
        {"aA", 0x20, ""},
        {"", 0, ""},
        {"RX", INVALID_FILE_ATTRIBUTES, "File_StringToAttrib(): Invalid character ('X') in string!\n"},
        {nullptr, INVALID_FILE_ATTRIBUTES, "File_StringToAttrib(): null pointer!\n"},
    };
    for (const auto& [letters, attributes, trace] : rows) {
        const DebugOutput output;
        CHECK(Pick<Char>(File_StringToAttrib, File_StringToAttribW)(TextIn<Char>{letters}) == attributes);
        CHECK(output.Text() == trace);
    }
}

TEST_CASE("attributes are matched against a filter")
{
    // A match is more than a shared bit: 0x1 passes the filter 0x20 with no bit in common, while
    // 0x100 fails the filter 0x100.
    const struct {
        DWORD attributes, filter;
        BOOL match;
    } rows[] = {
        {0x20, 0x20, TRUE},  {0x1, 0x20, TRUE},     {0x20, 0x2, FALSE}, {0x3, 0x2, TRUE},
        {0x0, 0x100, FALSE}, {0x100, 0x100, FALSE}, {0x10, 0x0, TRUE},  {0x4, 0x104, TRUE},
    };
    for (const auto& [attributes, filter, match] : rows) {
        CAPTURE(attributes);
        CAPTURE(filter);
        CHECK(File_MatchAttributes(attributes, filter) == match);
    }
}

TEST_CASE_TEMPLATE("a file's attributes are read, tested and changed by its name", Char, char, WCHAR)
{
    const TempDirectory tree{{"file", "directory\\"}};
    const TextIn<Char> file{tree / "file"}, directory{tree / "directory"}, missing{tree / "missing"};

    CHECK(ZO_AW(Char, File_SetAttributes)(file, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    DWORD attributes = 0;
    CHECK(ZO_AW(Char, File_GetAttributes)(file, &attributes));
    // Compared with the system's answer, since the file system may add bits to those just set.
    CHECK(attributes == ZO_AW(Char, GetFileAttributes)(file));
    CHECK((attributes & FILE_ATTRIBUTE_READONLY) != 0);
    CHECK(!ZO_AW(Char, File_GetAttributes)(missing, &attributes));
    CHECK(attributes == INVALID_FILE_ATTRIBUTES);
    CHECK(!ZO_AW(Char, File_SetAttributes)(missing, 0));

    // All required bits must be set and no excluded one. A missing file fails even when both are
    // 0.
    const struct {
        const Char* path;
        DWORD required, excluded;
        BOOL holds;
    } rows[] = {
        {directory, FILE_ATTRIBUTE_DIRECTORY, 0, TRUE},
        {directory, 0, FILE_ATTRIBUTE_DIRECTORY, FALSE},
        {file, FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_DIRECTORY, TRUE},
        {file, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY, 0, FALSE},
        {missing, 0, 0, FALSE},
    };
    for (const auto& [path, required, excluded, holds] : rows)
        CHECK(ZO_AW(Char, File_TestAttributes)(path, required, excluded) == holds);
}
