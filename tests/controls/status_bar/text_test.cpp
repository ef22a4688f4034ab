/*
 * Drives a status bar by messages and compares results, buffers and printed pixels with fixed
 * expectations. The first test covers the bar's own text, the second the texts of the custom
 * areas, the third the borders. Where a text is a callback, the bar turns to the parent window,
 * and Requests answers there and records the sizes asked for, so a test can check both the text
 * and how it was fetched.
 */
#include "fixture.h"

namespace {

// The requests for callback texts, which come with the code 0.
struct Requests {
    explicit Requests(ParentWindow& parent, std::string text = "Parent's")
    {
        // The handler captures this, so the object has to stay where it was built: a copy would
        // not receive the sizes. The text is captured by value and lives with the handler.
        parent.OnNotify<CaptionNotifyA>(0, [this, text](CaptionNotifyA& request) {
            sizes.push_back(request.size);
            // Without a buffer only the length is wanted, 8 for the default text.
            if (!request.buffer)
                return static_cast<int>(text.size());
            // A size of 0 together with a buffer sets no limit. With a size of 4, "Parent's" is
            // copied as "Pare" and 4 is returned, and no terminator is added.
            const int copied = request.size ? std::min<int>(request.size, text.size()) : text.size();
            std::copy_n(text.begin(), copied, request.buffer);
            return copied;
        });
    }

    // The sizes in the order of the requests, where 0 stands for a request without a limit, such
    // as one for the length.
    std::vector<int> sizes;
};

} // namespace

TEST_CASE_FIXTURE(BarFixture, "WM_GETTEXT always terminates within its buffer")
{
    Make(0, "Ready");
    CHECK(Send(bar, WM_GETTEXTLENGTH) == 5);
    std::string buffer(8, 'x');
    // The count of 3 includes the terminator, so two letters fit and the x's from the fourth place
    // on must survive.
    CHECK(Send(bar, WM_GETTEXT, 3, buffer.data()) == 2);
    CHECK(buffer == std::string{"Re\0xxxxx", 8});
    // With no room even for a terminator nothing may be written, so the R of the call before is
    // still there.
    CHECK(Send(bar, WM_GETTEXT, 0, buffer.data()) == 0);
    CHECK(buffer[0] == 'R');
    CHECK(Send(bar, SB_SETTEXTA, 7, "Done") == TRUE);
    CHECK(TextOf(bar) == "Done");

    // A null text empties the bar, and reading it then writes just the terminator over the R.
    Send(bar, WM_SETTEXT, 0, LPCSTR{});
    CHECK(Send(bar, WM_GETTEXTLENGTH) == 0);
    CHECK(Send(bar, WM_GETTEXT, buffer.size(), buffer.data()) == 0);
    CHECK(buffer[0] == 0);

    Requests requests{parent};
    Send(bar, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
    // First the length is asked for, then the 8 characters with one more place for the terminator.
    CHECK(requests.sizes == std::vector{0, 9}); // to paint it
    requests.sizes.clear();
    CHECK(Send(bar, WM_GETTEXTLENGTH) == 8);
    CHECK(Send(bar, WM_GETTEXT, 5, buffer.data()) == 4);
    CHECK(buffer.substr(0, 5) == std::string{"Pare\0", 5});
    // The 0 comes from the length message. Reading into 5 places asks for 4, which keeps the last
    // for the terminator.
    CHECK(requests.sizes == std::vector{0, 4});
}

TEST_CASE_FIXTURE(BarFixture, "the custom areas keep texts of their own, read whole and unterminated")
{
    Make(0);
    std::string buffer(8, 'x');
    // An area that was never given a text answers -1, not 0.
    CHECK(Send(bar, QSBM_GETAREATEXTLENGTH, 3) == -1);
    CHECK(Send(bar, QSBM_SETAREATEXT, 3, "Area") == TRUE);
    CHECK(Send(bar, QSBM_GETAREATEXTLENGTH, 3) == 4);
    CHECK(Send(bar, QSBM_GETAREATEXT, 3, buffer.data()) == 4);
    CHECK(buffer == "Areaxxxx");

    // A callback text is asked of the parent, for its length and then for as much.
    const Requests requests{parent, "Called"};
    CHECK(Send(bar, QSBM_SETAREATEXT, 7, LPSTR_TEXTCALLBACKA) == TRUE);
    CHECK(Send(bar, QSBM_GETAREATEXTLENGTH, 7) == 6);
    buffer.assign(8, 'x');
    CHECK(Send(bar, QSBM_GETAREATEXT, 7, buffer.data()) == 6);
    CHECK(buffer == "Calledxx");
    // Setting the callback asks for nothing. The first 0 belongs to the length message, the 0 and
    // the 6 to the reading one.
    CHECK(requests.sizes == std::vector{0, 0, 6});

    const DebugOutput output;
    for (const UINT message : {QSBM_SETAREATEXT, QSBM_GETAREATEXTLENGTH, QSBM_GETAREATEXT}) {
        // Made anew for every message, so that each of the three has to report the index itself.
        // Index 7 was accepted above, so 8 is the first one out of range.
        const ExpectAssertions expected{"nIndex >= 0 && nIndex < QSB_MAXCUSTOMAREAS"};
        CHECK(Send(bar, message, 8, buffer.data()) == (message == QSBM_SETAREATEXT ? FALSE : -1));
    }
    CHECK(output.Contains("Invalid index (8) in setting custom area text!\n"));
}

TEST_CASE_FIXTURE(BarFixture, "the borders are read and stored as three numbers")
{
    Make(0);
    int borders[3]{};
    CHECK(Send(bar, QSBM_GETBORDERS, 0, borders) == TRUE);
    // The order is the horizontal border, the vertical border and the gap. With a size grip the
    // first drops from 2 to 1, as the next check shows.
    CHECK(std::vector(borders, borders + 3) == std::vector{2, 1, 2});
    Make(QSBS_SIZEGRIP);
    CHECK(Send(bar, SB_GETBORDERS, 0, borders) == TRUE);
    CHECK(std::vector(borders, borders + 3) == std::vector{1, 1, 2});

    // They take effect with the next layout, except for the gap, which is only kept.
    const int wide[3] = {10, 5, 20};
    CHECK(Send(bar, QSBM_SETBORDERS, 0, wide) == TRUE);
    Send(bar, QSBM_GETBORDERS, 0, borders);
    CHECK(std::vector(borders, borders + 3) == std::vector{10, 5, 20});
    // An indicator is switched on so that the print contains something other than the face colour
    // to measure.
    Send(bar, QSBM_SETINDICATOR, QSBI_OVR, TRUE);
    const Canvas canvas{400, 30};
    Send(bar, WM_PRINT, HDC{canvas}, PRF_CLIENT | PRF_ERASEBKGND);
    // The bounds of whatever is not background give the place of the layout: 10 from the left, 5
    // from the top and, in a canvas 30 high, down to 25.
    const RECT framed = canvas.Capture().BoundsOfAllBut(GetSysColor(COLOR_BTNFACE));
    CHECK(framed.left == 10);
    CHECK(framed.top == 5);
    CHECK(framed.bottom == 30 - 5);

    const DebugOutput output;
    {
        const ExpectAssertions expected{"!IsBadWritePtr(lpnBorders, sizeof(int[3]))"};
        CHECK(Send(bar, QSBM_GETBORDERS, 0, LPINT{}) == FALSE);
    }
    {
        const ExpectAssertions expected{"!IsBadReadPtr(lpnBorders, sizeof(int[3]))"};
        // The address 1 is not null but cannot be read either, so the pointer has to be probed and
        // not just compared with null.
        CHECK(Send(bar, QSBM_SETBORDERS, 0, 1) == FALSE);
    }
    CHECK(output.Contains("Border-elicitation error. Invalid pointer to int[3]!\n"));
    CHECK(output.Contains("Border-specification error. Invalid pointer to int[3]!\n"));
}
