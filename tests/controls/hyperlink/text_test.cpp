#include "fixture.h"

#include <lumret/resources.h>

#include <commctrl.h>

namespace {

std::string MakerText(UINT id, int form)
{
    char text[260]{};
    _QCCLoadStringA(id, text, QCCLOAD_FORM(form, sizeof text - 1));
    return text;
}

std::string UrlOf(HWND link)
{
    char url[300]{};
    Send(link, QHLM_GETURL, -static_cast<int>(sizeof url), url);
    return url;
}

std::string TipOf(HWND link)
{
    char tip[100]{};
    Send(link, QHLM_GETTIPTEXT, -static_cast<int>(sizeof tip), tip);
    return tip;
}

} // namespace

TEST_CASE_FIXTURE(LinkFixture, "a text that starts with a token shows the name, links to the address and has a tip")
{
    const struct {
        LPCSTR text;
        int form;
        LPCSTR shown; // NULL: the maker's name
    } rows[] = {
        {"@@TorvaleSoftware@@", 0, nullptr},
        {"@@TorSoft@@", 1, nullptr},
        {"@@TorvaleGroup@@", 2, nullptr},
        {"@@TorGrp@@ and friends", 3, " and friends"},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        Make(SS_LEFT, row.text);
        const std::string shown = row.shown ? row.shown : MakerText(QCCIDS_MAKER_NAME, row.form);
        CHECK(!shown.empty());
        CHECK(TextOf(link) == shown);
        CHECK(UrlOf(link) == MakerText(QCCIDS_MAKER_ADDRESS, row.form));
        CHECK(TipOf(link) == shown);
    }

    // Only a whole token at the start counts.
    for (const LPCSTR plain : {"See @@TorSoft@@", "@@TorSoft", "@@Tor", ""}) {
        CAPTURE(plain);
        Make(SS_LEFT, plain);
        CHECK(TextOf(link) == plain);
        CHECK(Send(link, QHLM_GETURLLENGTH) == -1);
    }
}

TEST_CASE_FIXTURE(LinkFixture, "WM_GETTEXT always terminates, and no text reads as empty")
{
    Make(SS_LEFT, "");
    const GuardedBlock block{4};
    char* const buffer = block.Data<char>();
    buffer[0] = 'x';
    CHECK(Send(link, WM_GETTEXT, 4, buffer) == 0);
    CHECK(buffer[0] == 0);
    CHECK(Send(link, WM_GETTEXTLENGTH) == 0);

    CHECK(Send(link, WM_SETTEXT, 0, "Linked") == 1);
    CHECK(Send(link, WM_GETTEXT, 0, buffer + 4) == 0);
    CHECK(Send(link, WM_GETTEXT, 4, buffer) == 3);
    CHECK(std::string{buffer} == "Lin");
    CHECK(Send(link, WM_GETTEXTLENGTH) == 6);
}

TEST_CASE_FIXTURE(LinkFixture, "callback texts and URLs are the parent's")
{
    parent.OnNotify<CaptionNotifyA>(QHLNM_GETTEXT, [](CaptionNotifyA& request) {
        return request.buffer ? rt::CopyTruncated(request.buffer, "Asked", request.size + 1) : 5;
    });
    parent.OnNotify<CaptionNotifyA>(QHLNM_GETURL, [](CaptionNotifyA& request) {
        return request.buffer ? rt::CopyTruncated(request.buffer, "target", request.size + 1) : 6;
    });
    Make(SS_LEFT, "Asked");
    const Picture stored = Printed();
    Send(link, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
    CHECK(Printed() == stored);
    CHECK(TextOf(link) == "Asked");

    Send(link, QHLM_SETURL, 0, LPSTR_TEXTCALLBACKA);
    CHECK(UrlOf(link) == "target");
    CHECK(Send(link, QHLM_GETURLLENGTH) == 6);
}

TEST_CASE_FIXTURE(LinkFixture, "the tooltip's text: stored, the display text, or asked of the parent")
{
    Make(SS_LEFT, "Shown");
    CHECK(Send(link, QHLM_SETTIPTEXT, 0, "Tip") == 1);
    CHECK(TipOf(link) == "Tip");
    CHECK(Send(link, QHLM_GETTIPTEXTLENGTH) == 3);

    NMTTDISPINFOW wide{{nullptr, 0, TTN_NEEDTEXTW}};
    Send(link, WM_NOTIFY, 0, &wide);
    CHECK(std::wstring{wide.szText} == L"Tip");

    // A callback tip is asked of the parent; a negative size leaves room for the terminator.
    parent.OnNotify<NMTTDISPINFOA>(TTN_NEEDTEXTA, [](NMTTDISPINFOA& request) {
        rt::CopyTruncated(request.szText, "From the parent", 80);
        return 0;
    });
    Send(link, QHLM_SETTIPTEXT, 0, LPSTR_TEXTCALLBACKA);
    char buffer[8] = "xxxxxxx";
    CHECK(Send(link, QHLM_GETTIPTEXT, -5, buffer) == 15);
    CHECK(std::string{buffer} == "From");

    NMTTDISPINFOA request{{nullptr, 0, TTN_NEEDTEXTA}};
    request.lpszText = request.szText;
    Send(link, WM_NOTIFY, 0, &request);
    CHECK(request.lpszText == request.szText);
    CHECK(std::string{request.szText} == "From the parent");
}
