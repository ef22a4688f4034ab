#include "fixture.h"

#include <hoskel/file_size.h>

#include <optional>

namespace {

constexpr UINT kPoke = WM_APP + 5;

// A folder of many files, so that a listing pumps messages many times.
struct ManyFiles {
    ManyFiles()
    {
        for (int file = 0; file < kFiles; ++file)
            folder.AddFile("f" + std::to_string(file) + ".dat", "x");
    }

    static constexpr int kFiles = 200;
    TempDirectory folder;
};

} // namespace

TEST_CASE_FIXTURE(ListingFixture, "a listing pumps messages between entries, and WM_QUIT stops it and is posted again")
{
    const ManyFiles many;
    Make();
    int seenAt = -1;
    const MessageSpy spy{list, [&](UINT message, WPARAM, LPARAM) -> Answer {
                             if (message != kPoke)
                                 return std::nullopt;
                             seenAt = Send(list, LB_GETCOUNT);
                             return 0;
                         }};
    PostMessageA(list, kPoke, 0, 0);
    CHECK(Dir(0, many.folder / "*.dat") == 0);
    CHECK(seenAt == 1);
    CHECK(Send(list, LB_GETCOUNT) == ManyFiles::kFiles);

    // The quit comes between the first and the second entry.
    for (const UINT attributes : {0u, UINT{DDL_DIRECTORY}}) {
        INFO("attributes ", attributes);
        Make();
        PostQuitMessage(7);
        CHECK(Dir(attributes, attributes ? folder.Path() : many.folder / "*.dat") == 0);
        CHECK(Send(list, LB_GETCOUNT) == 1);
        CHECK(Completions() == 1);
        MSG quit{};
        REQUIRE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        CHECK(quit.wParam == 7);
        CHECK(GetCursor() != LoadCursorA(nullptr, IDC_WAIT));
    }

    // So does a drop of several files.
    Make();
    Dir(0, many.folder / "none");
    parent.Clear();
    PostQuitMessage(3);
    CHECK(Send(list, WM_DROPFILES, MakeDrop({*this / "a.txt", *this / "b.TXT", *this / "c.log"})) == 0);
    CHECK(Names() == Strings{});
    CHECK(Completions() == 1);
    MSG quit{};
    REQUIRE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    CHECK(quit.wParam == 3);
}

TEST_CASE_FIXTURE(ListingFixture, "a list box destroyed in the middle of a listing ends it quietly")
{
    const ManyFiles many;
    for (const UINT style : {0u, UINT{QDIRS_SIZE | QDIRS_FOLDERSIZE}}) {
        INFO("style ", style);
        const LeakCheck leaks;
        Make();
        Send(list, QLBM_SETDIRSTYLE, style);
        const MessageSpy spy{list, [&](UINT message, WPARAM, LPARAM) -> Answer {
                                 if (message == kPoke)
                                     DestroyWindow(list);
                                 return std::nullopt;
                             }};
        PostMessageA(list, kPoke, 0, 0);
        CHECK(Dir(style ? DDL_DIRECTORY : 0, style ? folder.Path() : many.folder / "*.dat") == 0);
        CHECK(!IsWindow(list));
        CHECK(Completions() == 0);
        CHECK(GetCursor() != LoadCursorA(nullptr, IDC_WAIT));
        list = nullptr;
        FileSize_ClearCache();
    }
}

TEST_CASE_FIXTURE(ListingFixture, "listings leave no block and no GDI object behind")
{
    // The first round fills the shell's caches of icons and types.
    for (const bool checked : {false, true}) {
        INFO("checked ", checked);
        std::optional<LeakCheck> leaks;
        std::optional<GdiLeakCheck> gdi;
        if (checked) {
            leaks.emplace();
            gdi.emplace();
        }
        Make();
        Send(list, QLBM_SETDIRSTYLE, kAllColumns | QDIRS_PLAINNAMES | QDIRS_COLOURS | QDIRS_FOLDERSIZE);
        CHECK(Dir(0, *this / "*.*") == 0);
        CHECK(Dir(DDL_DIRECTORY, folder.Path()) == 0);
        CHECK(Dir(DDL_DRIVES, folder.Path()) == 0);
        CHECK(Send(list, WM_DROPFILES, MakeDrop({*this / "a.txt", *this / "sub"})) == 0);
        UpdateWindow(GetWindow(list, GW_CHILD));
        CHECK(Send(list, LB_GETCOUNT) > 8);
        DestroyWindow(list);
        list = nullptr;
        FileSize_ClearCache();
    }
}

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
