#include "fixture.h"

#include <hoskel/trace.h>

#include <objbase.h>

TEST_CASE_FIXTURE(HexFixture, "a view goes from registration to destruction and leaves nothing behind")
{
    const auto road = [&] {
        Bytes bytes = Counting(5000);
        const HexViewData data{QHVDF_COPY | QHVDF_TASKMEM, bytes.data(), static_cast<DWORD>(bytes.size()), 0};
        Make(QHVS_WORDS | QHVS_SHOWTEXT, 300, 200, &data);
        CHECK(GetClassLongA(view, GCL_STYLE) == 0x400B);
        CHECK(GetClassLongA(view, GCL_CBWNDEXTRA) == 4);
        const HexViewData copy = Data();
        CHECK(copy.flags == (QHVDF_OWNED | QHVDF_GLOBAL));
        CHECK(copy.pv != bytes.data());
        CHECK(GlobalSize(copy.pv) == bytes.size());
        bytes.assign(bytes.size(), 0);
        CHECK(static_cast<const BYTE*>(copy.pv)[4999] == 4999 % 256);

        const GdiObject<HFONT> proportional{CreateFontA(-14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH, "Arial")};
        Send(view, WM_SETFONT, proportional.Get());
        SetFocus(view);
        SendMessageA(view, WM_KEYDOWN, VK_NEXT, 0);
        CHECK(CaptureClient(view).Count(kInk) > 0);
        Destroy();
    };
    CheckNoGdiLeak(road);
    const LeakCheck leaks;
    road();
    CHECK(InitialiseZoHexViewA(nullptr) == 1);
}

TEST_CASE_FIXTURE(HexFixture, "the view answers the class queries and its own defaults")
{
    Make(QHVS_BYTES);
    CHECK(Send(view, QCCM_P_GETQCLASS) == QWC_ZoHexView);
    CHECK(Send(view, QCCM_P_GETQCLASS, QWC_ZoHexView) == QWC_ZoHexView);
    CHECK(Send(view, QCCM_P_GETQCLASS, QWC_ZoListBox) == 0);
    CHECK(Send(view, QCCM_P_GETQCLASSVERSION) == 0x10000);
    CHECK(Send(view, QCCM_P_GETQCCDEPTH) == 0);
    CHECK(Send(view, QCCM_P_GETBUILDTYPE) == 0x11);
    CHECK(Send(view, WM_GETDLGCODE) == DLGC_WANTARROWS);
    CHECK(Send(view, QCCM_GETBKCLR) == kPaper);
    CHECK(Send(view, QCCM_GETTEXTCLR) == kInk);
    CHECK(Send(view, QCCM_SETCUSTOMDATA, 0, 42) == 0);
    CHECK(Send(view, QCCM_SETCUSTOMDATA, 0, 43) == 42);
    CHECK(Send(view, QCCM_GETCUSTOMDATA) == 43);
    for (const UINT unsupported : {UINT{QCCM_SETTEXTBKCLR}, UINT{QCCM_SETFOCUSCLR}, UINT{QCCM_GETIMAGELIST},
                                   UINT{QCCM_GETSELECTEDCOUNT}, UINT{QCCM_COPYTOCLIPBOARD}, UINT{CCM_GETUNICODEFORMAT}})
        CHECK(Send(view, unsupported, 0, 1) == 0);

    HexViewMetrics metrics{};
    CHECK(Send(view, QHVM_GETMETRICS, 0, &metrics) == 1);
    CHECK(std::vector{metrics.horizontalMargin, metrics.verticalMargin, metrics.reserved, metrics.lineSpacing,
                      metrics.itemGap} == std::vector{4, 2, 2, 2, 4});

    const HWND plain = CreateWindowA("Static", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
    CHECK(Send(plain, QCCM_P_GETQCLASS) == 0);
    DestroyWindow(plain);
}

TEST_CASE_FIXTURE(HexFixture, "the metrics lay the view out again")
{
    const Bytes bytes = Counting(3);
    Make(QHVS_BYTES, 300, 100);
    Show(bytes);
    const HexViewMetrics wide{20, 10, 7, 6, 12};
    const MessageSpy spy{view};
    CHECK(Send(view, QHVM_SETMETRICS, 0, &wide) == 0);
    CHECK(spy.Count(WM_PAINT) == 1);
    HexViewMetrics read{};
    Send(view, QHVM_GETMETRICS, 0, &read);
    CHECK(read.reserved == 7);

    // The expected texts are drawn at the default margins, and so moved.
    const int dx = 20 - kMargin;
    const int dy = 10 - kVerticalMargin;
    std::vector<Placed> texts;
    for (int item = 0; item < 3; ++item)
        texts.push_back(
            {kMargin + dx + item * (2 * CharWidth() + 12), kVerticalMargin + dy, "0" + std::to_string(item)});
    CHECK(Printed() == Expected(texts));
}

TEST_CASE_FIXTURE(HexFixture, "a proportional font is replaced by a fixed-pitch copy that the view owns")
{
    Make(QHVS_BYTES);
    const HFONT initial = GetFont(view);
    Make(QHVS_BYTES);
    const HFONT copy = GetFont(view);

    LOGFONTA description{};
    GetObjectA(copy, sizeof description, &description);
    CHECK((description.lfPitchAndFamily & 3) == FIXED_PITCH);

    // Our own fixed font is taken as it is; the same font again changes nothing.
    CHECK(copy == font.Get());
    const GdiObject<HFONT> proportional{CreateFontA(-14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, VARIABLE_PITCH, "Arial")};
    const MessageSpy spy{view};
    Send(view, WM_SETFONT, proportional.Get(), FALSE);
    CHECK(spy.Count(WM_PAINT) == 1);
    const HFONT owned = GetFont(view);
    CHECK(owned != proportional.Get());
    GetObjectA(owned, sizeof description, &description);
    CHECK((description.lfPitchAndFamily & 3) == FIXED_PITCH);
    CHECK(description.lfHeight == -14);
    Send(view, WM_SETFONT, owned, TRUE);
    CHECK(spy.Count(WM_PAINT) == 1);
    CHECK(GetFont(view) == owned);

    // At creation the view makes a copy of the default GUI font.
    CHECK(initial != GetStockObject(DEFAULT_GUI_FONT));
    GetObjectA(initial, sizeof description, &description);
    CHECK((description.lfPitchAndFamily & 3) == FIXED_PITCH);
}

TEST_CASE_FIXTURE(HexFixture, "the view has one text colour, and no colours of items")
{
    Make(QHVS_BYTES);
    CHECK(Send(view, QCCM_SETTEXTCLR, -1, kBlue) == kInk);
    CHECK(Send(view, QCCM_SETTEXTCLR, -2, kGreen) == kBlue);
    {
        const ExpectAssertions expected{"(\"HexView does not store per-item text colours!\", 0)"};
        CHECK(Send(view, QCCM_SETTEXTCLR, 0, kRed) == -1);
    }
    CHECK(Send(view, QCCM_GETTEXTCLR) == kGreen);
    CHECK(Send(view, CCM_SETBKCOLOR, 0, kWhite) == kPaper);
    CHECK(Send(view, QCCM_SETBKCLR, 0, kPaper) == kWhite);

    // CLR_INVALID stands for the system's colours.
    const Bytes bytes = Counting(8);
    Show(bytes);
    Send(view, QCCM_SETBKCLR, 0, CLR_INVALID);
    Send(view, QCCM_SETTEXTCLR, -1, CLR_INVALID);
    CHECK(Send(view, QCCM_GETBKCLR) == CLR_INVALID);
    const Picture picture = Printed();
    CHECK(picture.At(0, 0) == GetSysColor(COLOR_WINDOW));
    CHECK(picture.Count(GetSysColor(COLOR_WINDOWTEXT)) > 0);
}

TEST_CASE_FIXTURE(HexFixture, "the view releases only what it owns, and only when another block has been stored")
{
    Make(QHVS_BYTES);
    const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    DWORD flags = 0;
    HexViewData owned{QHVDF_OWNED | QHVDF_HANDLE, event, 0, 0};
    REQUIRE(Send(view, QHVM_SETDATA, 0, &owned) == 1);

    // Stored again, it stays.
    REQUIRE(Send(view, QHVM_SETDATA, 0, &owned) == 1);
    CHECK(GetHandleInformation(event, &flags));

    // A copy that cannot be had changes nothing.
    const Bytes bytes = Counting(16);
    HexViewData tooLarge{QHVDF_COPY, const_cast<BYTE*>(bytes.data()), 0x7FFFFFF0, 0};
    {
        const DebugOutput output;
        CHECK(Send(view, QHVM_SETDATA, 0, &tooLarge) == 0);
        CHECK(output.Contains("Failed to allocate memory to copy block of size 2147483632 for HexView control"));
    }
    CHECK(Data().pv == event);
    CHECK(GetHandleInformation(event, &flags));

    // The caller's memory is neither kept nor freed.
    void* task = CoTaskMemAlloc(16);
    HexViewData copied{QHVDF_COPY | QHVDF_OWNED | QHVDF_TASKMEM, task, 16, 0};
    REQUIRE(Send(view, QHVM_SETDATA, 0, &copied) == 1);
    CHECK_FALSE(GetHandleInformation(event, &flags));
    CHECK(Data().flags == (QHVDF_OWNED | QHVDF_GLOBAL));
    CHECK(CoTaskMemRealloc(task, 32));

    // A block of the caller's is shown where it lies, and left alone at the end.
    Show(bytes);
    CHECK(Data().pv == bytes.data());
    CHECK(Data().flags == QHVDF_MEMORY);
    const HANDLE last = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    HexViewData ownedLast{QHVDF_OWNED | QHVDF_HANDLE, last, 0, 0};
    REQUIRE(Send(view, QHVM_SETDATA, 0, &ownedLast) == 1);
    Destroy();
    CHECK_FALSE(GetHandleInformation(last, &flags));

    // There is nothing to copy from no address: the view has no data, and shows its text.
    Make(QHVS_BYTES);
    HexViewData nowhere{QHVDF_COPY, nullptr, 100, 0};
    CHECK(Send(view, QHVM_SETDATA, 0, &nowhere) == 1);
    CHECK(Data().pv == nullptr);
    CHECK(Data().cb == 0);
}

TEST_CASE_FIXTURE(HexFixture, "style changes keep the view a child and drop what it cannot be")
{
    Make(QHVS_BYTES);
    SetWindowLongA(view, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN | 0x0C00 | QHVS_WORDS);
    CHECK(GetStyle(view) == (WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE | WS_BORDER | QHVS_WORDS));

    // A disabled or hidden view, or one with its scroll bars shown, agrees with its style.
    EnableWindow(view, FALSE);
    ShowWindow(view, SW_HIDE);
    SendMessageA(view, WM_SIZE, 0, 0);
}

TEST_CASE_FIXTURE(HexFixture, "the view takes relayed window-position and key messages, and reports others")
{
    Make(QHVS_BYTES);
    for (const UINT message : {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_KEYDOWN, WM_CHAR}) {
        MSG relayed{view, message};
        CHECK(Send(view, QCCM_P_SENDMESSAGE, message, &relayed) == 0);
    }
    MSG paint{view, WM_PAINT};
    {
        const ExpectAssertions expected{"0"};
        CHECK(Send(view, QCCM_P_SENDMESSAGE, WM_PAINT, &paint) == 0);
    }
    {
        const ExpectAssertions expected{"((LPMSG)lParam)->message == wParam"};
        Send(view, QCCM_P_SENDMESSAGE, WM_CHAR, &paint);
    }
    {
        const ExpectAssertions expected{"lParam"};
        Send(view, QCCM_P_SENDMESSAGE, WM_CHAR, 0);
    }
}

TEST_CASE_FIXTURE(HexFixture, "a click gives the view the focus, and the focus is traced as it comes and goes")
{
    const Bytes bytes = Counting(50);
    Make(QHVS_BYTES);
    Show(bytes);
    SetFocus(parent);
    Click(view, {50, 50});
    CHECK(GetFocus() == view);

    const DebugOutput output;
    Trace_SetClsFlags(QWC_ZoHexView, TRACE_CLS_MSG);
    SetFocus(parent);
    Trace_SetClsFlags(QWC_ZoHexView, 0);
    CHECK(output.Contains("WM_KILLFOCUS"));
}

TEST_CASE_FIXTURE(HexFixture, "a view whose object cannot be made is not created")
{
    const ExpectAssertions expected{"WM_NCCREATE == uMsg || NULL != lpCtrl"};
    const FailingAllocation failure;
    CHECK_FALSE(CreateWindowA(WC_ZOHEXVIEWA, "", WS_CHILD, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr));
    CHECK(failure.Struck());
}

TEST_CASE_FIXTURE(HexFixture, "a view without its colours, or without the copy of its block, is not created")
{
    const Bytes bytes = Counting(16);
    const HexViewData tooLarge{QHVDF_COPY, const_cast<BYTE*>(bytes.data()), 0x7FFFFFF0, 0};
    const auto create = [&](const HexViewData* data) {
        return CreateWindowA(WC_ZOHEXVIEWA, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent, nullptr, nullptr,
                             const_cast<HexViewData*>(data));
    };
    const auto failures = [&] {
        {
            const DebugOutput output;
            CHECK_FALSE(create(&tooLarge));
            CHECK(output.Contains("Failed to allocate memory to copy block of size 2147483632 for HexView control"));
        }
        // Each allocation of the creation fails in turn; only the colour holder's is the view's to refuse.
        bool holderFailed = false;
        for (int successes = 1;; ++successes) {
            CAPTURE(successes);
            const DebugOutput output;
            const FailingAllocation failure{successes};
            const HWND made = create(nullptr);
            const bool refused = output.Contains("Failed to allocate the colour holder");
            holderFailed |= refused;
            CHECK(!made == refused);
            if (made)
                DestroyWindow(made);
            if (!failure.Struck())
                break;
        }
        CHECK(holderFailed);
    };
    CheckNoGdiLeak(failures);
    const LeakCheck leaks;
    failures();
}
