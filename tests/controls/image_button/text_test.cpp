/*
 * Checks the caption and the tooltip text as they pass between button, parent and tooltip, in both
 * character sets. A text is either stored in the button or asked of the parent each time, and both
 * kinds must read, measure and paint alike. SendAs() picks the char or wide form of SendMessage,
 * and TipIn() plays the part of the tooltip control. Guarded blocks hold exactly the characters a
 * call may write, so that an overrun is noticed.
 */
#include "fixture.h"

#include <lumret/string_provider.h>
#include <tests/support/char_sets.h>

namespace {

template <class Char, class W, class L>
LRESULT SendAs(HWND window, UINT message, W wParam, L lParam)
{
    return ZO_AW(Char, SendMessage)(window, message, As<WPARAM>(wParam), As<LPARAM>(lParam));
}

std::vector<HWND> Tooltips()
{
    std::vector<HWND> found;
    for (HWND next = nullptr; (next = FindWindowExA(nullptr, next, TOOLTIPS_CLASSA, nullptr));) {
        // Tooltips are top-level windows and other programs have them too, so those of other
        // threads are passed over.
        if (GetWindowThreadProcessId(next, nullptr) == GetCurrentThreadId())
            found.push_back(next);
    }
    return found;
}

// Asks as the tooltip does.
template <class Char>
std::string TipIn(HWND button)
{
    ZO_AW_TYPE(Char, NMTTDISPINFO) request{{nullptr, 0, ZO_AW(Char, TTN_NEEDTEXT)}};
    request.lpszText = request.szText;
    SendAs<Char>(button, WM_NOTIFY, 0, &request);
    // The answer must be placed in the request's own array, with the pointer left as it was.
    CHECK(request.lpszText == request.szText);
    return Ascii(request.szText);
}

} // namespace

TEST_CASE_TEMPLATE("WM_GETTEXT stays within its buffer and terminates it", Char, char, WCHAR)
{
    ButtonFixture fixture;
    const HWND button = fixture.Make<Char>(QIBS_TEXT);
    const GuardedBlock block{4 * sizeof(Char)};
    Char* const buffer = block.Data<Char>();
    // Shows that an empty caption still writes its terminator.
    buffer[0] = 'x';
    CHECK(SendAs<Char>(button, WM_GETTEXT, 4, buffer) == 0);
    CHECK(buffer[0] == 0);
    CHECK(SendAs<Char>(button, WM_GETTEXTLENGTH, 0, 0) == 0);

    CHECK(SendAs<Char>(button, WM_SETTEXT, 0, ZO_TEXT(Char, "Caption")) == TRUE);
    // A size of 0 allows no write at all, not even a terminator; the pointer is already past the
    // end of the block.
    CHECK(SendAs<Char>(button, WM_GETTEXT, 0, buffer + 4) == 0);
    // The size counts the terminator, so 4 leaves room for "Cap".
    CHECK(SendAs<Char>(button, WM_GETTEXT, 4, buffer) == 3);
    CHECK(Ascii(buffer) == "Cap");
    CHECK(SendAs<Char>(button, WM_GETTEXTLENGTH, 0, 0) == 7);
}

TEST_CASE_TEMPLATE("a callback caption reads, measures and paints as the parent's text", Char, char, WCHAR)
{
    using Request = ZO_AW_TYPE(Char, CaptionNotify);
    ButtonFixture fixture;
    fixture.parent.OnNotify<Request>(ZO_AW(Char, QCCNM_GETCAPTION), [](Request& request) {
        // Without a buffer the button wants the length alone, which is 5. The size it passes
        // leaves out the terminator, hence the + 1 for the copy.
        return request.buffer ? rt::CopyTruncated(request.buffer, ZO_TEXT(Char, "Asked"), request.size + 1) : 5;
    });
    const HWND button = fixture.Make(QIBS_TEXT | QIBS_TEXTONLY | QIBS_SNAPSIZE, ZO_TEXT(Char, "Asked"));
    // The picture of the stored caption is the model that the callback caption must match.
    const Picture stored = CaptureClient(button);

    // A longer text makes the button grow first, so the match below proves that it is measured
    // again.
    SendAs<Char>(button, WM_SETTEXT, 0, ZO_TEXT(Char, "Something longer"));
    CHECK(ClientRect(button).right > stored.Width());
    // The value -1 in place of a pointer marks the caption as a callback.
    SendAs<Char>(button, WM_SETTEXT, 0, -1);
    CHECK(CaptureClient(button) == stored);
    CHECK(TextOf(button) == "Asked");
}

TEST_CASE_FIXTURE(ButtonFixture, "a snapping button shows a new caption that is as wide as the old")
{
    // Both captions consist of the same two letters, so the size stays the same and a repaint
    // cannot come from resizing.
    const Picture before = CaptureClient(Make(QIBS_TEXT | QIBS_TEXTONLY | QIBS_SNAPSIZE, "on"));
    SetWindowTextA(button, "no");
    const Picture after = CaptureClient(button);
    CHECK(after.Area() == before.Area());
    CHECK(after != before);
}

TEST_CASE_TEMPLATE("the tooltip shows its own text, or else the caption, in either character set", Char, char, WCHAR)
{
    ButtonFixture fixture;
    const HWND button = fixture.Make<Char>(QIBS_TOOLTIP);
    const auto checkTip = [&](const std::string& expected) {
        CHECK(TipIn<CHAR>(button) == expected);
        CHECK(TipIn<WCHAR>(button) == expected);
    };
    checkTip("");
    SetWindowTextA(button, "Caption");
    checkTip("Caption");
    // -1 says that the button has no tooltip text of its own, although the tooltip shows the
    // caption.
    CHECK(Send(button, QIBM_GETTOOLTIPTEXTLEN) == -1);

    // The text passed in is gone after this statement, so the later checks succeed only if the
    // button has made a copy.
    Send(button, QIBM_SETTOOLTIPTEXT, 0, static_cast<const Char*>(TextIn<Char>{std::string(100, 't')}));
    // The request's array has 80 characters, one of them the terminator, so 79 of the 100 arrive.
    // The stored text keeps its full length, as the next check shows.
    checkTip(std::string(79, 't'));
    Char buffer[200];
    CHECK(Send(button, QIBM_GETTOOLTIPTEXTLEN) == 100);
    CHECK(Send(button, QIBM_GETTOOLTIPTEXT, 200, buffer) == 79);

    Send(button, QIBM_SETSTYLE, 0);
    checkTip("");
    Send(button, QIBM_SETSTYLE, QIBS_TOOLTIP);
    // The text outlives the time without the style.
    checkTip(std::string(79, 't'));
}

TEST_CASE_FIXTURE(ButtonFixture, "there is one tooltip window while the style is set, and the mouse brings it up")
{
    Make(QIBS_TOOLTIP, "Caption");
    REQUIRE(Tooltips().size() == 1);
    const HWND tooltip = Tooltips()[0];
    MoveMouse(button, {5, 5});
    MoveMouse(button, kInside);
    // The tooltip appears after a delay, so messages are pumped until it is visible.
    CHECK(PumpUntil([&] { return IsWindowVisible(tooltip); }));

    Send(button, QIBM_SETSTYLE, 0);
    CHECK(Tooltips().empty());
    Send(button, QIBM_SETSTYLE, QIBS_TOOLTIP);
    CHECK(Tooltips().size() == 1);
    DestroyWindow(button);
    CHECK(Tooltips().empty());
}

TEST_CASE_TEMPLATE("a callback tooltip is asked of the parent", Char, char, WCHAR)
{
    using Request = ZO_AW_TYPE(Char, NMTTDISPINFO);
    ButtonFixture fixture;
    const HWND button = fixture.Make<Char>(QIBS_TOOLTIP);
    Send(button, QIBM_SETTOOLTIPTEXT, 0, -1);
    // Each call replaces the parent's handler; the given function is copied into it and outlives
    // this call.
    const auto answerWith = [&](std::function<void(Request&)> fill) {
        fixture.parent.OnNotify<Request>(ZO_AW(Char, TTN_NEEDTEXT), [=](Request& request) {
            CHECK(request.hdr.hwndFrom == button);
            CHECK(request.hdr.idFrom == ParentWindow::kControlId);
            fill(request);
            return 0;
        });
    };

    answerWith([](Request& request) { request.lpszText = rt::Copy(request.szText, ZO_TEXT(Char, "Own buffer")); });
    CHECK(TipIn<Char>(button) == "Own buffer");
    answerWith([](Request& request) { rt::Copy(request.lpszText, ZO_TEXT(Char, "Pointer")); });
    CHECK(TipIn<Char>(button) == "Pointer");

    // A positive size limits the characters without the terminator, a negative one includes it: 3
    // gives 3, -3 gives 2. With 80 the whole of "Pointer" fits, which is 7.
    for (const auto& [size, length] : {std::pair{0, 0}, {3, 3}, {-3, 2}, {80, 7}})
        CHECK(Send(button, QIBM_GETTOOLTIPTEXTLEN, size) == length);
    const GuardedBlock block{5 * sizeof(Char)};
    // Five characters fill the block and leave no room for a terminator. The result is the full
    // length, 7, not the number copied.
    CHECK(Send(button, QIBM_GETTOOLTIPTEXT, 5, block.Data()) == 7);
    CHECK(Ascii(block.Data<Char>(), 5) == "Point");

    answerWith([](Request& request) {
        request.hinst = GetModuleHandleA(nullptr);
        // Together with hinst, a small number in place of the pointer names a string resource,
        // which the button has to load.
        request.lpszText = As<Char*>(1);
    });
    // With -5 the terminator takes one of the five places, so "From" remains, while the result is
    // again the length of the whole text.
    CHECK(Send(button, QIBM_GETTOOLTIPTEXT, -5, block.Data()) == 15);
    CHECK(Ascii(block.Data<Char>()) == "From");
}
