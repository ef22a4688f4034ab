#include "fixture.h"

namespace {

struct ScrollFixture : HexFixture {
    static constexpr int kPerLine = 8;
    static constexpr int kLines = 10;
    static constexpr int kCount = 1000; // 125 lines of 8 bytes

    // Eight bytes a line beside the scroll bar, and ten lines.
    void MakeLong(DWORD style = QHVS_BYTES)
    {
        const int w = CharWidth();
        Make(style, 2 * kMargin + kPerLine * Pitch(2) + w + GetSystemMetrics(SM_CXVSCROLL),
             2 * kVerticalMargin + kLines * LineHeight() + LineHeight() / 2);
        Show(bytes);
    }

    // The lines that begin at a line of the block, as far as they are in view.
    std::vector<Placed> LinesFrom(int first) const
    {
        std::vector<std::vector<std::string>> lines;
        for (int line = first; line <= first + kLines && line * kPerLine < kCount; ++line) {
            lines.emplace_back();
            for (int index = line * kPerLine; index < (line + 1) * kPerLine && index < kCount; ++index) {
                char digits[3];
                wsprintfA(digits, "%02x", bytes[index]);
                lines.back().push_back(digits);
            }
        }
        return Lines(lines, Pitch(2));
    }

    void Key(UINT key) const { SendMessageA(view, WM_KEYDOWN, key, 0); }
    void Scroll(WORD code, WORD position = 0) const { SendMessageA(view, WM_VSCROLL, MAKEWPARAM(code, position), 0); }

    const Bytes bytes = Counting(kCount);
};

constexpr int kMaximum = 125 - ScrollFixture::kLines;

} // namespace

TEST_CASE_FIXTURE(ScrollFixture, "keys and the scroll bar move by lines and pages, within the range")
{
    MakeLong();
    REQUIRE(BarShown());
    REQUIRE(Maximum() == kMaximum);
    const MessageSpy spy{view};
    const struct {
        UINT key;
        WORD code, thumb;
        int position;
    } steps[] = {
        {VK_DOWN, 0, 0, 1},
        {VK_NEXT, 0, 0, 11},
        {VK_UP, 0, 0, 10},
        {VK_PRIOR, 0, 0, 0},
        {VK_PRIOR, 0, 0, 0},
        {VK_UP, 0, 0, 0},
        {VK_END, 0, 0, kMaximum},
        {VK_NEXT, 0, 0, kMaximum},
        {VK_DOWN, 0, 0, kMaximum},
        {VK_LEFT, 0, 0, kMaximum},
        {VK_HOME, 0, 0, 0},
        {0, SB_LINEDOWN, 0, 1},
        {0, SB_PAGEDOWN, 0, 11},
        {0, SB_LINEUP, 0, 10},
        {0, SB_PAGEUP, 0, 0},
        {0, SB_THUMBTRACK, 50, 0},
        {0, SB_THUMBPOSITION, 50, 50},
        {0, SB_ENDSCROLL, 0, 50},
        {0, SB_THUMBPOSITION, 500, kMaximum},
        {0, SB_TOP, 0, 0},
        {0, SB_BOTTOM, 0, kMaximum},
        {0, SB_PAGEUP, 0, kMaximum - kLines},
        {0, SB_PAGEDOWN, 0, kMaximum},
    };
    for (const auto& step : steps) {
        CAPTURE(&step - steps);
        const int before = Position();
        const int paints = spy.Count(WM_PAINT);
        step.key ? Key(step.key) : Scroll(step.code, step.thumb);
        CHECK(Position() == step.position);
        CHECK(spy.Count(WM_PAINT) - paints == (Position() != before));
    }

    Scroll(SB_THUMBPOSITION, 50);
    CHECK(Printed() == Expected(LinesFrom(50)));
    Key(VK_END);
    CHECK(Printed() == Expected(LinesFrom(kMaximum)));
}

TEST_CASE_FIXTURE(ScrollFixture, "each scroll code traces the position it started from")
{
    MakeLong();
    Scroll(SB_THUMBPOSITION, 7);
    const DebugOutput output;
    for (const WORD code : {SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_THUMBPOSITION, SB_THUMBTRACK, SB_TOP,
                            SB_BOTTOM, SB_ENDSCROLL})
        Scroll(code, 3);
    const Strings expected{"SB_LINEUP: 7\n",   "SB_LINEDOWN: 6\n",       "SB_PAGEUP: 7\n",
                           "SB_PAGEDOWN: 0\n", "SB_THUMBPOSITION: 10\n", "SB_THUMBTRACK: 3\n",
                           "SB_TOP: 3\n",      "SB_BOTTOM: 0\n",         "SB_ENDSCROLL: 115\n"};
    CHECK(output.Lines() == expected);
}

TEST_CASE_FIXTURE(ScrollFixture, "a block that fits has nothing to scroll")
{
    Make(QHVS_BYTES);
    Show(Counting(20));
    CHECK_FALSE(BarShown());
    const MessageSpy spy{view};
    for (const UINT key : {VK_END, VK_NEXT, VK_DOWN})
        Key(key);
    Scroll(SB_BOTTOM);
    CHECK(Position() == 0);
    CHECK(spy.Count(WM_PAINT) == 0);
}

TEST_CASE_FIXTURE(ScrollFixture, "every layout starts again at the first line")
{
    MakeLong();
    const HexViewMetrics metrics{kMargin, kVerticalMargin, 2, kSpacing, kGap};
    const GdiObject<HFONT> other{CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH, "")};
    const std::function<void()> changes[] = {
        [&] { Send(view, QCCM_SETTEXTCLR, -1, kBlue); },
        [&] { Send(view, QCCM_SETBKCLR, 0, kWhite); },
        [&] { Send(view, CCM_SETBKCOLOR, 0, kPaper); },
        [&] { Send(view, WM_SETFONT, other.Get(), FALSE); },
        [&] { Send(view, QHVM_SETMETRICS, 0, &metrics); },
        [&] { SetWindowLongA(view, GWL_STYLE, GetStyle(view) | QHVS_UPPERCASE_HEX); },
        [&] { SetWindowLongA(view, GWL_EXSTYLE, WS_EX_STATICEDGE); },
        [&] { SetWindowPos(view, nullptr, 0, 0, 320, 180, SWP_NOMOVE | SWP_NOZORDER); },
        [&] { Show(bytes); },
    };
    for (const auto& change : changes) {
        CAPTURE(&change - changes);
        Key(VK_NEXT);
        REQUIRE(Position() > 0);
        change();
        CHECK(Position() == 0);
    }
}

TEST_CASE_FIXTURE(ScrollFixture, "a thumb beyond 16 bits of lines scrolls to where it was let go")
{
    // 100,000 lines of two characters.
    const Bytes many(200'000, 'x');
    Make(QHVS_TEXTONLY, WidthFor(2) + GetSystemMetrics(SM_CXVSCROLL) + CharWidth() / 2, 200);
    Show(many);
    const int maximum = Maximum();
    REQUIRE(maximum > 0xFFFF);

    SCROLLBARINFO bar{sizeof bar};
    REQUIRE(GetScrollBarInfo(view, OBJID_VSCROLL, &bar));
    const RECT window = WindowRect(view);
    const RECT client = MapRect(view, nullptr, ClientRect(view));
    const int x = (bar.rcScrollBar.left + bar.rcScrollBar.right) / 2 - client.left;
    const int thumb = window.top + (bar.xyThumbTop + bar.xyThumbBottom) / 2 - client.top;
    const int track = bar.rcScrollBar.bottom - client.top - GetSystemMetrics(SM_CYVSCROLL);
    Drag(view, {x, thumb}, {x, (thumb + 3 * track) / 4});
    CHECK(Position() > 0xFFFF);
    CHECK(Position() < maximum);
}

TEST_CASE_FIXTURE(ScrollFixture, "taking the block away empties the range, and the same block brings the bar back")
{
    MakeLong();
    Key(VK_NEXT);
    Show(nullptr, kCount);
    CHECK_FALSE(BarShown());
    CHECK(Maximum() == 0);
    Key(VK_DOWN);
    CHECK(Position() == 0);

    Show(bytes);
    CHECK(BarShown());
    CHECK(Maximum() == kMaximum);
}

TEST_CASE_FIXTURE(ScrollFixture, "an item that fits only without the scroll bar leaves the bar shown and disabled")
{
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // Narrower than an item, the view has nothing to show and nothing to scroll.
    Make(QHVS_QWORDS, WidthFor(16) - 1, 100);
    Show(bytes);
    CHECK_FALSE(BarShown());
    CHECK(Printed().Count(kPaper) == ClientRect(view).right * ClientRect(view).bottom);

    Make(QHVS_QWORDS, WidthFor(16) + bar / 2, 100);
    Show(bytes);
    CHECK(BarShown());
    CHECK(Maximum() == 0);
    Key(VK_END);
    CHECK(Position() == 0);
    CHECK(Printed().Count(kPaper) == ClientRect(view).right * ClientRect(view).bottom);

    SetWindowPos(view, nullptr, 0, 0, WidthFor(16) + bar, 100, SWP_NOMOVE | SWP_NOZORDER);
    // Twice the items, as the range has always counted them.
    CHECK(Maximum() == 2 * CeilingOf(kCount, 16) - (100 - 2 * kVerticalMargin) / LineHeight());
    Key(VK_END);
    CHECK(Position() == Maximum());
}
