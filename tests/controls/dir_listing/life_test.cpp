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

    // The quit comes between the first and the second entry. It waits before the listing, or a message that the
    // listing dispatches posts it; either way its exit code reaches the application.
    for (const UINT attributes : {0u, UINT{DDL_DIRECTORY}}) {
        for (const bool waiting : {true, false}) {
            INFO("attributes ", attributes, ", waiting ", waiting);
            Make();
            std::optional<QuitWhenDispatched> quitter;
            if (waiting)
                PostQuitMessage(7);
            else
                quitter.emplace(list, 8);
            CHECK(Dir(attributes, attributes ? folder.Path() : many.folder / "*.dat") == 0);
            CHECK(Send(list, LB_GETCOUNT) == 1);
            CHECK(Completions() == 1);
            MSG quit{};
            REQUIRE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
            CHECK(quit.wParam == (waiting ? 7u : 8u));
            CHECK(GetCursor() != LoadCursorA(nullptr, IDC_WAIT));
        }
    }

    // So does a drop of several files.
    for (const bool waiting : {true, false}) {
        INFO("waiting ", waiting);
        Make();
        Dir(0, many.folder / "none");
        parent.Clear();
        std::optional<QuitWhenDispatched> quitter;
        if (waiting)
            PostQuitMessage(3);
        else
            quitter.emplace(list, 4);
        CHECK(Send(list, WM_DROPFILES, MakeDrop({*this / "a.txt", *this / "b.TXT", *this / "c.log"})) == 0);
        CHECK(Names() == Strings{});
        CHECK(Completions() == 1);
        MSG quit{};
        REQUIRE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        CHECK(quit.wParam == (waiting ? 3u : 4u));
    }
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
