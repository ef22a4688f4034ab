#include "fixture.h"

#include <fennor/file_time.h>

namespace {

struct Areas {
    RECT grip, tray, clock, caps, num, area, progress, main;
};

struct LooksFixture : BarFixture {
    // What the bar of the first test lays out, worked out from its parts.
    Areas Expected(bool withCaps = true) const
    {
        const RECT client = ClientRect(bar);
        LONG right = client.right - 1;
        const auto cut = [&](int width) {
            const RECT area{right - width, 1, right, client.bottom - 1};
            right -= width + 2;
            return area;
        };
        Areas areas{};
        areas.grip = cut(16);
        areas.tray = cut(2 + 3 + 2 * 16);
        areas.clock = cut(TextWidth(SampleTime()) + 4);
        if (withCaps)
            areas.caps = cut(TextWidth("CAPS") + 2);
        areas.num = cut(TextWidth("NUM") + 2);
        areas.area = cut(2);
        areas.progress = cut(80);
        areas.main = {1, 1, right, client.bottom - 1};
        return areas;
    }

    static std::string SampleTime()
    {
        const SYSTEMTIME sample{1999, 12, 4, 30, 23, 59, 59, 999};
        FILETIME time;
        SystemTimeToFileTime(&sample, &time);
        char text[100]{};
        FileTimeStringA(&time, FTS_TIME, text, sizeof text - 1);
        return text;
    }

    void Dress()
    {
        Make(QSBS_TRAY | QSBS_CLOCK | QSBS_PROGRESS | QSBS_SIZEGRIP, "Hello", {0, 0, 520, 26});
        for (const HICON icon : {blue.Get(), green.Get()}) {
            const QSBTrayItem item = TrayItem(icon, "Tip");
            Send(bar, QSBM_INSERTTRAYITEM, -1, &item);
        }
        Send(bar, QSBM_SETINDICATOR, QSBI_CAPS, TRUE);
        Send(bar, QSBM_SETINDICATOR, QSBI_NUM, FALSE);
        Send(bar, QSBM_SETAREATEXT, 0, "Unseen");
    }

    const OwnedIcon blue = SolidIcon(kBlue);
    const OwnedIcon green = SolidIcon(kGreen);
};

// A sunken frame: shadow along the top and left, highlight along the bottom and right.
void CheckFrame(const Picture& picture, const RECT& area)
{
    CAPTURE(area);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const POINT centre = CentreOf(area);
    CHECK(picture.At(area.left, area.top) == shadow);
    CHECK(picture.At(centre.x, area.top) == shadow);
    CHECK(picture.At(area.left, centre.y) == shadow);
    CHECK(picture.At(area.right - 1, area.bottom - 1) == highlight);
    CHECK(picture.At(centre.x, area.bottom - 1) == highlight);
    CHECK(picture.At(area.right - 1, centre.y) == highlight);
}

RECT Inside(RECT area)
{
    InflateRect(&area, -1, -1);
    return area;
}

} // namespace

TEST_CASE_FIXTURE(LooksFixture, "the areas are cut from the right in their order, each in a sunken frame")
{
    Dress();
    const Picture picture = Printed();
    const Areas areas = Expected();
    for (const RECT& area : {areas.tray, areas.clock, areas.caps, areas.num, areas.progress, areas.main})
        CheckFrame(picture, area);

    // A custom area takes room and shows nothing.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    CHECK(picture.Count(face, {areas.area.left - 2, 0, areas.area.right + 2, picture.Height()}) ==
          6 * picture.Height());
    CHECK(picture.Count(kRed) == 0);

    // The icons sit side by side in the tray, centred in its height.
    const RECT tray = areas.tray;
    const int top = tray.top + 2 + (GetRectHeight(tray) - 4 - 16 + 1) / 2;
    CHECK(picture.BoundsOf(kBlue) == RECT{tray.left + 2, top, tray.left + 18, top + 16});
    CHECK(picture.BoundsOf(kGreen) == RECT{tray.left + 19, top, tray.left + 35, top + 16});

    // Labels that are on are in the window text colour, those that are off grey; the main text begins 2 pixels in.
    const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    CHECK(picture.Count(ink, Inside(areas.caps)) > 10);
    CHECK(picture.Count(grey, Inside(areas.caps)) == 0);
    CHECK(picture.Count(grey, Inside(areas.num)) > 10);
    CHECK(picture.Count(ink, Inside(areas.num)) == 0);
    const RECT text = picture.Crop(Inside(areas.main)).BoundsOf(GetSysColor(COLOR_BTNTEXT));
    CHECK(text.left >= 2);
    CHECK(GetRectWidth(text) <= TextWidth("Hello"));
    CHECK(GetRectWidth(text) > TextWidth("Hello") - 4);
    CHECK(picture.Count(GetSysColor(COLOR_BTNTEXT), Inside(areas.clock)) > 10);

    // Removing an indicator moves those to its left.
    Send(bar, QSBM_REMOVEINDICATOR, QSBI_CAPS);
    const Areas without = Expected(false);
    const Picture after = Printed();
    CheckFrame(after, without.num);
    CHECK(after.Count(grey, Inside(without.num)) == picture.Count(grey, Inside(areas.num)));
    CheckFrame(after, without.main);
}

TEST_CASE_FIXTURE(LooksFixture, "the size grip is ridges of three lines, and leaves with its style")
{
    Dress();
    const RECT grip = Expected().grip;
    const Picture picture = Printed();
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);

    // Its column next to the right edge, from the bottom up.
    std::vector<COLORREF> column;
    for (int y = grip.bottom - 3; y >= grip.top; --y)
        column.push_back(picture.At(grip.right - 2, y));
    std::vector<COLORREF> ridges;
    for (int ridge = 0; ridge < 4; ++ridge)
        ridges.insert(ridges.end(), {shadow, shadow, highlight, face});
    ridges.resize(column.size(), face);
    CHECK(column == ridges);
    CHECK(picture.At(grip.right - 3, grip.bottom - 2) == shadow);
    CHECK(picture.At(grip.right - 5, grip.bottom - 2) == highlight);
    CHECK(picture.At(grip.right - 1, grip.bottom - 2) == face);

    Send(bar, QSBM_SETINDICATOR, QSBI_CAPS, FALSE);
    CHECK(Printed().Count(shadow, grip) == picture.Count(shadow, grip));

    // The horizontal border grows by a pixel.
    SetStyle(bar, GetStyle(bar) & ~QSBS_SIZEGRIP);
    CHECK(Printed().BoundsOf(kBlue).left == picture.BoundsOf(kBlue).left + 16 + 2 - 1);
}

TEST_CASE_FIXTURE(LooksFixture, "the main text may go without a frame, and a callback text is asked of the parent")
{
    parent.OnNotify<CaptionNotifyA>(0, [](CaptionNotifyA& request) {
        CHECK(request.hdr.idFrom == ParentWindow::kControlId);
        if (request.buffer && request.size > 0)
            lstrcpynA(request.buffer, "Asked", request.size);
        return 5;
    });
    Make(QSBS_NOTEXTFRAME, "", {0, 0, 200, 26});
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    CHECK(Printed().Count(ink) == 0);
    Send(bar, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
    const Picture picture = Printed();
    CHECK(picture.Count(ink) > 10);
    CHECK(picture.Count(GetSysColor(COLOR_BTNSHADOW)) == 0);
    CHECK(picture.BoundsOf(ink).left >= 3);
}
