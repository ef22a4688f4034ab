#include "fixture.h"

#include <tests/support/import_patch.h>
#include <tests/support/temp_directory.h>

namespace {

struct FileFixture : HexFixture {
    LRESULT Load(const std::string& path) const { return Send(view, QHVM_LOADFILEA, 0, path.c_str()); }
    LRESULT Load(const std::wstring& path) const { return Send(view, QHVM_LOADFILEW, 0, path.c_str()); }

    static std::wstring Wide(const std::string& text) { return {text.begin(), text.end()}; }

    const TempDirectory directory;
    const std::string path = directory.AddFile("sample.bin", "Hex\x01\x02");
};

// Cuts a file to the length from the host's side, where no lock keeps a mapped file whole, as happens to a file on a
// share. False where that cannot be done.
bool CutOnHost(const std::string& path, long length)
{
    using UnixName = char*(CDECL*)(LPCWSTR);
    const auto unixName = As<UnixName>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name"));
    if (!unixName)
        return false;
    const ProcessHeapBlock<char> name{unixName(FileFixture::Wide(path).c_str())};
    if (!name)
        return false;
    // The host's own truncate call.
    constexpr int kTruncate = 92;
    int result = kTruncate;
    asm volatile("int $0x80" : "+a"(result) : "b"(name.Get()), "c"(length) : "memory");
    return result == 0;
}

// Letters, so that each byte shows as a character too.
std::string Letters(size_t count)
{
    std::string letters(count, 0);
    for (size_t index = 0; index < count; ++index)
        letters[index] = static_cast<char>('a' + index % 26);
    return letters;
}

std::string Hex(std::string_view bytes)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes)
        text += {kDigits[static_cast<BYTE>(byte) >> 4], kDigits[byte & 15]};
    return text;
}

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

TEST_CASE_FIXTURE(FileFixture, "a file cut short under its view shows what can still be read, and the rest empty")
{
    constexpr int kPage = 4096;
    constexpr int kPerLine = 16;
    const std::string contents = Letters(3 * kPage);
    const std::string file = directory.AddFile("cut.bin", contents);
    // The last line of the page that stays is the first line shown.
    const std::string_view lastRead = std::string_view{contents}.substr(kPage - kPerLine, kPerLine);
    const struct {
        DWORD style;
        int characters; // of a line
        std::vector<std::string> line;
        int pitch;
        UINT flags;
    } rows[] = {{QHVS_TEXTONLY, kPerLine, {std::string{lastRead}}, 0, DT_SINGLELINE | DT_NOPREFIX},
                {QHVS_CONTINUOUS, 2 * kPerLine, {Hex(lastRead)}, 0, DT_SINGLELINE},
                {QHVS_BYTES, 2 * kPerLine, {}, 2 * CharWidth() + kGap, 0}};
    for (const auto& row : rows) {
        CAPTURE(row.style);
        const int itemGaps = row.style == QHVS_BYTES ? (kPerLine - 1) * kGap : 0;
        Make(row.style, WidthFor(row.characters) + itemGaps + CharWidth() / 2 + GetSystemMetrics(SM_CXVSCROLL), 100);
        REQUIRE(directory.AddFile("cut.bin", contents) == file);
        REQUIRE(Load(file) == 0);
        REQUIRE(Printed().Count(kInk) > 0);
        if (!CutOnHost(file, kPage)) {
            MESSAGE("The file cannot be cut from the host's side here");
            return;
        }
        SendMessageA(view, WM_VSCROLL, SB_BOTTOM, 0);
        UpdateWindow(view);
        CHECK(Printed().Count(kInk) == 0);
        // The clipboard is left alone.
        for (const UINT type : {QHVCCF_C2C_TEXT, QHVCCF_C2C_BINARY})
            CHECK(Send(view, QHVM_COPYTOCLIPBOARD, QHVCCF_C2C_ALL | type) == HRESULT_FROM_WIN32(ERROR_SWAPERROR));

        SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, kPage / kPerLine - 1), 0);
        std::vector<std::string> items = row.line;
        if (items.empty()) {
            for (const char byte : lastRead)
                items.push_back(Hex({&byte, 1}));
        }
        CHECK(Printed() == Expected(Lines({items}, row.pitch ? row.pitch : 0, row.flags)));
        Destroy();
    }
}

TEST_CASE_FIXTURE(FileFixture, "a file of 4 GB or more is refused before it is mapped")
{
    const std::string huge = directory / "huge.bin";
    {
        const FileHandle file{CreateFileA(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
        REQUIRE(file);
        DWORD returned = 0;
        DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LONG high = 1;
        SetFilePointer(file, 0, &high, FILE_BEGIN);
        REQUIRE(SetEndOfFile(file));
    }
    const Bytes bytes = Counting(300);
    Make(QHVS_BYTES);
    Show(bytes);
    static int mappings;
    mappings = 0;
    const ImportPatch counted{
        "Brenvik.dll", "CreateFileMappingA",
        +[](HANDLE file, SECURITY_ATTRIBUTES* security, DWORD protection, DWORD high, DWORD low, LPCSTR name) WINAPI {
            ++mappings;
            return CreateFileMappingA(file, security, protection, high, low, name);
        }};
    CHECK(Load(huge) == MEM_E_INVALID_SIZE);
    CHECK(Load(Wide(huge)) == MEM_E_INVALID_SIZE);
    CHECK(mappings == 0);
    CHECK(Data().pv == bytes.data());
    DeleteFileA(huge.c_str());
}
