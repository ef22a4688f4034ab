#include "fixture.h"

#include <brenvik/file.h>
#include <hoskel/file_size.h>
#include <lumret/edit_cell.h>
#include <lumret/list_view.h>

namespace {

struct ViewFixture : Tree {
    ViewFixture()
    {
        REQUIRE(InitialiseZoListViewA(GetModuleHandleA(nullptr)) > 0);
        view = parent.Add(ZO_LISTVIEW_CLASSA, LVS_REPORT | WS_BORDER, "", {10, 10, 610, 450});
        REQUIRE(view);
        parent.Clear();
    }
    ~ViewFixture() { DestroyWindow(view); }

    LRESULT Dir(UINT attributes, const std::string& path) const { return Send(view, LB_DIR, attributes, path.c_str()); }

    CellItemA Cell(int item, int column) const
    {
        return ReadCell(view, QLVM_GETITEMA, item, column, QCCIF_TYPE | QCCIF_TEXT | QCCIF_TEXTCLR);
    }

    // What the list view shows in a cell.
    std::string Shown(int item, int column) const { return ListViewText(view, item, column); }

    Strings Names() const
    {
        Strings names;
        for (int item = 0; item < Send(view, LVM_GETITEMCOUNT); ++item)
            names.push_back(Shown(item, 0));
        return names;
    }

    struct Column {
        std::string title;
        int fmt;
        UINT state;
    };

    std::vector<Column> Columns() const
    {
        std::vector<Column> columns;
        for (int index = 0; index < Send(view, QLVM_GETCOLUMNCOUNT); ++index) {
            char title[100] = "";
            ColumnItemA column{.mask = QCCCF_FMT | QCCCF_TITLE | QCCCF_STATE,
                               .pszTitle = title,
                               .cchTitleMax = sizeof title,
                               .stateMask = ~0u};
            CHECK(Send(view, QLVM_GETCOLUMNA, index, &column));
            columns.push_back({title, column.fmt, column.state});
        }
        return columns;
    }

    ParentWindow parent;
    HWND view = nullptr;
};

} // namespace

TEST_CASE_FIXTURE(ViewFixture, "the list view lists files under titled columns, and shows sizes and attributes")
{
    CHECK(Send(view, QLVM_SETDIRSTYLE, kAllColumns) == 0);
    CHECK(Dir(0, *this / "*.txt") == 0);
    CHECK(parent.Count(QLBN_ADDFILECOMPLETE) == 1);
    CHECK(Send(view, QLVM_GETQLISTVIEWFLAGS, QLVF_DIRECTORY) == QLVF_DIRECTORY);

    const auto columns = Columns();
    REQUIRE(columns.size() == 6);
    const Column expected[] = {{"File", QCCCFMT_LEFT, 0},   {"Size", QCCCFMT_RIGHT, 0},
                               {"Type", QCCCFMT_LEFT, 0},   {"Date", QCCCFMT_CENTER, 0},
                               {"Folder", QCCCFMT_LEFT, 0}, {"Attributes", QCCCFMT_RIGHT, 4}};
    for (int index = 0; index < 6; ++index) {
        INFO("column ", index);
        CHECK(columns[index].title == expected[index].title);
        CHECK(columns[index].fmt == expected[index].fmt);
        CHECK((columns[index].state & 4) == expected[index].state);
    }

    CHECK(Names() == Strings{"a.txt", "b.TXT"});
    for (int item = 0; item < 2; ++item) {
        const std::string path = *this / Shown(item, 0);
        INFO(path);
        const WIN32_FIND_DATAA entry = Found(path);
        CHECK(Send(view, QLVM_GETITEMIMAGE, item) >= 0);
        CHECK(Cell(item, 1).lVal == static_cast<LONG>(entry.nFileSizeLow));
        char size[40] = "";
        FileSize_ToStringA(size, sizeof size, entry.nFileSizeLow);
        CHECK(Shown(item, 1) == size);
        CHECK(Shown(item, 2) == TypeOf(path));
        FILETIME local{};
        FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local);
        CHECK(Ticks(Cell(item, 3).ftVal) == Ticks(local));
        CHECK(Shown(item, 4) == folder.Path());
        char letters[9] = "";
        File_AttribToStringA(entry.dwFileAttributes, letters, 8);
        CHECK(Shown(item, 5) == letters);
    }

    // The columns stay with QDIRS_KEEPCOLUMNS, and are made again without it.
    Send(view, QLVM_SETDIRSTYLE, QDIRS_KEEPCOLUMNS | QDIRS_SIZE);
    CHECK(Dir(0, *this / "*.log") == 0);
    CHECK(Columns().size() == 6);
    Send(view, QLVM_SETDIRSTYLE, QDIRS_DATE);
    CHECK(Dir(0, *this / "*.log") == 0);
    CHECK(Columns().size() == 2);
    CHECK(Columns()[1].title == "Date");
    CHECK(Send(view, LVM_GETITEMCOUNT) == 4);
}

TEST_CASE_FIXTURE(ViewFixture, "a file whose row finds no memory leaves the other rows as they were")
{
    Send(view, QLVM_SETDIRSTYLE, kAllColumns);
    REQUIRE(Dir(0, *this / "*.txt") == 0);
    const auto row = [&] {
        Strings texts;
        for (int column = 0; column < 6; ++column)
            texts.push_back(Shown(0, column));
        return texts;
    };
    const Strings first = row();
    for (int successes = 0;; ++successes) {
        CAPTURE(successes);
        bool struck = false;
        {
            const FailingAllocation failure{successes};
            Send(view, LB_ADDFILE, 0, (*this / "c.log").c_str());
            struck = failure.Struck();
        }
        CHECK(row() == first);
        const int count = Send(view, LVM_GETITEMCOUNT);
        if (!struck)
            CHECK(count == 3);
        if (count == 3) {
            CHECK(Shown(2, 0) == "c.log");
            Send(view, LVM_DELETEITEM, 2);
        }
        CHECK(Send(view, LVM_GETITEMCOUNT) == 2);
        if (!struck)
            break;
        REQUIRE(successes < 1000);
    }
}

TEST_CASE_FIXTURE(ViewFixture, "a folder's Folder cell is the folder that holds it, however it was added")
{
    Send(view, QLVM_SETDIRSTYLE, QDIRS_FOLDER);
    CHECK(Send(view, LB_ADDFILE, 0, (*this / "sub").c_str()) == LB_ERR);
    CHECK(Send(view, WM_DROPFILES, MakeDrop({*this / "sub"})) == -1);
    CHECK(parent.Count(QLBN_ADDFILECOMPLETE) == 1);

    CHECK(Dir(DDL_DIRECTORY, folder.Path()) == 0);
    CHECK(Send(view, LB_ADDFILE, 0, (*this / "sub").c_str()) == 0);
    CHECK(Send(view, LB_ADDFILE, 0, (*this / "sub\\inner.txt").c_str()) == 0);
    const HWND child = GetWindow(view, GW_CHILD);
    CHECK(Send(child, WM_DROPFILES, MakeDrop({*this / "Zed", *this / "c.log"})) == 0);
    CHECK(Names() == Strings{"[sub]", "[Zed]", "[sub]", "inner.txt", "[Zed]", "c.log"});
    const Strings folders{folder.Path(), folder.Path(), folder.Path(), *this / "sub", folder.Path(), folder.Path()};
    for (int item = 0; item < 6; ++item)
        CHECK(Shown(item, 1) == folders[item]);
    CHECK(parent.Count(QLBN_ADDFILECOMPLETE) == 5);

    // A path that is too long adds nothing.
    const std::string tooLong = folder.Path() + "\\" + std::string(MAX_PATH, 'x');
    CHECK(Dir(DDL_DIRECTORY, tooLong) == 0);
    CHECK(Send(view, LB_ADDFILE, 0, tooLong.c_str()) == LB_ERR);
    CHECK(Send(view, LVM_GETITEMCOUNT) == 6);

    // A WM_QUIT stops a listing after its first entry.
    PostQuitMessage(4);
    CHECK(Dir(0, *this / "*.*") == 0);
    CHECK(Send(view, LVM_GETITEMCOUNT) == 7);
    MSG quit{};
    REQUIRE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CHECK(quit.wParam == 4);

    CHECK(Send(view, LB_DIR, 0, 0) == 0);
    CHECK(Send(view, QLVM_GETQLISTVIEWFLAGS, QLVF_DIRECTORY) == 0);
}

// The edit holds its row, not its index: a file listed above it while it is open moves the row it stores into.
TEST_CASE("an edit open in a sorted listing stores into its file's row after another file is listed above it")
{
    const struct {
        const char* name;
        bool dir;
    } ways[] = {{"LB_ADDFILE", false}, {"LB_DIR keeping the columns", true}};
    for (const auto& [name, dir] : ways) {
        CAPTURE(name);
        TempDirectory folder;
        for (const char* file : {"b.txt", "d.txt", "f.txt"})
            folder.AddFile(file, "x");
        ParentWindow parent;
        REQUIRE(InitialiseZoListViewA(GetModuleHandleA(nullptr)) > 0);
        REQUIRE(InitialiseZoEditCellA(GetModuleHandleA(nullptr)) > 0);
        const HWND view =
            parent.Add(ZO_LISTVIEW_CLASSA, LVS_REPORT | LVS_SORTASCENDING | LVS_EDITLABELS, "", {10, 10, 610, 450});
        Send(view, QLVM_SETQLISTVIEWFLAGS, QLVF_COMMITONCLOSE, QLVF_COMMITONCLOSE);
        Send(view, QLVM_SETDIRSTYLE, QDIRS_SIZE);
        REQUIRE(Send(view, LB_DIR, 0, (folder / "*.txt").c_str()) >= 0);
        REQUIRE(Send(view, LVM_GETITEMCOUNT) == 3);
        folder.AddFile("a.txt", "x");
        SetFocus(view);
        const HWND edit = As<HWND>(Send(view, QLVM_EDITCELL, 1, 0));
        REQUIRE(edit);
        if (dir) {
            Send(view, QLVM_SETDIRSTYLE, QDIRS_SIZE | QDIRS_KEEPCOLUMNS);
            Send(view, LB_DIR, 0, (folder / "a.txt").c_str());
        } else {
            Send(view, LB_ADDFILE, 0, (folder / "a.txt").c_str());
        }
        REQUIRE(As<HWND>(Send(view, QLVM_GETEDITCELL)) == edit);
        SetWindowTextA(edit, "typed");
        Send(view, QLVM_EDITCELL, -1, 0);
        Strings names;
        for (int item = 0; item < Send(view, LVM_GETITEMCOUNT); ++item)
            names.push_back(ListViewText(view, item, 0));
        CHECK(names[0] == "a.txt");
        CHECK(names[1] == "b.txt");
        CHECK(names[3] == "f.txt");
        CHECK(names[2] == "typed");
    }
}

// Storing a file's further cells asks the child for no search of its items, which would cost the whole list.
TEST_CASE_FIXTURE(ViewFixture, "a listed file's further cells find its row without a search of the list")
{
    Send(view, QLVM_SETDIRSTYLE, kAllColumns);
    REQUIRE(Dir(0, *this / "*.txt") == 0);
    int searches = 0;
    const MessageSpy spy{GetWindow(view, GW_CHILD), [&](UINT message, WPARAM, LPARAM) -> Answer {
                             searches += message == LVM_FINDITEMA;
                             return std::nullopt;
                         }};
    REQUIRE(Send(view, LB_ADDFILE, 0, (*this / "c.log").c_str()) >= 0);
    CHECK(searches == 0);
    const Strings names = Names();
    const auto row = static_cast<int>(std::ranges::find(names, "c.log") - names.begin());
    REQUIRE(row < static_cast<int>(names.size()));
    CHECK(!Shown(row, 1).empty());
    CHECK(!Shown(row, 5).empty());
}
