#include <controls/core/holders.h>
#include <controls/core/resources.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

namespace {

constexpr COLORREF kPaper = RGB(10, 200, 100);

// Two images of 8 by 8, each a square of 4 by 4 in the middle: red, then blue.
HIMAGELIST MakeSquares()
{
    const HIMAGELIST list = ImageList_Create(8, 8, ILC_COLOR24 | ILC_MASK, 2, 0);
    for (const COLORREF colour : {kRed, kBlue}) {
        const WindowDc screen{nullptr};
        const GdiObject bitmap{CreateCompatibleBitmap(screen, 8, 8)};
        {
            const MemoryDc dc;
            const Selection selection{dc, bitmap};
            const RECT square{2, 2, 6, 6};
            PatBlt(dc, 0, 0, 8, 8, BLACKNESS);
            FillRect(dc, &square, GdiObject{CreateSolidBrush(colour)});
        }
        ImageList_AddMasked(list, bitmap, kBlack);
    }
    return list;
}

OwnedImageHolder HoldSquares()
{
    OwnedImageHolder holder{ImageHolder_Create()};
    ImageHolder_SetImageList(holder, MakeSquares(), 1, TRUE);
    return holder;
}

// Draws at 10, 10.
Picture Draw(decltype(ImageHolder_DrawEx) draw, HIMAGEHOLDER holder, int index, SIZE size, UINT flags)
{
    const Canvas canvas{40, 40, kPaper};
    CHECK(draw(holder, canvas, index, 10, 10, size.cx, size.cy, flags) == 1);
    return canvas.Capture();
}

} // namespace

TEST_CASE("a holder keeps a list with its size and current image")
{
    const LeakCheck leaks;
    const OwnedImageHolder holder{ImageHolder_Create()};
    CHECK(!ImageHolder_HasImageList(holder));
    CHECK(ImageHolder_GetIndex(holder) == IHI_NONE);

    const OwnedImageList list{MakeSquares()};
    CHECK(!ImageHolder_SetImageList(holder, list, 1, TRUE));
    CHECK(ImageHolder_GetIconSize(holder, nullptr) == MAKELONG(8, 8));
    CHECK(ImageHolder_SetIndex(holder, 2) == -1);
    CHECK(ImageHolder_SetIndex(holder, IHI_NONE) == 1);

    // The owned list is handed back alive.
    CHECK(ImageHolder_SetImageList(holder, nullptr, 0, FALSE) == list.Get());
    CHECK(ImageList_GetImageCount(list) == 2);
    CHECK(ImageHolder_GetIconSize(holder, nullptr) == 0);
}

TEST_CASE("only the owner destroys a list")
{
    CheckNoGdiLeak([] {
        const auto owner = HoldSquares();
        OwnedImageHolder sharer{ImageHolder_Create()};
        ImageHolder_ShareImageList(sharer, owner);
        int index = 0;
        BOOL owned = TRUE;
        CHECK(ImageHolder_GetImageList(sharer, &index, &owned) == ImageHolder_GetImageList(owner, nullptr, nullptr));
        CHECK(index == 1);
        CHECK(!owned);

        CHECK(ImageHolder_SetOwnership(sharer, TRUE) == 0);
        CHECK(ImageHolder_SetOwnership(sharer, FALSE) == 1);
        sharer.Reset();
        CHECK(ImageHolder_GetImageCount(owner) == 2);
    });
}

TEST_CASE("loading makes an owned list, and leaves nothing behind when it fails")
{
    CheckNoGdiLeak([] {
        const LeakCheck leaks;
        const OwnedImageHolder holder{
            ImageHolder_LoadW(ResourceModule(), MAKEINTRESOURCEW(QCCIDB_CHECKS_OPAQUE), 14, kRed, 3)};
        CHECK(ImageHolder_GetImageCount(holder) == 6);
        CHECK(ImageHolder_GetIndex(holder) == 3);
        CHECK(ImageHolder_GetOwnership(holder) == 1);

        const DebugOutput output;
        CHECK(!ImageHolder_LoadA(ResourceModule(), "absent", 14, kRed, 0));
        CHECK(output.Contains("Win32 Error"));

        const FailingAllocation failure;
        CHECK(!ImageHolder_LoadA(ResourceModule(), MAKEINTRESOURCEA(QCCIDB_CHECKS_OPAQUE), 14, kRed, 0));
    });
}

TEST_CASE("an image is drawn whole or cut, by its index or as the current one")
{
    const auto holder = HoldSquares();
    CHECK(Draw(ImageHolder_DrawEx, holder, 0, {}, IHD_TRANSPARENT).BoundsOf(kRed) == RECT{12, 12, 16, 16});
    CHECK(Draw(ImageHolder_DrawEx, holder, IHI_CURRENT, {4, 99}, IHD_NORMAL).BoundsOf(kBlue) == RECT{12, 12, 14, 16});
    CHECK(Draw(ImageHolder_DrawEx, holder, 0, {}, IHD_SELECTED).Count(kRed) < 16);
    CHECK(Draw(ImageHolder_DrawEx, holder, 0, {}, IHD_SELECTED | IHD_TRANSPARENT).Count(kRed) == 16);

    const Canvas canvas{20, 20, kPaper};
    CHECK(!ImageHolder_Draw(holder, canvas, IHI_NONE, 0, 0, IHD_NORMAL));
    CHECK(!ImageHolder_Draw(holder, canvas, 2, 0, 0, IHD_EMBOSSED));
    CHECK(!ImageHolder_DrawStretch(holder, canvas, IHI_CURRENT, 0, 0, 16, 16, IHD_NORMAL));
    CHECK(canvas.Capture().Count(kPaper) == 400);
}

TEST_CASE("the disabled looks show the image's shape, whether or not the list has a background colour")
{
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    for (const COLORREF background : {CLR_NONE, kGreen}) {
        CheckNoGdiLeak([&] {
            const auto holder = HoldSquares();
            ImageList_SetBkColor(ImageHolder_GetImageList(holder, nullptr, nullptr), background);
            const Picture flat = Draw(ImageHolder_DrawEx, holder, 0, {}, IHD_DISABLED);
            CHECK(flat.BoundsOfAllBut(kPaper) == RECT{12, 12, 16, 16});
            CHECK(flat.Count(grey) == 16);

            const Picture embossed = Draw(ImageHolder_DrawEx, holder, 0, {}, IHD_EMBOSSED | IHD_TRANSPARENT);
            CHECK(embossed.BoundsOf(grey) == RECT{12, 12, 16, 16});
            CHECK(embossed.At(16, 16) == GetSysColor(COLOR_BTNHIGHLIGHT));
        });
    }
}

TEST_CASE("a stretched image leaves what is round it")
{
    const auto holder = HoldSquares();
    const struct {
        UINT flags;
        SIZE size;
        COLORREF colour;
        RECT bounds;
    } rows[] = {
        {IHD_NORMAL, {16, 16}, kRed, {14, 14, 22, 22}},
        {IHD_SELECTED | IHD_TRANSPARENT, {16, 0}, kRed, {14, 12, 22, 16}},
        {IHD_DISABLED, {16, 16}, GetSysColor(COLOR_GRAYTEXT), {14, 14, 22, 22}},
        {IHD_HIGHLIGHT, {16, 16}, GetSysColor(COLOR_BTNHIGHLIGHT), {14, 14, 22, 22}},
        {IHD_HIGHLIGHT, {8, -1}, kRed, {12, 12, 16, 16}},
    };
    CheckNoGdiLeak([&] {
        for (const auto& row : rows) {
            CAPTURE(row.flags);
            const Picture picture = Draw(ImageHolder_DrawStretch, holder, 0, row.size, row.flags);
            CHECK(picture.BoundsOf(row.colour) == row.bounds);
            CHECK(picture.BoundsOfAllBut(kPaper) == row.bounds);
        }
    });
}

TEST_CASE("a bad image holder gets the failure results")
{
    const HIMAGEHOLDER bad = ImageHolder_Create();
    ImageHolder_Destroy(bad);

    int index = 5;
    BOOL owned = TRUE;
    SIZE size{1, 1};
    SetLastError(ERROR_SUCCESS);
    CHECK(!ImageHolder_GetImageList(bad, &index, &owned));
    CHECK(GetLastError() == ERROR_INVALID_HANDLE);
    CHECK(index == IHI_NONE);
    CHECK(!owned);
    CHECK(ImageHolder_GetIconSize(bad, &size) == 0);
    CHECK(size == SIZE{});
    CHECK(ImageHolder_GetImageCount(bad) == -1);
    CHECK(ImageHolder_SetIndex(bad, 0) == -1);
    CHECK(!ImageHolder_SetImageList(bad, nullptr, 0, TRUE));
    CHECK(!ImageHolder_DrawStretch(bad, Canvas{8, 8}, 0, 0, 0, 8, 8, IHD_NORMAL));

    const ExpectAssertions expected{"lpIH"};
    ImageHolder_Destroy(bad);
}
