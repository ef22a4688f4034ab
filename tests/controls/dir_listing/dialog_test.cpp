#include "fixture.h"

TEST_CASE_FIXTURE(ListingFixture, "the dialog functions fill a list box and read its selection")
{
    Make();
    const HWND label = parent.Add(WC_STATICA, 0, "", {620, 10, 900, 30}, ParentWindow::kControlId + 1);
    char current[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, current);
    const std::string pattern = *this / "*.txt";

    CHECK(QDlgDirListA(parent, pattern.c_str(), ParentWindow::kControlId, ParentWindow::kControlId + 1, DDL_DIRECTORY));
    CHECK(Names() == Strings{"a.txt", "b.TXT", "[sub]", "[Zed]"});
    CHECK(TextOf(label) == current);

    // Only the folders and the drives; the list is emptied first.
    CHECK(
        QDlgDirListA(parent, pattern.c_str(), ParentWindow::kControlId, 0, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE));
    const Strings names = Names();
    REQUIRE(names.size() > 2);
    CHECK(Strings{names[0], names[1]} == Strings{"[sub]", "[Zed]"});
    CHECK(std::ranges::count(names, "[-c-]") == 1);

    Send(list, LB_SETCURSEL, 1);
    char text[20] = "";
    CHECK(QDlgDirSelectExA(parent, text, sizeof text, ParentWindow::kControlId));
    CHECK(std::string{text} == "[Zed]");
    CHECK(QDlgDirSelectExA(parent, text, sizeof text, ParentWindow::kControlId + 7) == 0);
    CHECK(!QDlgDirListA(parent, pattern.c_str(), ParentWindow::kControlId + 7, 0, 0));

    // A box with file icons is given the shell's list of them.
    Send(list, QLBM_SETDIRSTYLE, QDIRS_SMALLICONS);
    CHECK(QDlgDirListA(parent, pattern.c_str(), ParentWindow::kControlId, 0, DDL_DIRECTORY | DDL_EXCLUSIVE));
    CHECK(Names() == Strings{"sub", "Zed"});
    CHECK(As<HIMAGELIST>(Send(list, QCCM_GETIMAGELIST)) == FileImage_GetSmallImageList());
    CHECK(Cell(0, 0).image >= 0);

    // The wide forms are the system's, for its own list box.
    const HWND system = parent.Add(WC_LISTBOXA, LBS_SORT, "", {620, 40, 900, 300}, ParentWindow::kControlId + 2);
    std::wstring wide{pattern.begin(), pattern.end()};
    CHECK(QDlgDirListW(parent, wide.data(), ParentWindow::kControlId + 2, 0, 0));
    CHECK(Send(system, LB_GETCOUNT) >= 2);
    Send(system, LB_SETCURSEL, 0);
    WCHAR selected[20] = L"";
    CHECK(!QDlgDirSelectExW(parent, selected, 20, ParentWindow::kControlId + 2));
    CHECK(std::wstring{selected} == L"a.txt");
}
