/*
 * Checks the resources that the controls load from their module: bitmaps, a cursor, accelerators,
 * a dialog, menus and strings. What the loaders return is compared with tables of expected sizes,
 * counts and texts. Later tests give them wrong commands, unknown identifiers and impossible
 * sizes, and take the module away for a while. Outputs are filled with a marker value beforehand,
 * so that a write that should not happen shows.
 */
#include <controls/core/resources.h>
#include <tests/support/char_sets.h>
#include <tests/support/modal.h>
#include <tests/support/pixels.h>

#include <algorithm>

TEST_CASE("each bitmap is a list of distinct images on its mask colour")
{
    constexpr COLORREF kYellow = RGB(255, 255, 0);
    const struct {
        UINT id;
        SIZE size;
        int count;
        COLORREF mask;
    } rows[] = {
        {2001, {15, 15}, 1, kRed},   {2002, {15, 15}, 1, kRed},    {2003, {15, 15}, 1, kRed},
        {2004, {15, 15}, 1, kRed},   {2005, {14, 13}, 6, kRed},    {2006, {14, 13}, 6, kRed},
        {2007, {16, 15}, 6, kRed},   {2008, {16, 15}, 1, kYellow}, {2009, {15, 15}, 1, kRed},
        {2010, {15, 15}, 1, kRed},   {2012, {20, 18}, 1, kYellow}, {2013, {7, 7}, 5, kYellow},
        {2014, {12, 12}, 5, kGreen},
    };
    // Collects the images of all the rows, so each must differ from those of the other bitmaps
    // too, not just from its neighbours in the list.
    std::vector<Picture> seen;
    for (const auto& row : rows) {
        CAPTURE(row.id);
        int width = 0;
        COLORREF mask = 0;
        // With pointers to fill, the size query hands over no bitmap, only the width of one image
        // and the mask colour.
        CHECK(!_QCCLoadResource(row.id, &width, &mask, QCCLOADCMD_QUERYSIZE));
        CHECK(width == row.size.cx);
        CHECK(mask == row.mask);

        const OwnedImageList list{LoadStockImages(row.id)};
        int height = 0;
        REQUIRE(ImageList_GetIconSize(list, &width, &height));
        CHECK(SIZE{width, height} == row.size);
        CHECK(ImageList_GetImageCount(list) == row.count);
        for (int index = 0; index < row.count; ++index) {
            constexpr COLORREF kPaper = RGB(1, 2, 3);
            const Canvas canvas{width, height, kPaper};
            ImageList_Draw(list, index, canvas, 0, 0, ILD_TRANSPARENT);
            const Picture picture = canvas.Capture();
            // Some paper must show through, or the mask colour was not made transparent, and some
            // must be covered, or the image is blank.
            CHECK(picture.Count(kPaper) > 0);
            CHECK(picture.Count(kPaper) < width * height);
            CHECK(std::ranges::count(seen, picture) == 0);
            seen.push_back(picture);
        }
    }
}

TEST_CASE("without pointers the sort marks come as plain bitmaps on red")
{
    for (const UINT id : {2009, 2010, 2015, 2016}) {
        const GdiObject bitmap{As<HBITMAP>(_QCCLoadResource(id, nullptr, nullptr, QCCLOADCMD_QUERYSIZE))};
        const MemoryDc dc;
        const Selection selection{dc, bitmap};
        CHECK(GetPixel(dc, 14, 14) == kRed);
        // GetPixel answers CLR_INVALID outside the bitmap. Column 14 exists and column 15 does
        // not, so the width is exactly 15.
        CHECK(GetPixel(dc, 15, 14) == CLR_INVALID);
    }
}

TEST_CASE("the cursor, the accelerators and the dialog")
{
    ICONINFO cursor{};
    REQUIRE(GetIconInfo(LoadStock<HCURSOR>(3001), &cursor));
    // GetIconInfo creates this bitmap for the caller, who has to delete it.
    const GdiObject mask{cursor.hbmMask};
    CHECK(MAKELONG(cursor.xHotspot, cursor.yHotspot) == MAKELONG(2, 8));

    ACCEL keys[6]{};
    // There is room for six entries, so an unexpected sixth would show in the count.
    REQUIRE(CopyAcceleratorTableA(LoadStock<HACCEL>(1006), keys, 6) == 5);
    const ACCEL expected[] = {{0, VK_DELETE, 1003},
                              {FCONTROL, VK_DOWN, 1005},
                              {0, VK_INSERT, 1001},
                              {0, VK_F2, 1002},
                              {FCONTROL, VK_UP, 1004}};
    for (int index = 0; index < 5; ++index) {
        CHECK(keys[index].fVirt == (expected[index].fVirt | FVIRTKEY | FNOINVERT));
        CHECK(MAKELONG(keys[index].key, keys[index].cmd) == MAKELONG(expected[index].key, expected[index].cmd));
    }

    // Asks for the dialog in this very language, whereas CreateDialogA below chooses one by
    // itself.
    REQUIRE(FindResourceExA(ResourceModule(), RT_DIALOG, MAKEINTRESOURCEA(4001), 0x0809));
    const OwnedWindow dialog{CreateDialogA(ResourceModule(), MAKEINTRESOURCEA(4001), nullptr, nullptr)};
    CHECK(TextOf(GetDlgItem(dialog, 102)) == "<Prompt>");
    CHECK(HasStyle(GetDlgItem(dialog, 101), ES_NUMBER));
}

TEST_CASE("every menu command has its help, but for the column numbers")
{
    // Held in a std::function so that the lambda can call itself by name for submenus.
    const std::function<int(const std::vector<MenuEntry>&)> check = [&](const auto& entries) {
        int commands = 0;
        for (const MenuEntry& entry : entries) {
            commands += check(entry.submenu);
            // Separators, the column number entry and items that open a submenu are no commands
            // and are not counted.
            if (entry.text == "-" || entry.text == "&1" || !entry.submenu.empty())
                continue;
            CAPTURE(entry.id);
            char help[MAX_PATH]{};
            LoadStringA(ResourceModule(), entry.id, help, MAX_PATH);
            // The buffer starts zeroed, so a missing string stays empty and fails here too.
            CHECK(rt::Find(help, '\n'));
            ++commands;
        }
        return commands;
    };
    // The exact counts also keep the check from passing on a menu that came out empty.
    for (const auto& [id, commands] : {std::pair{6001, 11}, {6002, 20}, {6003, 13}, {6004, 6}})
        CHECK(check(MenuContents{OwnedMenu{LoadStock<HMENU>(id)}}) == commands);
}

TEST_CASE("wrong commands and unknown identifiers are reported")
{
    {
        const ExpectAssertions expected{"cmd == QCCLOADCMD_LOAD"};
        // The wrong command is asserted, yet the menu still loads.
        CHECK(IsMenu(OwnedMenu{As<HMENU>(_QCCLoadResource(6002, nullptr, nullptr, QCCLOADCMD_QUERYSIZE))}));
    }
    const DebugOutput output;
    int width = 77;
    for (const UINT id : {101, 103, 4001, 10010, 10030, 10072, 10107, 10211, 10306, 2011})
        CHECK(!_QCCLoadResource(id, &width, nullptr, QCCLOADCMD_LOAD));
    CHECK(width == 77);
    // All ten identifiers give null, but only 2011 is reported. The others fail silently.
    CHECK(output.Text() == "Unrecognised id (2011) in _QCCLoadResource!\n");
}

TEST_CASE("without the module nothing loads, and nothing is written")
{
    // Kept so that the module can be put back at the end. The other tests load from it.
    const HINSTANCE module = ResourceModule();
    CHECK(module == GetModuleHandleA("Lumret.dll"));
    Resources_Uninitialise();
    int width = 77;
    CHECK(!_QCCLoadResource(QCCIDB_ARROW_UP, &width, nullptr, QCCLOADCMD_LOAD));
    CHECK(width == 77);
    CHECK(Resources_Initialise(module) == 0);
}

TEST_CASE_TEMPLATE("strings come from the table or are built in", Char, char, WCHAR)
{
    const auto load = ZO_AW(Char, _QCCLoadString);
    Char text[MAX_PATH];
    CHECK(load(7001, text, MAX_PATH) == 9);
    CHECK(Ascii(text) == "Add (Ins)");
    // An empty answer is 0, unlike the -1 for the identifiers that fail below.
    CHECK(load(7006, text, MAX_PATH) == 0);

    std::ranges::fill(text, '?');
    // Form 1 writes exactly four characters and no terminator: the fifth is still the question
    // mark.
    CHECK(load(QCCIDS_MAKER_NAME, text, QCCLOAD_FORM(1, 4)) == 4);
    CHECK(Ascii(text, 5) == "Torv?");
    CHECK(load(QCCIDS_MAKER_ADDRESS, text, QCCLOAD_FORM(2, MAX_PATH)) == MAX_PATH);
    // This was a question mark before the call, so form 2 writes to the very end of the buffer,
    // beyond the text.
    CHECK(text[MAX_PATH - 1] == 0);

    const DebugOutput output;
    for (const UINT id : {7014, 7027, 10060})
        CHECK(load(id, text, MAX_PATH) == -1);
    // The failed loads have left the earlier text as it was.
    CHECK(Ascii(text) == "https://www.torvale.example");
    CHECK(output.Contains(Pick<Char>("id (7027) in _QCCLoadStringA!\n", "id (7027) in _QCCLoadStringW!\n")));

    // Sizes that no form makes, a terminated buffer's negative size among them, write nothing.
    for (const int size : {-MAX_PATH, -1, 0x01000000 | 4, 0x08000000 | 4, QCCLOAD_FORM(4, 4), INT_MIN | 4}) {
        CAPTURE(size);
        std::ranges::fill(text, '?');
        CHECK(load(QCCIDS_MAKER_NAME, text, size) == -1);
        CHECK(load(QCCIDS_MAKER_ADDRESS, text, size) == -1);
        CHECK(std::ranges::count(text, '?') == MAX_PATH);
    }
}
