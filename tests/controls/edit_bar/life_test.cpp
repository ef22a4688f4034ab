/*
 * These tests follow an edit bar through its life: creation from its style, the texts, icon, font
 * and data it stores, its focus and sticky state, and its destruction. The helpers look at it from
 * outside, by walking its child windows and by sending the notification that a tooltip would send.
 * What the bar asks of its parent is answered by handlers that a test installs first, since some
 * requests arrive while the bar is being created. DebugOutput and ExpectAssertions likewise have
 * to exist before the call that they observe.
 */
#include "fixture.h"

#include <incpriv/chars.h>
#include <lumret/string_provider.h>

#include <string>
#include <vector>

namespace {

// Lists the ids of the bar's direct children that are image buttons. The class check skips other
// children that a bar may have.
std::vector<int> ButtonIds(HWND bar)
{
    std::vector<int> ids;
    for (HWND child = GetWindow(bar, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32];
        GetClassNameA(child, name, sizeof name);
        if (std::string{name} == WC_ZOIMAGEBUTTONA)
            ids.push_back(GetDlgCtrlID(child));
    }
    // GetWindow walks in z-order, which need not follow the ids, so they are sorted for the
    // comparison.
    std::ranges::sort(ids);
    return ids;
}

// Reads the stored tip and checks along the way that the length message agrees with the text
// message.
std::string TipOf(HWND bar, UINT id)
{
    char tip[QEB_TIPSIZE];
    const int length = Send(bar, QEBM_GETTOOLTIPTEXT, id, tip);
    CHECK(Send(bar, QEBM_GETTOOLTIPTEXTLEN, id) == length);
    return tip;
}

// What a button's tooltip would be told.
template <class Char>
std::basic_string<Char> AskTip(HWND bar, UINT id)
{
    // The header names the button and its id as a tooltip control would. The other fields start at
    // zero, and the text pointer is then aimed at the request's own buffer.
    ZO_AW_TYPE(Char, NMTTDISPINFO) request{{GetDlgItem(bar, id), id, ZO_AW(Char, TTN_NEEDTEXT)}};
    request.lpszText = request.szText;
    Send(bar, WM_NOTIFY, id, &request);
    // The answer must lie in the request's own buffer. A pointer that leads elsewhere gives a
    // marker text, which fails the caller's comparison.
    return request.lpszText == request.szText ? request.szText : ZO_TEXT(Char, "<moved>");
}

} // namespace

TEST_CASE_FIXTURE(BarFixture, "a bar goes from creation to destruction and leaves nothing behind")
{
    std::vector<DELETEITEMSTRUCT> deleted;
    // The handler records and returns nullopt, so the parent treats the message as it would
    // without it.
    parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
        if (message == WM_DELETEITEM) {
            CHECK(wParam == kBarId);
            // The structure is copied because the pointer is good for the duration of the message
            // only.
            deleted.push_back(*As<DELETEITEMSTRUCT*>(lParam));
        }
        return std::nullopt;
    };
    // The road runs first under the GDI check and then under the memory check, so it must start
    // from an empty record each time.
    const auto road = [&] {
        deleted.clear();
        MakeBar(kAllButtons | QEBS_HOTTRACK, {10, 10, 210, 30}, "Trees");
        CHECK(GetClassLongA(bar, GCL_STYLE) == 0x400B);
        CHECK(GetClassLongA(bar, GCL_CBWNDEXTRA) == 4);
        CHECK(Send(bar, QCCM_P_GETQCLASS) == QWC_ZoEditBar);
        // With no class given the bar names its own. With one given it answers that class if it is
        // of it, and 0 if not.
        CHECK(Send(bar, QCCM_P_GETQCLASS, QWC_ZoEditBar) == QWC_ZoEditBar);
        CHECK(Send(bar, QCCM_P_GETQCLASS, QWC_ZoImageButton) == 0);
        CHECK(Send(bar, QCCM_P_GETQCLASSVERSION) == 0x20003);
        CHECK(Send(bar, QCCM_P_GETQCCDEPTH) == 0);
        CHECK(Send(bar, QCCM_P_GETBUILDTYPE) == 0x11);
        CHECK(Send(bar, CCM_GETUNICODEFORMAT) == 0);
        CHECK(TextOf(bar) == "Trees");
        CHECK(ButtonIds(bar) == std::vector{1, 2, 3, 4, 5});
        CHECK((GetWindowLongA(Button(1), GWL_STYLE) & QIBS_HOTTRACK) != 0);
        CHECK(Send(Button(1), BM_SETSTYLE, BS_DEFPUSHBUTTON) == 0);

        CHECK(Send(bar, QEBM_SETITEMDATA, QEBBID_DEL, 0x1234) == 0);
        CHECK(Send(bar, QEBM_GETITEMDATA, QEBBID_DEL) == 0x1234);
        UpdateWindow(bar);
        CHECK(CaptureClient(bar).Width() == 200);
        // The member is cleared before the window is destroyed, so it never holds a dead handle
        // while the last messages arrive.
        DestroyWindow(std::exchange(bar, nullptr));
        // Five buttons go, but delete alone carries data, so the parent is told once, with button
        // id 3 and the value set above.
        REQUIRE(deleted.size() == 1);
        CHECK((deleted[0].CtlType == ODT_STATIC && deleted[0].CtlID == kBarId && deleted[0].itemID == 3 &&
               deleted[0].itemData == 0x1234));
    };
    CheckNoGdiLeak(road);
    const LeakCheck leaks;
    road();
}

TEST_CASE_FIXTURE(BarFixture, "the buttons come from the style, or else from the parent")
{
    // A style that names buttons settles the matter and the parent is not asked. Without one the
    // parent is asked once and its answer is taken as style bits; if that is 0 too, the bar is
    // made empty. QEBS_MOVE stands for two buttons, ids 4 and 5.
    const struct {
        DWORD style;
        LRESULT answer;
        std::vector<int> ids;
    } rows[] = {
        {QEBS_MOVE, 0, {4, 5}},
        {QEBS_DEL, 0, {3}},
        {0, QEBS_ADD | QEBS_MOVE, {1, 4, 5}},
        {0, 0, {}},
    };
    for (const auto& [style, answer, ids] : rows) {
        CAPTURE(style);
        parent.OnNotify(QEBNM_GETBUTTONS, [&](NMHDR& header) {
            CHECK((header.idFrom == kBarId && header.code == QEBNM_GETBUTTONS));
            return answer;
        });
        // Requests of the previous bar are dropped, so the count below belongs to this one.
        parent.Clear();
        const DebugOutput output;
        MakeBar(style);
        CHECK(ButtonIds(bar) == ids);
        CHECK(parent.Count(QEBNM_GETBUTTONS) == (style ? 0 : 1));
        CHECK(output.Contains("creating without buttons") == ids.empty());
        // One of the two is 0 in each row, so the combination is whichever was given. The parent's
        // answer thus ends up in the window's own style.
        CHECK(DWORD(GetWindowLongA(bar, GWL_STYLE) & QEBS_BUTTONMASK) == (style | answer));
        DestroyWindow(bar);
    }
}

TEST_CASE_FIXTURE(BarFixture, "a style is mended where it is invalid, and the buttons stay as they were made")
{
    // Setting all bits of a size mask is no valid choice and falls back to centred images or
    // square buttons. Stretched images do not go with snapping and become centred, while clipped
    // images with proportional buttons are valid and stay.
    const struct {
        DWORD asked, made;
    } rows[] = {
        {QEBS_IMAGESIZE_MASK, QEBS_IMGCENTRED},
        {QEBS_BUTTONSIZE_MASK, QEBS_BTNSQUARE},
        {QEBS_BTNSNAP | QEBS_IMGSTRETCHED, QEBS_BTNSNAP | QEBS_IMGCENTRED},
        {QEBS_BTNPROPORTIONAL | QEBS_IMGCLIPPED, QEBS_BTNPROPORTIONAL | QEBS_IMGCLIPPED},
    };
    for (const auto& [asked, made] : rows) {
        MakeBar(QEBS_ADD | asked);
        CHECK((GetWindowLongA(bar, GWL_STYLE) & 0xF0) == made);
        DestroyWindow(bar);
    }

    MakeBar(QEBS_ADD);
    const DWORD style = GetWindowLongA(bar, GWL_STYLE);
    // Five changes are asked for at once, counting the old style, but hot tracking is the one that
    // takes effect. The button, side and tab stop bits are fixed at creation and come back as they
    // were.
    SetWindowLongA(bar, GWL_STYLE, style | QEBS_DEL | QEBS_FARSIDE | WS_TABSTOP | QEBS_HOTTRACK);
    CHECK(DWORD(GetWindowLongA(bar, GWL_STYLE)) == (style | QEBS_HOTTRACK));
    CHECK(ButtonIds(bar) == std::vector{1});
    DestroyWindow(bar);

    // A client edge is exchanged for a static edge when the bar is made.
    bar = parent.Add(WC_ZOEDITBARA, QEBS_ADD, "", {10, 10, 110, 30}, kBarId, WS_EX_CLIENTEDGE);
    CHECK((GetWindowLongA(bar, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) == WS_EX_STATICEDGE);
}

TEST_CASE_FIXTURE(BarFixture, "tooltips show the stored texts, or ask the parent")
{
    MakeBar();
    CHECK(TipOf(bar, QEBBID_ADD) == "Add (Ins)");
    CHECK(TipOf(bar, QEBBID_MOVEDOWN) == "Move Down (Ctrl + Down arrow)");
    CHECK(AskTip<char>(bar, QEBBID_EDIT) == "Edit (F2)");
    CHECK(AskTip<WCHAR>(bar, QEBBID_DEL) == L"Delete (Del)");

    const struct {
        // A text is cut at its first newline, so "Plant\r\nwater" keeps "Plant\r", carriage return
        // included. A newline right at the start does not cut, as nothing would be left.
        LPCSTR text, stored;
    } rows[] = {{"Plant\r\nwater", "Plant\r"}, {"\nWhole", "\nWhole"}, {"One line", "One line"}};
    for (const auto& [text, stored] : rows) {
        CHECK(Send(bar, QEBM_SETTOOLTIPTEXT, QEBBID_ADD, text));
        CHECK(TipOf(bar, QEBBID_ADD) == stored);
    }

    // A long text is cut to the buffer, terminated, in either character set.
    const std::string longText(100, 'x');
    Send(bar, QEBM_SETTOOLTIPTEXT, QEBBID_ADD, longText.c_str());
    // 79 characters and the terminator fill the 80 that a tooltip request has room for, so the 100
    // given lose 21.
    CHECK(TipOf(bar, QEBBID_ADD) == std::string(79, 'x'));
    CHECK(AskTip<char>(bar, QEBBID_ADD) == std::string(79, 'x'));
    CHECK(AskTip<WCHAR>(bar, QEBBID_ADD) == std::wstring(79, 'x'));

    // A callback goes to the parent as the bar's own request, and its text pointer is mapped back.
    parent.OnNotify<NMTTDISPINFOA>(TTN_NEEDTEXTA, [&](NMTTDISPINFOA& request) {
        // The button's tooltip made the request, yet the parent sees the bar's handle and id in
        // the header.
        CHECK((request.hdr.hwndFrom == bar && request.hdr.idFrom == kBarId));
        CHECK(request.lpszText == request.szText);
        lstrcpyA(request.szText, "Sow");
        request.lpszText = request.szText;
        return 0;
    });
    CHECK(Send(bar, QEBM_SETTOOLTIPTEXT, QEBBID_ADD, LPSTR_TEXTCALLBACKA));
    CHECK(AskTip<char>(bar, QEBBID_ADD) == "Sow");
    char buffer[QEB_TIPSIZE] = "junk";
    // A callback tip has no stored text to hand out, so the buffer is emptied and the buffer size
    // is returned as the answer.
    CHECK(Send(bar, QEBM_GETTOOLTIPTEXT, QEBBID_ADD, buffer) == QEB_TIPSIZE);
    CHECK(buffer[0] == 0);

    CHECK(Send(bar, QEBM_ENABLETOOLTIPS, FALSE) == TRUE);
    CHECK(Send(bar, QEBM_GETTTENABLE) == FALSE);
    // With tooltips off the request goes back without a text, although the button still has one
    // stored.
    CHECK(AskTip<char>(bar, QEBBID_EDIT).empty());

    const DebugOutput output;
    // 6 is past the last button and 0 before the first. Both are refused, and setting also reports
    // the id.
    CHECK_FALSE(Send(bar, QEBM_SETTOOLTIPTEXT, 6, "No"));
    CHECK(Send(bar, QEBM_GETTOOLTIPTEXT, 0) == 0);
    CHECK(output.Contains("Invalid button id (6) used in setting button tooltip!"));
}

TEST_CASE_FIXTURE(BarFixture, "the caption reads back within its buffer, and item data reaches the bar's own value")
{
    MakeBar(kAllButtons, {10, 10, 210, 30}, "Spruce");
    char buffer[8] = "#######";
    // The size counts the terminator, so 4 leaves room for three characters.
    CHECK(Send(bar, WM_GETTEXT, 4, buffer) == 3);
    CHECK(std::string{buffer} == "Spr");
    buffer[0] = '#';
    // With size 0 not even a terminator may be written, which the untouched mark shows.
    CHECK(Send(bar, WM_GETTEXT, 0, buffer) == 0);
    CHECK(buffer[0] == '#');
    SetWindowTextA(bar, nullptr);
    CHECK(Send(bar, WM_GETTEXTLENGTH) == 0);
    CHECK(Send(bar, WM_GETTEXT, sizeof buffer, buffer) == 0);
    CHECK(buffer[0] == 0);

    // A callback caption is asked of the parent.
    parent.OnNotify(QCCNM_GETCAPTIONA, [](NMHDR& header) {
        auto& request = reinterpret_cast<CaptionNotifyA&>(header);
        // The buffer may be null when the length alone is wanted. The answer is 5 either way, and
        // the copy never exceeds the size offered.
        if (request.buffer)
            CopyMemory(request.buffer, "Larch", std::min(request.size, 5));
        return 5;
    });
    SetWindowTextA(bar, LPSTR_TEXTCALLBACKA);
    CHECK(TextOf(bar) == "Larch");

    const DebugOutput output;
    // An invalid id is reported but still reaches the bar's own value: written through 0, it reads
    // back through 9. The 0 returned is the previous value, and the buttons' data is untouched.
    CHECK(Send(bar, QEBM_SETITEMDATA, 0, 5) == 0);
    CHECK(Send(bar, QEBM_GETITEMDATA, 9) == 5);
    CHECK(Send(bar, QEBM_GETITEMDATA, QEBBID_ADD) == 0);
    CHECK(output.Contains("Invalid button id (0) used in setting button data!"));
    CHECK(output.Contains("Invalid button id (9) used in getting button data!"));

    const HICON icon = LoadIconA(nullptr, IDI_APPLICATION);
    CHECK(Send(bar, WM_SETICON, ICON_SMALL, icon) == 0);
    CHECK(Send(bar, WM_GETICON, ICON_SMALL) == As<LRESULT>(icon));
    // The two icon sizes are stored apart, so setting the small one leaves the big one empty.
    CHECK(Send(bar, WM_GETICON, ICON_BIG) == 0);
    const HFONT font = As<HFONT>(GetStockObject(ANSI_VAR_FONT));
    Send(bar, WM_SETFONT, font, TRUE);
    CHECK(Send(bar, WM_GETFONT) == As<LRESULT>(font));
    // The bar hands its font on to its buttons.
    CHECK(Send(Button(QEBBID_ADD), WM_GETFONT) == As<LRESULT>(font));
}

TEST_CASE_FIXTURE(BarFixture, "sticky buttons keep their state, and a bar without a list keeps the focus it is given")
{
    MakeBar();
    // The state is set before the bar becomes sticky, to show that the switch does not reset it.
    Send(bar, QEBM_SETBTNSTATE, QEBBID_DEL, kDisabled);
    CHECK(Send(bar, QEBM_SETSTICKY, TRUE) == FALSE);
    CHECK(Send(bar, QEBM_GETSTICKY) == TRUE);
    CHECK(Send(bar, QEBM_GETBTNSTATE, QEBBID_DEL) == kDisabled);
    CHECK_FALSE(IsWindowEnabled(Button(QEBBID_DEL)));
    // The setting is passed on to the buttons as a style bit, and is taken away from them again
    // below.
    CHECK((Send(Button(QEBBID_ADD), QIBM_GETSTYLE) & QIBS_STICKY) != 0);
    CHECK(Send(bar, QEBM_SETSTICKY, FALSE) == TRUE);
    CHECK((Send(Button(QEBBID_ADD), QIBM_GETSTYLE) & QIBS_STICKY) == 0);
    CHECK(Send(bar, QEBM_GETBTNSTATE, 7) == 0);
    CHECK(Send(bar, QEBM_SETBTNSTATE, 7, 0) == 0);

    // Two bars alone in their group would hand the focus to each other for ever.
    const HWND other = parent.Add(WC_ZOEDITBARA, kAllButtons, "", {10, 40, 210, 60}, kBarId + 1);
    SetFocus(bar);
    // Which of the two bars ends up with the focus is left open; that the call returns at all is
    // the point.
    CHECK((GetFocus() == bar || GetFocus() == other));

    MakeList({"Alder"});
    Bind();
    // The focus has to leave the bar first, or setting it on the bar again would change nothing.
    // With a list bound, the bar passes it on.
    SetFocus(Button(QEBBID_ADD));
    SetFocus(bar);
    CHECK(IsSameOrChild(list, GetFocus()));
}

TEST_CASE_FIXTURE(BarFixture, "a second initialisation keeps the shared state that bound bars use")
{
    MakeBar();
    MakeList({"Alder"});
    Bind();
    {
        // Both stock image lists exist already, so each is asserted to be absent and kept. The
        // call still succeeds.
        const ExpectAssertions expected{"!sg_ihStockItems", "!sg_ihStockHighlights"};
        CHECK(InitialiseZoEditBarA(GetModuleHandleA(nullptr)) > 0);
    }
    // Had the state been replaced, the bar would have lost its stock images, or its key its way
    // from the list to the bar.
    CHECK(Send(bar, QCCM_GETIMAGELIST) == QEB_STOCKFACES);
    SetFocus(list);
    Taken();
    PressKey(VK_INSERT);
    CHECK(Taken() == Codes{QEBN_NEWCLICKED});
}

TEST_CASE_FIXTURE(BarFixture, "a bar can take the window before it as its list, and tells of the mouse over a button")
{
    // The list is made first, so that it is the window before the bar and QEBS_ASSOCPREV finds it
    // during creation.
    MakeList({"Alder", "Birch"});
    MakeBar(kAllButtons | QEBS_ASSOCPREV | QEBS_HOTTRACK);
    CHECK(Send(bar, QEBM_GETASSOCIATE) == As<LRESULT>(list));
    // The list answers -1 even to the bar it already holds, which proves that the bond exists on
    // its side too.
    CHECK(Send(list, QCCM_P_CONTROL_03, bar) == -1);

    std::vector<EditBarHotChange> changes;
    parent.OnNotify<EditBarHotChange>(QEBNM_BTNHOTCHANGE, [&](EditBarHotChange& change) {
        changes.push_back(change);
        return 0;
    });
    Send(list, LB_SETCURSEL, 0); // a disabled button would not see the mouse
    MoveMouse(Button(QEBBID_DEL), {10, 10});
    MoveMouse(Button(QEBBID_DEL), {5, 5});
    REQUIRE(PumpUntil([&] { return !changes.empty(); }));
    // The index counts from 0, so delete, whose id is 3, is reported as 2.
    CHECK((changes[0].hdr.hwndFrom == bar && changes[0].index == 2 && changes[0].code == QIBN_HOTENTER));

    // The first child of a window has none before it.
    const ParentWindow empty;
    const DebugOutput output;
    const ExpectAssertions expected{"hwndAssoc != NULL && IsWindow(hwndAssoc)"};
    // The failed association is reported and asserted, but the bar is still created, just without
    // a list.
    const HWND alone = empty.Add(WC_ZOEDITBARA, QEBS_ADD | QEBS_ASSOCPREV);
    CHECK(output.Contains("associate (00000000) is null or invalid!"));
    CHECK(Send(alone, QEBM_GETASSOCIATE) == 0);
}
