#include "fixture.h"

#include <tests/support/temp_directory.h>

namespace {

struct FileFixture : HexFixture {
    LRESULT Load(const std::string& path) const { return Send(view, QHVM_LOADFILEA, 0, path.c_str()); }
    LRESULT Load(const std::wstring& path) const { return Send(view, QHVM_LOADFILEW, 0, path.c_str()); }

    static std::wstring Wide(const std::string& text) { return {text.begin(), text.end()}; }

    const TempDirectory directory;
    const std::string path = directory.AddFile("sample.bin", "Hex\x01\x02");
};

} // namespace

TEST_CASE_FIXTURE(FileFixture, "a file is shown through a view that the control owns")
{
    for (const bool wide : {false, true}) {
        CAPTURE(wide);
        Make(QHVS_BYTES, 400, 100);
        CHECK((wide ? Load(Wide(path)) : Load(path)) == 0);
        const HexViewData data = Data();
        CHECK(data.flags == (QHVDF_OWNED | QHVDF_VIEW));
        CHECK(data.cb == 5);
        CHECK(Printed() == Expected(Lines({{"48", "65", "78", "01", "02"}}, Pitch(2))));

        // The view goes with the window.
        MEMORY_BASIC_INFORMATION memory{};
        VirtualQuery(data.pv, &memory, sizeof memory);
        CHECK(memory.Type == MEM_MAPPED);
        Destroy();
        VirtualQuery(data.pv, &memory, sizeof memory);
        CHECK(memory.State == MEM_FREE);
    }
}

TEST_CASE_FIXTURE(FileFixture, "a file that cannot be shown gives its error and keeps what was shown")
{
    const Bytes bytes = Counting(300);
    Make(QHVS_BYTES);
    Show(bytes);
    const Picture before = Printed();
    const std::string empty = directory.AddFile("empty.bin", "");
    const struct {
        std::string path;
        LRESULT error;
    } rows[] = {
        {directory / "missing.bin", ERROR_FILE_NOT_FOUND},
        {directory / "missing\\sample.bin", ERROR_PATH_NOT_FOUND},
        {empty, ERROR_FILE_INVALID},
        {directory.Path(), ERROR_ACCESS_DENIED},
    };
    for (const auto& row : rows) {
        CAPTURE(row.path);
        SetLastError(0);
        CHECK(Load(row.path) == row.error);
        CHECK(Load(Wide(row.path)) == row.error);
        CHECK(Data().pv == bytes.data());
        CHECK(Printed() == before);
    }

    // A success answers 0, whatever the last error was before.
    SetLastError(ERROR_INVALID_HANDLE);
    CHECK(Load(path) == 0);
}

TEST_CASE_FIXTURE(FileFixture, "a file replaces a block that the control owns, and starts at the first line")
{
    const Bytes bytes = Counting(3000);
    Make(QHVS_BYTES, 200, 100);
    Show(bytes);
    SendMessageA(view, WM_KEYDOWN, VK_END, 0);
    REQUIRE(GetScrollPos(view, SB_VERT) > 0);

    const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HexViewData owned{QHVDF_OWNED | QHVDF_HANDLE, event, 0, 0};
    REQUIRE(Send(view, QHVM_SETDATA, 0, &owned) == 1);
    DWORD flags = 0;
    CHECK(GetHandleInformation(event, &flags));

    CHECK(Load(path) == 0);
    CHECK_FALSE(GetHandleInformation(event, &flags));
    CHECK(GetScrollPos(view, SB_VERT) == 0);
    CHECK(Data().cb == 5);
}
