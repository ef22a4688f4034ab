#include "fixture.h"

#include <tests/support/temp_directory.h>
#include <tests/support/temp_key.h>

#include <fstream>

namespace {

// The program that the links open, beside the tests, and the file by which it says that it ran.
struct WitnessFixture : LinkFixture {
    WitnessFixture()
    {
        char path[MAX_PATH]{};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        program = path;
        program = program.substr(0, program.rfind('\\') + 1) + "hyperlink_witness.exe";
        veto = 0;
        Expect();
    }
    ~WitnessFixture() { SetEnvironmentVariableA("ZO_HYPERLINK_WITNESS", nullptr); }

    // The next program opened gets a file of its own, so that one that starts late says nothing of a later launch.
    void Expect()
    {
        static int launches = 0;
        marker = directory / ("ran-" + std::to_string(++launches));
        SetEnvironmentVariableA("ZO_HYPERLINK_WITNESS", marker.c_str());
    }

    bool Ran(DWORD timeout = 10'000) const
    {
        return PumpUntil([&] { return GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES; }, timeout);
    }

    TempDirectory directory;
    std::string program;
    std::string marker;
};

} // namespace

TEST_CASE_FIXTURE(WitnessFixture, "a click opens the URL and makes the link visited, until a new URL is set")
{
    Make(SS_LEFT, "Witness");
    Send(link, QHLM_SETURL, 0, program.c_str());
    Click(link, kOnText);
    CHECK(Ran());
    MoveMouse(parent, kAway);
    CHECK(PumpUntil([&] { return parent.Count(QHLN_HOTLEAVE) == 1; }));
    CHECK(Ink() == kPurple);

    Send(link, QHLM_SETURL, 0, program.c_str());
    CHECK(Ink() == kBlue);
}

TEST_CASE_FIXTURE(WitnessFixture, "without a URL the text is opened, and a callback target is asked of the parent")
{
    Make(SS_LEFT, program.c_str());
    Click(link, kOnText);
    CHECK(Ran());
    Expect();

    parent.OnNotify<CaptionNotifyA>(QHLNM_GETURL, [&](CaptionNotifyA& request) {
        return request.buffer ? rt::CopyTruncated(request.buffer, program.c_str(), request.size + 1)
                              : static_cast<int>(program.size());
    });
    Make(SS_LEFT, "Asked");
    Send(link, QHLM_SETURL, 0, LPSTR_TEXTCALLBACKA);
    Click(link, kOnText);
    CHECK(Ran());
}

TEST_CASE_FIXTURE(WitnessFixture, "the parent may stop the launch, and the link stays unvisited")
{
    veto = 1;
    Make(SS_LEFT, "Witness");
    Send(link, QHLM_SETURL, 0, program.c_str());
    Click(link, kOnText);
    CHECK(!Ran(1'000));
    MoveMouse(parent, kAway);
    CHECK(PumpUntil([&] { return parent.Count(QHLN_HOTLEAVE) == 1; }));
    CHECK(Ink() == kBlue);
}

TEST_CASE_FIXTURE(LinkFixture, "the web browser's link colours replace the defaults")
{
    const TempKey classes{{"htmlfile\\shell\\open\\command"}};
    const TempKey user{{"Software\\Microsoft\\Internet Explorer\\Settings"}};
    RegSetValueA(classes.Add("htmlfile\\shell\\open\\command"), nullptr, REG_SZ,
                 "\"C:\\Program Files\\Internet Explorer\\IEXPLORE.EXE\" %1", 0);
    const RegKey settings = user.Add("Software\\Microsoft\\Internet Explorer\\Settings");
    const std::pair<LPCSTR, LPCSTR> values[] = {
        {"Anchor Color", "255,0,0"},
        {"Anchor Color Hover", "0x10,20,0"},
        {"Anchor Color Down", "300,0,0"},
        {"Anchor Color Visited", "255"},
        {"Text Color", "1,2"},
    };
    for (const auto& [name, value] : values)
        RegSetValueExA(settings, name, 0, REG_SZ, As<const BYTE*>(value), lstrlenA(value) + 1);

    REQUIRE(RegOverridePredefKey(HKEY_CLASSES_ROOT, classes) == ERROR_SUCCESS);
    REQUIRE(RegOverridePredefKey(HKEY_CURRENT_USER, user) == ERROR_SUCCESS);
    link = parent.Add(WC_ZOHYPERLINKA, SS_LEFT, "Coloured", kLinkRect);
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);

    CHECK(Send(link, QHLM_GETLINKCLR) == 0x000000FF);
    CHECK(Send(link, QHLM_GETHOTCLR) == 0x00001410);
    CHECK(Send(link, QHLM_GETDOWNCLR) == 0x0000002C);
    CHECK(Send(link, QHLM_GETVISITEDCLR) == 0x000000FF);
    CHECK(Send(link, QHLM_GETTEXTCLR) == 0x00000201);
    CHECK(Send(link, QHLM_GETBKCLR) == CLR_INVALID);

    // Another browser's command leaves the defaults.
    RegSetValueA(classes.Add("htmlfile\\shell\\open\\command"), nullptr, REG_SZ, "netscape.exe %1", 0);
    REQUIRE(RegOverridePredefKey(HKEY_CLASSES_ROOT, classes) == ERROR_SUCCESS);
    REQUIRE(RegOverridePredefKey(HKEY_CURRENT_USER, user) == ERROR_SUCCESS);
    const HWND plain = parent.Add(WC_ZOHYPERLINKA, SS_LEFT, "Plain", kLinkRect, 101);
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    CHECK(Send(plain, QHLM_GETLINKCLR) == kBlue);
}

TEST_CASE_FIXTURE(LinkFixture, "no block or GDI object is left behind")
{
    const auto life = [&] {
        Make(SS_CENTER | WS_TABSTOP, "@@TorSoft@@");
        Send(link, WM_MOUSEMOVE);
        Send(link, WM_SETCURSOR, As<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        Send(link, STM_SETIMAGE, IMAGE_ICON, CopyIcon(LoadIconA(nullptr, IDI_WARNING)));
        Send(link, QHLM_SETIMAGE, QHLIMAGE_NONE, 0);
        SetFocus(link);
        UpdateWindow(link);
        Printed();
        DestroyWindow(link);
        link = nullptr;
        PumpMessages();
    };
    life();
    const LeakCheck blocks;
    CheckNoGdiLeak(life);
}
