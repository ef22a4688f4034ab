#include "fixture.h"

#include <brenvik/file.h>
#include <hoskel/file_size.h>

TEST_CASE_FIXTURE(ListingFixture, "the list box lists plain files with their size, type, date, folder and attributes")
{
    Make();
    CHECK(Send(list, QLBM_SETDIRSTYLE, kAllColumns | QDIRS_COLOURS) == 0);
    CHECK(Send(list, QLBM_GETDIRSTYLE) == (kAllColumns | QDIRS_COLOURS));
    const COLORREF colours[QDIRCLR_COUNT] = {0, RGB(1, 2, 3), RGB(4, 5, 6)};
    CHECK(Send(list, QLBM_SETDIRATTRIBCLRS, 0, colours));

    CHECK(Dir(0, *this / "*.txt") == 0);
    CHECK(Completions() == 1);
    CHECK(Names() == Strings{"a.txt", "b.TXT"});

    // Five columns are added after the name, each described for what it shows.
    CHECK(Send(list, QLBM_GETCOLUMNCOUNT) == 6);
    const int width = Send(list, QLBM_GETCOLUMNWIDTH, 0);
    const struct {
        int fmt, cx, dataType;
    } columns[] = {{QCCCFMT_RIGHT, width / 2, QCCDT_LONG},
                   {QCCCFMT_LEFT, width, QCCDT_STRING},
                   {QCCCFMT_LEFT, width, QCCDT_DOUBLE},
                   {QCCCFMT_LEFT, 2 * width, QCCDT_STRING},
                   {QCCCFMT_RIGHT, width / 2, QCCDT_STRING}};
    for (int column = 1; column <= 5; ++column) {
        INFO("column ", column);
        ColumnItemA description{.mask = QCCCF_FMT | QCCCF_WIDTH | QCCCF_STATE | QCCCF_DATATYPE,
                                .stateMask = QCCCS_READONLY};
        CHECK(Send(list, QLBM_GETCOLUMN, column, &description));
        CHECK(description.fmt == columns[column - 1].fmt);
        CHECK(description.cx == columns[column - 1].cx);
        CHECK(description.nDataType == columns[column - 1].dataType);
        CHECK(description.state == QCCCS_READONLY);
    }

    for (int item = 0; item < 2; ++item) {
        const std::string path = *this / Text(item);
        INFO(path);
        const WIN32_FIND_DATAA entry = Found(path);
        CHECK(Cell(item, 0).clrText == RGB(4, 5, 6)); // the archive colour
        CHECK(Cell(item, 0).image == QCCIV_NO_IMAGE);
        CHECK(Cell(item, 1).type == QCCIT_LONG);
        CHECK(Cell(item, 1).lVal == static_cast<LONG>(entry.nFileSizeLow));
        CHECK(Cell(item, 1).clrText == RGB(4, 5, 6));
        CHECK(Text(item, 2) == TypeOf(path));
        FILETIME local{};
        FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local);
        CHECK(Cell(item, 3).type == QCCIT_DATETIME);
        CHECK(Ticks(Cell(item, 3).ftVal) == Ticks(local));
        CHECK(Text(item, 4) == folder.Path() + "\\");
        CHECK(Cell(item, 5).type == QCCIT_LONG);
        CHECK(Cell(item, 5).lVal == static_cast<LONG>(entry.dwFileAttributes));
    }
    CHECK(Cell(1, 1).lVal == 11);

    // A second listing adds its rows after the first, in the columns that are there.
    CHECK(Send(list, QLBM_SETDIRSTYLE, QDIRS_DATE | QDIRS_FULLPATH | QDIRS_KEEPCOLUMNS) ==
          (kAllColumns | QDIRS_COLOURS));
    CHECK(Dir(0, *this / "*.log") == 0);
    CHECK(Send(list, QLBM_GETCOLUMNCOUNT) == 6);
    CHECK(Names() == Strings{"a.txt", "b.TXT", *this / "c.log"});
    CHECK(Cell(2, 0).clrText == CLR_INVALID);
    CHECK(Cell(2, 1).type == QCCIT_DATETIME);
}

TEST_CASE_FIXTURE(ListingFixture, "the attributes of a listing choose its plain files")
{
    const struct {
        UINT attributes;
        Strings names;
    } cases[] = {
        {0, {"a.txt", "b.TXT"}},
        {DDL_EXCLUSIVE, {"a.txt", "b.TXT"}},
        {DDL_HIDDEN, {"a.txt", "b.TXT", "hidden.txt"}},
        {DDL_READONLY, {"a.txt", "b.TXT", "ro.txt"}},
        {DDL_EXCLUSIVE | DDL_HIDDEN, {"hidden.txt"}},
        {DDL_EXCLUSIVE | DDL_READONLY, {"ro.txt"}},
        {DDL_EXCLUSIVE | DDL_READONLY | DDL_HIDDEN, {"hidden.txt", "ro.txt"}},
    };
    for (const auto& [attributes, names] : cases) {
        INFO("attributes ", attributes);
        Make(LBS_SORT);
        CHECK(Dir(attributes, *this / "*.txt") == 0);
        CHECK(Names() == names);
    }
}

TEST_CASE_FIXTURE(ListingFixture,
                  "folders are listed in brackets, after the files of a sorted box, never with the dots")
{
    Make(LBS_SORT);
    Send(list, QLBM_SETDIRSTYLE, QDIRS_SIZE | QDIRS_FOLDER);
    CHECK(Dir(0, *this / "*.*") == 0);
    CHECK(Dir(DDL_DIRECTORY, *this / "*.txt") == 0);
    CHECK(Completions() == 2);
    CHECK(Names() == Strings{"a.txt", "b.TXT", "c.log", "[sub]", "[Zed]"});
    CHECK(Cell(3, 1).lVal == -1);
    CHECK(Text(3, 2) == folder.Path() + "\\");

    // A folder's size is its tree's, when asked for.
    Make();
    Send(list, QLBM_SETDIRSTYLE, QDIRS_PLAINNAMES | QDIRS_SIZE | QDIRS_FOLDERSIZE);
    CHECK(Dir(DDL_DIRECTORY, folder.Path()) == 0);
    CHECK(Names() == Strings{"sub", "Zed"});
    CHECK(Cell(0, 1).lVal == 15);
    CHECK(Cell(1, 1).lVal == 0);
    CHECK(Cell(0, 0).image >= 0);
}

TEST_CASE_FIXTURE(ListingFixture, "the drives are listed by letter, or by name and label with their icon")
{
    char label[MAX_PATH] = "";
    REQUIRE(GetVolumeInformationA("c:\\", label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0));
    Make();
    CHECK(Dir(DDL_DRIVES, *this / "*.*") == 0);
    const Strings bare = Names();
    CHECK(std::ranges::count(bare, "[-c-]") == 1);
    CHECK(Names().size() <= 26);

    Make();
    Send(list, QLBM_SETDIRSTYLE, QDIRS_PLAINNAMES | QDIRS_VOLUMELABEL);
    const COLORREF colours[QDIRCLR_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 0, RGB(9, 9, 9)};
    Send(list, QLBM_SETDIRATTRIBCLRS, 0, colours);
    CHECK(Dir(DDL_DRIVES, "") == 0);
    const Strings named = Names();
    REQUIRE(named.size() == bare.size());
    const auto c = std::ranges::find(named, std::string{"c:  "} + label);
    REQUIRE(c != named.end());
    const int item = static_cast<int>(c - named.begin());
    CHECK(Cell(item, 0).image >= 0);
    CHECK(Cell(item, 0).clrText == RGB(9, 9, 9));
}

TEST_CASE_FIXTURE(ListingFixture, "a file or a folder is added by its path, in directory mode only")
{
    Make();
    CHECK(Send(list, LB_ADDFILE, 0, (*this / "a.txt").c_str()) == LB_ERR);
    CHECK(Send(list, LB_GETCOUNT) == 0);
    CHECK(Completions() == 1);
    CHECK(Send(list, LB_DIR, 0, 0) == LB_ERR);
    CHECK(Completions() == 2);

    Send(list, QLBM_SETDIRSTYLE, QDIRS_FOLDER);
    CHECK(Dir(0, *this / "none") == 0);
    CHECK(Send(list, LB_ADDFILE, 0, (*this / "c.log").c_str()) == 0);
    CHECK(Send(list, LB_ADDFILE, 0, (*this / "sub").c_str()) == 0);
    CHECK(Send(list, LB_ADDFILE, 0, (*this / "missing.txt").c_str()) == LB_ERR);
    CHECK(Completions() == 6);
    CHECK(Names() == Strings{"c.log", "[sub]"});
    CHECK(Text(0, 1) == folder.Path() + "\\");
    CHECK(Text(1, 1) == *this / "sub");

    // Leaving directory mode keeps the rows, and ends the adding.
    CHECK(Send(list, LB_DIR, 0, 0) == 0);
    CHECK(Send(list, LB_ADDFILE, 0, (*this / "a.txt").c_str()) == LB_ERR);
    CHECK(Send(list, LB_GETCOUNT) == 2);
}

// The folder named again and again, so that a path of any length from the folder's own on still finds its files.
std::string PathOfLength(const std::string& folder, size_t length, const std::string& name)
{
    std::string path = folder + "\\";
    while (path.size() + name.size() + 2 <= length)
        path += ".\\";
    if (path.size() + name.size() < length)
        path += '*';
    REQUIRE(path.size() + name.size() == length);
    return path + name;
}

TEST_CASE_FIXTURE(ListingFixture, "a path of MAX_PATH characters or more adds nothing")
{
    for (const size_t length : {MAX_PATH - 1, MAX_PATH, MAX_PATH + 1, 1000}) {
        INFO("length ", length);
        Make();
        Send(list, QLBM_SETDIRSTYLE, kAllColumns | QDIRS_FULLPATH);
        const int expected = length < MAX_PATH ? 1 : 0;
        CHECK(Dir(0, PathOfLength(folder.Path(), length, "*.log")) == 0);
        CHECK(Send(list, LB_GETCOUNT) == expected);
        CHECK(Dir(DDL_DIRECTORY, PathOfLength(folder.Path(), length, "*.log")) == 0);
        CHECK(Send(list, LB_GETCOUNT) == expected * 3);
        CHECK(Send(list, LB_ADDFILE, 0, PathOfLength(folder.Path(), length, "c.log").c_str()) ==
              (expected ? 0 : LB_ERR));
        CHECK(Send(list, LB_GETCOUNT) == expected * 4);
        CHECK(Completions() == 3);
        CHECK(Dir(DDL_DRIVES, PathOfLength(folder.Path(), length, "*.*")) == 0);
        CHECK((Send(list, LB_GETCOUNT) > expected * 4) == (length < MAX_PATH));
    }

    // Like a path that finds nothing, it still starts directory mode and lays out the columns.
    Make();
    Send(list, QLBM_SETDIRSTYLE, QDIRS_SIZE | QDIRS_DATE);
    CHECK(Dir(0, PathOfLength(folder.Path(), MAX_PATH, "*.log")) == 0);
    CHECK(Send(list, QLBM_GETCOLUMNCOUNT) == 3);
    CHECK(Send(list, LB_ADDFILE, 0, (*this / "c.log").c_str()) == 0);
    CHECK(Names() == Strings{"c.log"});
}

TEST_CASE_FIXTURE(ListingFixture, "dropped files are added in directory mode, with one completion")
{
    Make();
    const HDROP early = MakeDrop({*this / "a.txt"});
    CHECK(Send(list, WM_DROPFILES, early) == -1);
    CHECK(GlobalFree(early) == nullptr); // not released by the list box

    CHECK(Dir(0, *this / "*.log") == 0);
    parent.Clear();
    const HWND child = GetWindow(list, GW_CHILD);
    CHECK(Send(child, WM_DROPFILES, MakeDrop({*this / "a.txt", *this / "sub", *this / "gone.txt"})) == 0);
    CHECK(Completions() == 1);
    CHECK(Names() == Strings{"c.log", "a.txt", "[sub]"});
    CHECK(GetCursor() != LoadCursorA(nullptr, IDC_WAIT));
}

TEST_CASE_FIXTURE(ListingFixture, "a multi-column box takes no extra columns, and icons make plain names")
{
    Make(LBS_MULTICOLUMN);
    CHECK(Send(list, QLBM_SETDIRSTYLE, kAllColumns | QDIRS_FOLDERSIZE | QDIRS_KEEPCOLUMNS) == 0);
    CHECK(Send(list, QLBM_GETDIRSTYLE) == 0);
    CHECK(Send(list, QLBM_SETDIRSTYLE, QDIRS_SMALLICONS | QDIRS_COLOURS) == 0);
    CHECK(Send(list, QLBM_GETDIRSTYLE) == (QDIRS_SMALLICONS | QDIRS_COLOURS | QDIRS_PLAINNAMES));
    Make();
    CHECK(Send(list, QLBM_SETDIRSTYLE, QDIRS_LARGEICONS | QDIRS_SIZE) == 0);
    CHECK(Send(list, QLBM_GETDIRSTYLE) == (QDIRS_LARGEICONS | QDIRS_SIZE | QDIRS_PLAINNAMES));

    // Kept columns are described only as far as they go.
    Make();
    Send(list, QLBM_SETDIRSTYLE, kAllColumns | QDIRS_KEEPCOLUMNS);
    CHECK(Dir(0, *this / "*.txt") == 0);
    CHECK(Send(list, QLBM_GETCOLUMNCOUNT) == 1);
    CHECK(Names() == Strings{"a.txt", "b.TXT"});
    CHECK(Cell(0, 5).lVal == static_cast<LONG>(Found(*this / "a.txt").dwFileAttributes));
}
