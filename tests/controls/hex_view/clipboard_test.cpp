#include "fixture.h"

#include <incpriv/com_ptr.h>
#include <tests/support/thread.h>

namespace {

constexpr char kSentinel[] = "untouched";

struct ClipboardFixture : HexFixture {
    ClipboardFixture()
    {
        OleInitialize(nullptr);
        REQUIRE(OpenClipboard(parent));
        EmptyClipboard();
        GlobalBlock block{GlobalAlloc(GMEM_MOVEABLE, sizeof kSentinel)};
        lstrcpyA(static_cast<char*>(GlobalLock(block)), kSentinel);
        GlobalUnlock(block);
        SetClipboardData(CF_TEXT, block.Release());
        CloseClipboard();
    }
    ~ClipboardFixture()
    {
        OleSetClipboard(nullptr);
        OleUninitialize();
    }

    HRESULT Copy(UINT flags, LPCSTR separator = nullptr) const
    {
        return static_cast<HRESULT>(Send(view, QHVM_COPYTOCLIPBOARD, flags, separator));
    }

    // What the clipboard holds in the format, as it holds it.
    static std::string Held(CLIPFORMAT format)
    {
        ComPtr<IDataObject> object;
        REQUIRE(OleGetClipboard(object.Put()) == S_OK);
        FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (FAILED(object->GetData(&wanted, &medium)))
            return "<none>";
        const auto* bytes = static_cast<const char*>(GlobalLock(medium.hGlobal));
        std::string held(bytes, GlobalSize(medium.hGlobal));
        GlobalUnlock(medium.hGlobal);
        ReleaseStgMedium(&medium);
        return held;
    }

    static std::string HeldText()
    {
        const std::string held = Held(CF_TEXT);
        return held.substr(0, held.find('\0'));
    }
};

} // namespace

TEST_CASE_FIXTURE(ClipboardFixture, "the text copy has the digits of the style, and the bytes of a line of the display")
{
    const struct {
        DWORD style;
        Bytes bytes;
        int perLine;    // items, or characters for the continuous and the text-only display
        int characters; // of an item; 0 for the continuous and the text-only display
        LPCSTR separator;
        std::string text;
    } rows[] = {
        {QHVS_BYTES | QHVS_0x_PREFIX | QHVS_UPPERCASE_HEX, {0x01, 0xAB, 0xFF}, 8, 4, nullptr, "0X01 0XAB 0XFF"},
        {QHVS_BYTES | QHVS_0x_PREFIX, {0x01, 0xAB}, 8, 4, nullptr, "0x01 0xab"},
        {QHVS_BYTES, Counting(5), 2, 2, nullptr, "00 01\r\n02 03\r\n04"},
        {QHVS_BYTES, Counting(5), 2, 2, "|", "00 01|02 03|04"},
        {QHVS_BYTES, Counting(5), 2, 2, "", "00 01\r\n02 03\r\n04"},
        {QHVS_BYTES | QHVS_UPPERCASE_HEX, {0xAB, 0xCD, 0xEF}, 2, 2, " - ", "AB CD - EF"},
        {QHVS_NIBBLES, Counting(5), 4, 1, nullptr, "00 01\r\n02 03\r\n04"},
        {QHVS_WORDS, Counting(10), 2, 4, nullptr, "00 01 02 03\r\n04 05 06 07\r\n08 09"},
        {QHVS_DWORDS, Counting(10), 1, 8, nullptr, "00 01 02 03\r\n04 05 06 07\r\n08 09"},
        {QHVS_QWORDS, Counting(9), 0, 16, nullptr, "00 01 02 03 04 05 06 07 08"},
        {QHVS_CONTINUOUS, Counting(10), 8, 0, nullptr, "00 01 02 03\r\n04 05 06 07\r\n08 09"},
        {QHVS_CONTINUOUS, Counting(10), 0, 0, nullptr, "00 01 02 03 04 05 06 07\r\n08 09"},
        {QHVS_TEXTONLY, Counting(10), 6, 0, nullptr, "00 01 02 03 04 05\r\n06 07 08 09"},
    };
    for (const auto& row : rows) {
        CAPTURE(&row - rows);
        const int item = (row.characters ? row.characters : 1) * CharWidth();
        const int gap = row.characters ? kGap : 0;
        Make(row.style, 2 * kMargin + row.perLine * (item + gap) + item / 2, 100);
        Show(row.bytes);
        CHECK(Copy(QHVCCF_C2C_ALL | QHVCCF_C2C_TEXT, row.separator) == S_OK);
        CHECK(HeldText() == row.text);
    }
}

TEST_CASE_FIXTURE(ClipboardFixture, "the binary copy is the block's bytes and nothing more")
{
    const Bytes bytes{0x00, 0x41, 0xFF, 0x0D, 0x0A, 0x00, 0x7F};
    Make(QHVS_BYTES);
    Show(bytes);
    CHECK(Copy(QHVCCF_C2C_ALL | QHVCCF_C2C_BINARY) == static_cast<HRESULT>(bytes.size()));
    CHECK(Held(RegisterClipboardFormatA(QHV_BINARY_CLIPBOARD_FORMAT)) == std::string(bytes.begin(), bytes.end()));
}

TEST_CASE_FIXTURE(ClipboardFixture, "copies that cannot be made leave the clipboard alone")
{
    const Bytes bytes = Counting(4);
    Make(QHVS_BYTES);
    Show(bytes);
    const struct {
        UINT flags;
        HRESULT result;
        std::string trace;
    } rows[] = {
        {QHVCCF_C2C_VISIBLE_ONLY, E_NOTIMPL, "ZoHexView32: QHVCCF_C2C_VISIBLE_ONLY not currently supported\n"},
        {QHVCCF_C2C_SELECTED_ONLY, E_NOTIMPL, "ZoHexView32: QHVCCF_C2C_SELECTED_ONLY not currently supported\n"},
        {3, E_UNEXPECTED, "ZoHexView32: Unrecognised clipboard content: 0x0003\n"},
        {QHVCCF_C2C_BINARY | QHVCCF_C2C_VISIBLE_ONLY, E_NOTIMPL,
         "ZoHexView32: QHVCCF_C2C_VISIBLE_ONLY not currently supported\n"},
        {QHVCCF_C2C_BINARY | 0x0F, E_UNEXPECTED, "ZoHexView32: Unrecognised clipboard content: 0x000f\n"},
        {0x20 | QHVCCF_C2C_ALL, 0, "ZoHexView32: Unrecognised clipboard type: 0x0020\n"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.flags);
        const DebugOutput output;
        CHECK(Copy(row.flags) == row.result);
        CHECK(output.Lines() == Strings{row.trace});
        CHECK(HeldText() == kSentinel);
    }

    // An empty block is refused like any other.
    const BYTE byte = 0x55;
    Show(&byte, 0);
    CHECK(Copy(QHVCCF_C2C_SELECTED_ONLY) == E_NOTIMPL);
    CHECK(HeldText() == kSentinel);

    // Its size does not fit in 32 bits; the bytes are never read.
    const HexViewData huge{QHVDF_MEMORY, const_cast<BYTE*>(bytes.data()), 0xF0000000, 0};
    ShowWindow(view, SW_HIDE);
    REQUIRE(Send(view, QHVM_SETDATA, 0, &huge) == 1);
    CHECK(Copy(QHVCCF_C2C_ALL) == E_OUTOFMEMORY);
    CHECK(HeldText() == kSentinel);
}

TEST_CASE_FIXTURE(ClipboardFixture, "copies read the block to its last byte and no further")
{
    const Bytes bytes = Counting(37);
    const GuardedBlock block{bytes.size()};
    std::copy(bytes.begin(), bytes.end(), block.Data());
    const std::string binary(bytes.begin(), bytes.end());
    for (const DWORD style : {QHVS_CONTINUOUS, QHVS_NIBBLES, QHVS_BYTES | QHVS_0x_PREFIX, QHVS_DWORDS | QHVS_SHOWTEXT,
                              QHVS_QWORDS | QHVS_UPPERCASE_HEX, QHVS_TEXTONLY}) {
        CAPTURE(style);
        Make(style);
        Show(block.Data(), bytes.size());
        CHECK(Copy(QHVCCF_C2C_ALL | QHVCCF_C2C_TEXT, " ") == S_OK);
        const std::string text = HeldText();
        CHECK(text.size() == bytes.size() * (style & QHVS_0x_PREFIX ? 5 : 3) - 1);
        CHECK(text.substr(text.size() - 2) == "24");
        CHECK(Copy(QHVCCF_C2C_ALL | QHVCCF_C2C_BINARY) == static_cast<HRESULT>(bytes.size()));
        CHECK(Held(RegisterClipboardFormatA(QHV_BINARY_CLIPBOARD_FORMAT)) == binary);
    }
}

TEST_CASE_FIXTURE(ClipboardFixture, "a page that fails once the guarded reads are done no longer matters to a copy")
{
    // The middle page of three fails to be read when the view's guard ends.
    constexpr SIZE_T kPage = 4096;
    static BYTE* pages;
    pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 3 * kPage, MEM_COMMIT, PAGE_READWRITE));
    REQUIRE(pages);
    const Bytes bytes = Counting(3 * kPage);
    std::copy(bytes.begin(), bytes.end(), pages);
    Make(QHVS_BYTES);
    Show(pages, bytes.size());
    UpdateWindow(view);
    const ImportPatch failing{"Lumret.dll", "RemoveVectoredExceptionHandler", +[](void* handler) WINAPI {
                                  DWORD previous;
                                  VirtualProtect(pages + kPage, kPage, PAGE_NOACCESS, &previous);
                                  return RemoveVectoredExceptionHandler(handler);
                              }};
    const std::string binary(bytes.begin(), bytes.end());
    DWORD previous;
    CHECK(Copy(QHVCCF_C2C_ALL | QHVCCF_C2C_BINARY) == static_cast<HRESULT>(bytes.size()));
    CHECK(Held(RegisterClipboardFormatA(QHV_BINARY_CLIPBOARD_FORMAT)) == binary);
    VirtualProtect(pages + kPage, kPage, PAGE_READWRITE, &previous);
    CHECK(Copy(QHVCCF_C2C_ALL | QHVCCF_C2C_TEXT, " ") == S_OK);
    CHECK(HeldText().size() == bytes.size() * 3 - 1);
    Show(nullptr, 0);
    VirtualFree(pages, 0, MEM_RELEASE);
}

TEST_CASE_FIXTURE(ClipboardFixture, "no block, or an empty one, copies as an empty text")
{
    Make(QHVS_BYTES);
    CHECK(Copy(QHVCCF_C2C_ALL) == S_OK);
    CHECK(Held(CF_TEXT).substr(0, 1) == std::string(1, '\0'));

    // Nor are bytes copied from no address, whatever the count says.
    const HexViewData nowhere{QHVDF_MEMORY, nullptr, 16, 0};
    REQUIRE(Send(view, QHVM_SETDATA, 0, &nowhere) == 1);
    CHECK(Copy(QHVCCF_C2C_ALL | QHVCCF_C2C_BINARY) == 0);

    const BYTE byte = 0x55;
    Show(&byte, 0);
    CHECK(Copy(QHVCCF_C2C_ALL) == S_OK);
    CHECK(Held(CF_TEXT).substr(0, 1) == std::string(1, '\0'));
}

// A thread without OLE has the clipboard refuse the data object, which goes.
TEST_CASE_FIXTURE(HexFixture, "a copy that the clipboard refuses answers its failure and leaves nothing behind")
{
    const Bytes bytes = Counting(20);
    const LeakCheck leaks;
    LRESULT text = 0;
    LRESULT binary = 0;
    Thread{[&] {
        const HexViewData data{QHVDF_COPY, const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()), 0};
        const OwnedWindow frame{
            CreateWindowA("Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr)};
        const HWND own = CreateWindowA(WC_ZOHEXVIEWA, "", WS_CHILD | QHVS_BYTES, 0, 0, 200, 100, frame, nullptr,
                                       nullptr, const_cast<HexViewData*>(&data));
        text = SendMessageA(own, QHVM_COPYTOCLIPBOARD, QHVCCF_C2C_ALL | QHVCCF_C2C_TEXT, 0);
        binary = SendMessageA(own, QHVM_COPYTOCLIPBOARD, QHVCCF_C2C_ALL | QHVCCF_C2C_BINARY, 0);
        DestroyWindow(own);
    }}.Join();
    CHECK(text == CO_E_NOTINITIALIZED);
    CHECK(binary == CO_E_NOTINITIALIZED);
}
