/*
 * Tests the functions that keep a control's text in a bare pointer, which holds either a string of
 * its own or a callback value meaning that the parent is asked. Set and Get wrap them for both
 * character types.
 */
#include <incpriv/qstring.h>
#include <lumret/controls.h>
#include <lumret/string_provider.h>
#include <tests/support/char_sets.h>
#include <tests/support/memory.h>
#include <tests/support/window.h>

#include <algorithm>

namespace {

template <class Char>
const auto kCallback = As<const Char*>(-1);

// The text takes no part in deducing Char, so the member alone decides it.
template <class Char>
void Set(Char*& member, const std::type_identity_t<Char>* text)
{
    StrPrv_SetText(nullptr, &member, text, kCallback<Char>, kIsWide<Char>);
}

template <class Char>
int Get(HWND control, const Char* member, int size, std::type_identity_t<Char>* buffer)
{
    return StrPrv_GetText(control, member, size, buffer, kCallback<Char>, QCCNM_GETCAPTION, kIsWide<Char>);
}

} // namespace

TEST_CASE_TEMPLATE("a member goes between a string and the callback value without a leak", Char, char, WCHAR)
{
    const LeakCheck leaks;
    Char* member = nullptr;
    Char buffer[8];
    CHECK(Get(nullptr, member, -8, buffer) == -1);

    Set(member, kCallback<Char>);
    Set(member, ZO_TEXT(Char, "caption"));
    CHECK(Get(nullptr, member, -4, buffer) == 3);
    CHECK(Ascii(buffer) == "cap");
    {
        const AssertionLog shortage;
        // The copy of 1000 letters cannot be allocated, and the old string must survive.
        const FailingAllocation failure;
        Set(member, TextIn<Char>{std::string(1000, 'x')});
    }
    CHECK(Ascii(member) == "caption");

    // Also frees the last string, which the leak check would otherwise count.
    Set(member, kCallback<Char>);
    CHECK(As<int>(member) == -1);
}

TEST_CASE_TEMPLATE("a callback text is asked of the parent, whose answer cannot overrun the buffer", Char, char, WCHAR)
{
    using Request = ZO_AW_TYPE(Char, CaptionNotify);
    ParentWindow parent{{.style = WS_POPUP}};
    const HWND control = parent.Add("Static");
    const struct {
        // The size given to Get, the size the parent sees, its answer and the result. For example,
        // -4 is stated as 3 since one place is kept for the terminator. An answer of 1000 is then
        // cut to 3, and -7 becomes an empty text.
        int size, stated, answer, result;
        std::string text;
    } rows[] = {
        {0, 0, 42, 42, "?????"},         {3, 3, 3, 3, "xxx??"},         {-4, 3, 2, 2, {"xx\0??", 5}},
        {-4, 3, 1000, 3, {"xxx\0?", 5}}, {-4, 3, -7, 0, {"\0xx??", 5}}, {-1, 0, 42, 0, {"\0????", 5}},
    };
    for (const auto& row : rows) {
        CAPTURE(row.answer);
        parent.Clear();
        parent.OnNotify<Request>(QCCNM_GETCAPTION, [&](Request& request) {
            CHECK(request.size == row.stated);
            // The parent fills the stated size, then claims 5000. The end of the text must not be
            // worked out from that.
            std::fill_n(request.buffer, std::exchange(request.size, 5000), 'x');
            return row.answer;
        });
        Char buffer[5];
        std::ranges::fill(buffer, '?');
        CHECK(Get(control, kCallback<Char>, row.size, buffer) == row.result);
        CHECK(Ascii(buffer, 5) == row.text);
        CHECK(parent.notifications ==
              std::vector<Notification>{{WM_NOTIFY, QCCNM_GETCAPTION, ParentWindow::kControlId, control}});
    }
}

TEST_CASE("a missing member or buffer is reported and not written through")
{
    const ParentWindow parent{{.style = WS_POPUP}};
    const ExpectAssertions expected{"phmstrText", "pchEnd != NULL"};
    StrPrv_SetTextA(nullptr, nullptr, "text", kCallback<char>);
    // A parent is needed here, as the callback value sends the request on.
    CHECK(Get(parent.Add("Static"), kCallback<char>, -10, nullptr) == 0);
}
