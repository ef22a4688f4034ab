#include <brenvik/path.h>
#include <tests/support/char_sets.h>
#include <tests/support/debug_output.h>
#include <tests/support/memory.h>

namespace {

template <class Char>
struct Split {
    explicit Split(const std::string& path)
    {
        const TextIn<Char> text{path};
        nameOffset = ZO_AW(Char, splitpath)(text, drive, directory, name, extension) - text;
    }

    Char drive[ZO_MAX_DRIVE];
    Char directory[ZO_MAX_COMPONENT];
    Char name[ZO_MAX_COMPONENT];
    Char extension[ZO_MAX_COMPONENT];
    int nameOffset;
};

// A destination of MAX_PATH characters, at the end of which lies a page that cannot be touched.
template <class Char>
struct PathBuffer {
    Char* Get() const { return block.Data<Char>(); }

    GuardedBlock block{MAX_PATH * sizeof(Char)};
};

} // namespace

TEST_CASE_TEMPLATE("a path is split into drive, directory, name and extension", Char, char, WCHAR)
{
    const struct {
        std::string path, drive, directory, name, extension;
    } rows[] = {
        {"C:\\dir\\sub\\name.ext", "C:", "\\dir\\sub\\", "name", ".ext"},
        {"name", "", "", "name", ""},
        {"dir.x\\file", "", "dir.x\\", "file", ""},
        {".ext", "", "", "", ".ext"},
        {"a/b\\c.d.e", "", "a/b\\", "c.d", ".e"},
        {"C:", "C:", "", "", ""},
        {"", "", "", "", ""},
        {"x:y", "x:", "", "y", ""},
    };
    for (const auto& [path, drive, directory, name, extension] : rows) {
        CAPTURE(path);
        const Split<Char> split{path};
        CHECK(Ascii(split.drive) == drive);
        CHECK(Ascii(split.directory) == directory);
        CHECK(Ascii(split.name) == name);
        CHECK(Ascii(split.extension) == extension);
        CHECK(split.nameOffset == static_cast<int>(path.size() - name.size() - extension.size()));
    }

    // Every part is cut to its buffer, and every buffer may be left out.
    const std::string longPart(300, 'p');
    const Split<Char> cut{"C:\\" + longPart + "\\" + longPart + "." + longPart};
    CHECK(Ascii(cut.directory) == "\\" + longPart.substr(0, 254));
    CHECK(Ascii(cut.name) == longPart.substr(0, 255));
    CHECK(Ascii(cut.extension) == "." + longPart.substr(0, 254));
    const TextIn<Char> path{"C:\\a\\b.c"};
    CHECK(ZO_AW(Char, splitpath)(path, nullptr, nullptr, nullptr, nullptr) == path + 5);
}

TEST_CASE_TEMPLATE("a path is made of its parts, with the separators that they lack", Char, char, WCHAR)
{
    const struct {
        LPCSTR drive, directory, name, extension;
        std::string path;
    } rows[] = {
        {"C", "dir", "a", "txt", "C:dir\\a.txt"}, {"C:", "dir\\", "a", ".txt", "C:dir\\a.txt"},
        {"C", nullptr, "a", "txt", "C:a.txt"},    {"", "/d/", "a", "", "/d/a"},
        {nullptr, nullptr, nullptr, nullptr, ""}, {nullptr, "d", nullptr, "e", "d\\.e"},
    };
    for (const auto& [drive, directory, name, extension, path] : rows) {
        Char made[MAX_PATH] = {'#'};
        CHECK(ZO_AW(Char, makepath)(made, TextIn<Char>{drive}, TextIn<Char>{directory}, TextIn<Char>{name},
                                    TextIn<Char>{extension}) == made);
        CHECK(Ascii(made) == path);
    }
}

TEST_CASE_TEMPLATE("a file's name is taken apart from its folder, and placed in another", Char, char, WCHAR)
{
    Char folder[MAX_PATH], file[MAX_PATH];
    const TextIn<Char> path{"C:\\a\\b.txt"};
    CHECK(ZO_AW(Char, splitpathonfile)(path, folder, file) == path);
    CHECK(Ascii(folder) == "C:\\a\\");
    CHECK(Ascii(file) == "b.txt");
    CHECK(ZO_AW(Char, splitpathonfile)(path, nullptr, nullptr) == path);

    const struct {
        LPCSTR folder, file;
        std::string joined;
    } rows[] = {
        {"C:\\a\\b", "D:\\x\\y.txt", "C:\\a\\b\\y.txt"},
        {"C:\\a\\", "y", "C:\\a\\y"},
        {nullptr, "D:\\x\\y.txt", "y.txt"},
        {"C:\\a", nullptr, "C:\\a\\"},
    };
    for (const auto& [folder, file, joined] : rows) {
        Char destination[MAX_PATH];
        CHECK(ZO_AW(Char, joinpathonfile)(destination, TextIn<Char>{folder}, TextIn<Char>{file}) == destination);
        CHECK(Ascii(destination) == joined);
    }

    // A long folder and a long name together are cut to what a path holds.
    const PathBuffer<Char> destination;
    const std::string longFolder = "C:\\" + std::string(250, 'f');
    ZO_AW(Char, joinpathonfile)(destination.Get(), TextIn<Char>{longFolder}, TextIn<Char>{std::string(200, 'n')});
    CHECK(Ascii(destination.Get()) == (longFolder + "\\" + std::string(200, 'n')).substr(0, MAX_PATH - 1));
}

TEST_CASE_TEMPLATE("a path is rebased from one directory onto another", Char, char, WCHAR)
{
    const struct {
        LPCSTR path, base, prefix;
        std::string rebased;
    } rows[] = {
        {"C:\\src\\a\\b.txt", "C:\\src", "D:\\dst", "D:\\dst\\a\\b.txt"},
        {"C:\\src\\a\\b.txt", "C:\\src\\", "D:\\dst\\", "D:\\dst\\a\\b.txt"},
        {"C:\\src\\a\\b.txt", "C:\\other", "D:\\dst", "D:\\dstC:\\src\\a\\b.txt"},
        {"C:\\src\\a\\b.txt", "c:\\SRC", "D:", "D:C:\\src\\a\\b.txt"},
        {"C:\\src\\a", nullptr, "D:\\dst", "D:\\dst\\C:\\src\\a"},
        {"C:\\src\\a", "C:\\", nullptr, "src\\a"},
        {"\\a", nullptr, "D:", "D:\\a"},
    };
    for (const auto& [path, base, prefix, rebased] : rows) {
        Char destination[MAX_PATH];
        CHECK(ZO_AW(Char, Path_Rebase)(TextIn<Char>{path}, destination, TextIn<Char>{base}, TextIn<Char>{prefix}) ==
              destination);
        CHECK(Ascii(destination) == rebased);
    }
}

TEST_CASE_TEMPLATE("a path is made relative to a base directory", Char, char, WCHAR)
{
    const struct {
        LPCSTR path, base;
        std::string relative;
    } rows[] = {
        {"C:\\a\\b\\c.txt", "C:\\a", "b\\c.txt"},
        {"C:\\a\\x.txt", "C:\\a\\b\\", "..\\x.txt"},
        {"C:\\abd\\x.txt", "C:\\abc", "..\\abd\\x.txt"},
        {"D:\\x", "C:\\a", "D:\\x"},
        {"C:\\A\\Mixed\\Case.txt", "c:\\a\\MIXED", "Case.txt"},
        {"a/b/c", "a/d", "../b/c"},
        {"C:\\a\\b", "", "C:\\a\\b"},
        {"C:\\a\\b", nullptr, "C:\\a\\b"},
        {"x\\y", "z", "x\\y"},
    };
    for (const auto& [path, base, relative] : rows) {
        Char destination[MAX_PATH];
        CHECK(ZO_AW(Char, Path_MakeRelative)(TextIn<Char>{path}, TextIn<Char>{base}, destination) == destination);
        CHECK(Ascii(destination) == relative);
    }

    // Many steps up are cut to what a path holds.
    std::string deep = "C:\\a";
    while (deep.size() < 250)
        deep += "\\b";
    const PathBuffer<Char> destination;
    ZO_AW(Char, Path_MakeRelative)
    (TextIn<Char>{"C:\\a\\" + std::string(100, 'n')}, TextIn<Char>{deep}, destination.Get());
    std::string steps;
    while (steps.size() < MAX_PATH)
        steps += "..\\";
    CHECK(Ascii(destination.Get()) == steps.substr(0, MAX_PATH - 1));
}

TEST_CASE_TEMPLATE("characters and common prefixes are counted", Char, char, WCHAR)
{
    CHECK(ZO_AW(Char, Path_CountChar)(TextIn<Char>{"a\\b\\c"}, '\\') == 2);
    CHECK(ZO_AW(Char, Path_CountChar)(TextIn<Char>{""}, '\\') == 0);
    CHECK(ZO_AW(Char, Path_CommonPrefixLength)(TextIn<Char>{"C:\\abc"}, TextIn<Char>{"C:\\abd"}) == 5);
    CHECK(ZO_AW(Char, Path_CommonPrefixLength)(TextIn<Char>{"C:\\a"}, TextIn<Char>{"c:\\a"}) == 0);
    CHECK(ZO_AW(Char, Path_CommonPrefixLength)(TextIn<Char>{"ab"}, TextIn<Char>{"abc"}) == 2);
    CHECK(ZO_AW(Char, Path_CommonPrefixLength)(TextIn<Char>{"abc"}, TextIn<Char>{"ab"}) == 2);
}
