#include "fixture.h"

namespace {

LPVOID WINAPI RefuseHeapAlloc(HANDLE, DWORD, SIZE_T) { return nullptr; }

using Items = std::vector<std::vector<std::string>>;

struct Case {
    DWORD style;
    Bytes bytes;
    int perLine; // items, or characters for the continuous and the text-only display
    Items lines;
    int characters; // of an item, and so its pitch; 0 for lines drawn whole
};

} // namespace

TEST_CASE_FIXTURE(HexFixture, "every grouping draws its items in lines")
{
    const Case cases[] = {
        {QHVS_CONTINUOUS, Counting(16), 16, {{"0001020304050607"}, {"08090a0b0c0d0e0f"}}, 0},
        {QHVS_CONTINUOUS | QHVS_UPPERCASE_HEX, Counting(12), 16, {{"0001020304050607"}, {"08090A0B"}}, 0},
        {QHVS_NIBBLES, {0xAB, 0xCD, 0xEF}, 4, {{"b", "a", "d", "c"}, {"f", "e"}}, 1},
        {QHVS_BYTES | QHVS_0x_PREFIX | QHVS_UPPERCASE_HEX, {0x01, 0xAB, 0xFF}, 5, {{"0X01", "0XAB", "0XFF"}}, 4},
        {QHVS_WORDS, Counting(16), 4, {{"0100", "0302", "0504", "0706"}, {"0908", "0b0a", "0d0c", "0f0e"}}, 4},
        {QHVS_WORDS, Counting(5), 4, {{"0100", "0302", "04"}}, 4},
        {QHVS_WORDS | QHVS_PADLASTITEM, Counting(5), 4, {{"0100", "0302", "0004"}}, 4},
        {QHVS_DWORDS, {0x12, 0x34, 0x56}, 2, {{"563412"}}, 8},
        {QHVS_DWORDS | QHVS_PADLASTITEM, {0x12, 0x34, 0x56}, 2, {{"00563412"}}, 8},
        {QHVS_DWORDS | QHVS_0x_PREFIX | QHVS_UPPERCASE_HEX, {0x12, 0x34, 0x56}, 2, {{"0X563412"}}, 10},
        {QHVS_QWORDS, Counting(12), 1, {{"0706050403020100"}, {"0b0a0908"}}, 16},
        {QHVS_TEXTONLY, {'H', 'i', ' ', '&', ' ', 'b', 'y', 'e', 0x80, 0x1F}, 6, {{"Hi & b"}, {"ye.."}}, 0},
        {QHVS_TEXTONLY | QHVS_EBCDIC, {0xC1, 0x81, 0x50, 0xF0, 0x40, 0x00}, 6, {{"Aa&0 ."}}, 0},
        {QHVS_TEXTONLY | QHVS_WORDS, Counting(4), 8, {{"...."}}, 0},
    };
    for (const Case& row : cases) {
        CAPTURE(&row - cases);
        const int characters = row.characters ? row.characters : 1;
        const int gap = row.characters ? kGap : 0;
        // Room for the items and their gaps, and a little more, but not for another item.
        Make(row.style, 2 * kMargin + row.perLine * (characters * CharWidth() + gap) + characters * CharWidth() / 2,
             100);
        Show(row.bytes);
        const UINT flags = row.style & QHVS_TEXTONLY ? DT_SINGLELINE | DT_NOPREFIX : row.characters ? 0 : DT_SINGLELINE;
        CHECK(Printed() == Expected(Lines(row.lines, Pitch(characters), flags)));
    }
}

TEST_CASE_FIXTURE(HexFixture, "the widest items are set after creation, which takes them as continuous digits")
{
    const Bytes bytes = Counting(40);
    Make(QHVS_BYTES, WidthFor(70), 100);
    Show(bytes);
    SetWindowLongA(view, GWL_STYLE, (GetStyle(view) & ~QHVS_GROUPMASK) | QHVS_OWORDS);
    CHECK(Printed() == Expected(Lines({{"0f0e0d0c0b0a09080706050403020100", "1f1e1d1c1b1a19181716151413121110"},
                                       {"2726252423222120"}},
                                      Pitch(32))));
    SetWindowLongA(view, GWL_STYLE, (GetStyle(view) & ~QHVS_GROUPMASK) | QHVS_HWORDS);
    CHECK(Printed() ==
          Expected(
              Lines({{"1f1e1d1c1b1a191817161514131211100f0e0d0c0b0a09080706050403020100"}, {"2726252423222120"}}, 0)));

    // A code beyond the widest becomes bytes.
    SetWindowLongA(view, GWL_STYLE, GetStyle(view) | 0x000F);
    CHECK((GetStyle(view) & QHVS_GROUPMASK) == QHVS_BYTES);

    const DebugOutput output;
    const HexViewData data{QHVDF_MEMORY, const_cast<BYTE*>(bytes.data()), 8, 0};
    Make(QHVS_HWORDS, WidthFor(16), 100, &data);
    CHECK(output.Contains("ZoHexView32: Unrecognised group style: 0x0007; adjusting to QHVS_CONTINUOUS\n"));
    CHECK((GetStyle(view) & QHVS_GROUPMASK) == QHVS_HWORDS);
    CHECK(Printed() == Expected(Lines({{"0001020304050607"}}, 0, DT_SINGLELINE)));
}

TEST_CASE_FIXTURE(HexFixture, "the character column lies where its alignment puts it")
{
    const Bytes bytes{'a', 'b', '&', 'c', 0x07, 'z'};
    const struct {
        DWORD alignment;
        int shift; // in characters, beyond the margin after the items
    } rows[] = {{QHVS_TEXTLEFT, 0}, {QHVS_TEXTCENTRE, 1}, {QHVS_TEXTRIGHT, 2}, {QHVS_TEXTALIGNMASK, 0}};
    for (const auto& row : rows) {
        CAPTURE(row.alignment);
        const DebugOutput output;
        // Four items of two digits and their characters, with room for two characters more.
        const int w = CharWidth();
        Make(QHVS_BYTES | QHVS_SHOWTEXT | row.alignment, 2 * kMargin + 14 * w + 3 * kGap + kMargin, 100);
        Show(bytes);
        std::vector<Placed> expected = Lines({{"61", "62", "26", "63"}, {"07", "7a"}}, Pitch(2));
        const int column = kMargin + 8 * w + 3 * kGap + kMargin + row.shift * w;
        for (const Placed& line : Lines({{"ab&c"}, {".z"}}, 0, DT_SINGLELINE | DT_NOPREFIX, column))
            expected.push_back(line);
        CHECK(Printed() == Expected(expected));
        CHECK(output.Contains("ZoHexView32: Unrecognised text alignment style: 0x0300\n") ==
              (row.alignment == QHVS_TEXTALIGNMASK));
    }
}

TEST_CASE_FIXTURE(HexFixture, "without bytes the view shows its window text, or nothing")
{
    Make(QHVS_BYTES);
    SetWindowTextA(view, "No file");
    const RECT client = ClientRect(view);
    RECT area{kMargin, kVerticalMargin, client.right - kMargin, client.bottom - kVerticalMargin};
    const Picture empty = Printed();
    {
        const Canvas canvas{client.right, client.bottom, kPaper};
        const Selection selection{canvas, font};
        SetTextColor(canvas, kInk);
        SetBkMode(canvas, TRANSPARENT);
        DrawTextA(canvas, "No file", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        CHECK(empty == canvas.Capture());
    }

    const BYTE byte = 1;
    Show(&byte, 0);
    CHECK(Printed().Count(kPaper) == client.right * client.bottom);
    CHECK_FALSE(BarShown());
}

TEST_CASE_FIXTURE(HexFixture, "a disabled view draws in the grey of disabled text")
{
    const Bytes bytes = Counting(20);
    Make(QHVS_BYTES);
    Show(bytes);
    EnableWindow(view, FALSE);
    const Picture picture = Printed();
    CHECK(picture.Count(kInk) == 0);
    CHECK(picture.Count(GetSysColor(COLOR_GRAYTEXT)) > 0);
}

TEST_CASE_FIXTURE(HexFixture, "the focus rectangle is open toward further lines")
{
    const Bytes bytes = Counting(1000);
    Make(QHVS_BYTES, 200, 100);
    Show(bytes);
    SetFocus(view);
    const RECT client = ClientRect(view);
    const int left = kMargin / 2;
    const int top = kVerticalMargin / 2;
    const int bottom = client.bottom - 1 - top;
    const auto edges = [&](const Picture& picture) {
        const auto dotted = [&](const RECT& line) {
            return picture.Count(kPaper, line) < GetRectWidth(line) * GetRectHeight(line);
        };
        return std::array{dotted({left, 20, left + 1, 40}), dotted({20, top, 60, top + 1}),
                          dotted({20, bottom, 60, bottom + 1})};
    };
    using Edges = std::array<bool, 3>; // left, top, bottom
    CHECK(edges(Printed()) == Edges{true, true, false});
    SendMessageA(view, WM_KEYDOWN, VK_NEXT, 0);
    CHECK(edges(Printed()) == Edges{true, false, false});
    SendMessageA(view, WM_KEYDOWN, VK_END, 0);
    CHECK(edges(Printed()) == Edges{true, false, true});
    SetFocus(parent);
    CHECK(edges(Printed()) == Edges{false, false, false});
}

TEST_CASE_FIXTURE(HexFixture, "no display reads beyond the block, wherever it is scrolled and however small the view")
{
    const DWORD styles[] = {QHVS_CONTINUOUS,
                            QHVS_NIBBLES,
                            QHVS_BYTES,
                            QHVS_WORDS | QHVS_0x_PREFIX,
                            QHVS_DWORDS,
                            QHVS_DWORDS | QHVS_PADLASTITEM,
                            QHVS_QWORDS,
                            QHVS_OWORDS,
                            QHVS_HWORDS | QHVS_PADLASTITEM,
                            QHVS_TEXTONLY,
                            QHVS_TEXTONLY | QHVS_EBCDIC,
                            QHVS_NIBBLES | QHVS_SHOWTEXT,
                            QHVS_BYTES | QHVS_SHOWTEXT | QHVS_TEXTRIGHT,
                            QHVS_QWORDS | QHVS_SHOWTEXT};
    const SIZE sizes[] = {{300, 200}, {300, 2 * kVerticalMargin + LineHeight() - 1}, {3, 3}, {WidthFor(3), 40}};
    for (const size_t count : {1, 7, 13, 37, 333}) {
        const GuardedBlock block{count};
        std::fill_n(block.Data(), count, 0xA5);
        for (const DWORD style : styles) {
            for (const SIZE& size : sizes) {
                CAPTURE(count);
                CAPTURE(style);
                CAPTURE(size.cx);
                CAPTURE(size.cy);
                Make(QHVS_BYTES, size.cx, size.cy);
                SetWindowLongA(view, GWL_STYLE, (GetStyle(view) & ~0xFFFF) | style);
                Show(block.Data(), count);
                for (const UINT key : {VK_END, VK_PRIOR, VK_UP}) {
                    SendMessageA(view, WM_KEYDOWN, key, 0);
                    Printed();
                }
                SendMessageA(view, WM_VSCROLL, SB_BOTTOM, 0);
                UpdateWindow(view);
            }
        }
    }
}

TEST_CASE_FIXTURE(HexFixture, "WM_PRINT paints the content, and leaves erasing to the default procedure")
{
    const Bytes bytes = Counting(8);
    Make(QHVS_BYTES, 300, 60);
    Show(bytes);
    const RECT client = ClientRect(view);
    const auto print = [&](LPARAM options) {
        const Canvas canvas{client.right, client.bottom, kRed};
        Send(view, WM_PRINT, HDC{canvas}, options);
        return canvas.Capture();
    };
    const Picture printed = print(PRF_CLIENT | PRF_ERASEBKGND);
    CHECK(printed.Count(kPaper) == 0);
    CHECK(printed.Count(kInk) > 0);

    ShowWindow(view, SW_HIDE);
    CHECK(print(PRF_CLIENT | PRF_CHECKVISIBLE).Count(kRed) == client.right * client.bottom);
    CHECK(print(PRF_CLIENT).Count(kInk) == printed.Count(kInk));
}

TEST_CASE_FIXTURE(HexFixture, "every display scrolled by lines starts at the first byte of its line")
{
    // '0', '1' and so on: the characters are printable as far as these lines go.
    Bytes bytes(200);
    for (size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<BYTE>(0x30 + index);
    const struct {
        DWORD style;
        int perLine;    // items, or characters for the continuous and the text-only display
        int characters; // of an item, and so its pitch; 0 for lines drawn whole
        std::vector<std::string> line3;
        std::string column; // the characters at the right of the items
    } rows[] = {
        {QHVS_CONTINUOUS, 16, 0, {"48494a4b4c4d4e4f"}, ""},
        {QHVS_NIBBLES, 4, 1, {"6", "3", "7", "3"}, ""},
        {QHVS_BYTES, 4, 2, {"3c", "3d", "3e", "3f"}, ""},
        {QHVS_WORDS, 2, 4, {"3d3c", "3f3e"}, ""},
        {QHVS_DWORDS | QHVS_0x_PREFIX, 1, 10, {"0x3f3e3d3c"}, ""},
        {QHVS_TEXTONLY, 6, 0, {"BCDEFG"}, ""},
        {QHVS_NIBBLES | QHVS_SHOWTEXT | QHVS_TEXTLEFT, 4, 1, {"6", "3", "7", "3"}, "67"},
        {QHVS_BYTES | QHVS_SHOWTEXT | QHVS_TEXTLEFT, 4, 2, {"3c", "3d", "3e", "3f"}, "<=>?"},
        {QHVS_WORDS | QHVS_SHOWTEXT | QHVS_TEXTLEFT, 2, 4, {"3d3c", "3f3e"}, "<=>?"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.style);
        const int w = CharWidth();
        const int item = (row.characters ? row.characters : 1) * w;
        const int gap = row.characters ? kGap : 0;
        const int column = row.column.empty() ? 0 : kMargin + static_cast<int>(row.column.size()) * w;
        Make(row.style,
             2 * kMargin + row.perLine * (item + gap) - gap + column + item / 2 + GetSystemMetrics(SM_CXVSCROLL), 100);
        Show(bytes);
        REQUIRE(BarShown());
        for (int key = 0; key < 3; ++key)
            SendMessageA(view, WM_KEYDOWN, VK_DOWN, 0);
        REQUIRE(GetScrollPos(view, SB_VERT) == 3);

        const UINT flags = row.style & QHVS_TEXTONLY ? DT_SINGLELINE | DT_NOPREFIX : row.characters ? 0 : DT_SINGLELINE;
        std::vector<Placed> expected = Lines({row.line3}, Pitch(row.characters ? row.characters : 1), flags);
        if (!row.column.empty())
            expected.push_back({kMargin + row.perLine * (item + gap) - gap + kMargin, kVerticalMargin, row.column,
                                DT_SINGLELINE | DT_NOPREFIX});
        const RECT firstLine{0, 0, ClientRect(view).right, kVerticalMargin + LineHeight()};
        CHECK(Printed().Crop(firstLine) == Expected(expected).Crop(firstLine));
    }
}

TEST_CASE_FIXTURE(HexFixture, "a line too long for the stack comes from the heap, and without it the view says so")
{
    const struct {
        DWORD style;
        Bytes bytes;
        std::string line;
    } rows[] = {
        {QHVS_CONTINUOUS, Bytes(300, 0x78),
         [] {
             std::string digits;
             for (int index = 0; index < 300; ++index)
                 digits += "78";
             return digits;
         }()},
        {QHVS_TEXTONLY, Bytes(600, 'x'), std::string(600, 'x')},
    };
    for (const auto& row : rows) {
        CAPTURE(row.style);
        // 600 characters a line, and one line.
        Make(row.style, WidthFor(600) + CharWidth() / 2, 2 * kVerticalMargin + LineHeight());
        Show(row.bytes);
        CHECK(Printed() == Expected({{kMargin, kVerticalMargin, row.line, DT_SINGLELINE | DT_NOPREFIX}}));

        const ImportPatch heap{"Lumret.dll", "HeapAlloc", RefuseHeapAlloc};
        const RECT client = ClientRect(view);
        RECT area{kMargin, kVerticalMargin, client.right - kMargin, client.bottom - kVerticalMargin};
        const Canvas canvas{client.right, client.bottom, kPaper};
        const Selection selection{canvas, font};
        SetTextColor(canvas, kInk);
        SetBkMode(canvas, TRANSPARENT);
        DrawTextA(canvas, "Low-memory condition!", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        CHECK(Printed() == canvas.Capture());
    }
}
