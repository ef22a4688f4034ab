#include "fixtures.h"

#include <hoskel/trace.h>
#include <lumret/controls.h>
#include <tests/support/ostrel/ostrel.h>
#include <tests/support/thread.h>
#include <tests/support/window.h>

#include <commctrl.h>

namespace {

constexpr UINT kClass = 3;
constexpr TraceClsFlags kAllLines = TRACE_CLS_MSG | TRACE_CLS_CMD | TRACE_CLS_MEM | TRACE_CLS_NFY;

struct LocalSettings {
    ~LocalSettings()
    {
        Trace_SetClsFlags(kClass, 0);
        Trace_SetDWord(TRACE_DWORD_FILTER, 0);
    }
};

struct RemoteSettings : LocalSettings {
    RemoteSettings() { REQUIRE(Trace_LoadRemote() == 1); }
    ~RemoteSettings() { Trace_UnloadRemote(); }

    LoadedModule store = LoadStore("Ostrel");
};

bool IsTraced(UINT message, UINT traceClass = kClass)
{
    const DebugOutput output;
    Trace_Msg(traceClass, nullptr, message, 0, 0);
    return output.Contains("Msg: ");
}

void CheckEachFlagGivesItsLine(decltype(&Trace_SetClsFlags) setFlags)
{
    const ParentWindow parent{{.style = WS_POPUP}};
    const HWND edit = parent.Add("Edit");
    const auto window = As<HWND>(0x2A);
    const NMHDR header{As<HWND>(0xBEEF), 7, static_cast<UINT>(NM_CLICK)};
    const std::pair<TraceClsFlags, std::string> rows[] = {
        {0, ""},
        {~kAllLines, ""},
        {TRACE_CLS_MSG, "Msg: WM_PAINT(0F),hwnd 002A,wParam 05,lParam 00012345\n"},
        {TRACE_CLS_CMD, Format("Cmd: EN_CHANGE(0300),002A, hwndCtrl %04X,idCtrl 0064\n", edit)},
        {TRACE_CLS_MEM, "Mem: Refree 00AB00CD(-3) hwnd 002A\nMem: Unknown 00000000(0) hwnd 002A\n"},
        {TRACE_CLS_NFY, "Nfy: NM_CLICK(FFFFFFFE), hwnd 0000BEEF, idCtrl 0007, \n"}};

    for (const auto& [flags, lines] : rows) {
        setFlags(kClass, flags);
        const DebugOutput output;
        Trace_Msg(kClass, window, WM_PAINT, 5, 0x12345);
        Trace_Cmd(kClass, window, 100, edit, EN_CHANGE);
        Trace_Mem(kClass, window, As<void*>(0xAB00CD), -3, TRACE_MEM_REFREE);
        Trace_Mem(kClass, window, nullptr, 0, static_cast<TraceMemKind>(5));
        Trace_Nfy(kClass, window, &header);
        Trace_Msg(kClass + 1, window, WM_PAINT, 0, 0);
        CHECK(output.Text() == lines);
    }
}

} // namespace

TEST_CASE_FIXTURE(LocalSettings, "each local flag gives its line") { CheckEachFlagGivesItsLine(Trace_SetClsFlags); }

TEST_CASE_FIXTURE(RemoteSettings, "each flag in the store gives its line")
{
    CheckEachFlagGivesItsLine(RTrace_SetClsFlags);
}

TEST_CASE_FIXTURE(LocalSettings, "the filter drops mouse, keyboard and background messages")
{
    // For the filter words 0 to 7, a dash where the message is dropped.
    const struct {
        std::vector<UINT> messages;
        std::string traced;
    } rows[] = {
        {{WM_PAINT, 0x9F, 0xAA, 0xFF, 0x109, 0x1FF, 0x20A}, "TTTTTTTT"},
        {{WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_SETCURSOR, WM_NCHITTEST}, "T---T---"},
        {{WM_LBUTTONDOWN, 0x209, WM_NCLBUTTONDOWN, 0xA9, WM_MOUSEACTIVATE}, "TT--TT--"},
        {{WM_KEYDOWN, 0x108}, "TTTT----"},
        {{WM_TIMER, 0x363, QCCM_P_SENDMESSAGE}, "TTTTT---"},
        {{QCCM_P_GETQCLASS}, "--------"},
    };
    Trace_SetClsFlags(kClass, kAllLines);
    for (const auto& [messages, expected] : rows) {
        for (const UINT message : messages) {
            std::string traced;
            for (DWORD filter = 0; filter < 8; ++filter) {
                Trace_SetDWord(TRACE_DWORD_FILTER, filter);
                traced += IsTraced(message) ? 'T' : '-';
            }
            CHECK_MESSAGE(traced == expected, message);
        }
    }
}

TEST_CASE("the local tables keep flags for some classes only, and 64 setting words")
{
    std::vector<UINT> kept;
    for (UINT traceClass = 0; traceClass < 100; ++traceClass) {
        CHECK(Trace_SetClsFlags(traceClass, 9) == 0);
        const TraceClsFlags flags = Trace_GetClsFlags(traceClass);
        CHECK(Trace_SetClsFlags(traceClass, 0) == flags);
        if (flags == 9)
            kept.push_back(traceClass);
    }
    CHECK(kept == std::vector<UINT>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 18, 19, 20, 21, 22});

    CHECK(Trace_SetDWord(63, 5) == 0);
    CHECK(Trace_GetDWord(63) == 5);
    CHECK(Trace_SetDWord(63, 0) == 5);
    const ExpectAssertions assertions{"ndw<QWC_MAXIMUM", "ndw<QWC_MAXIMUM"};
    CHECK(Trace_SetDWord(64, 1) == 0);
    CHECK(Trace_GetDWord(64) == 0);
}

TEST_CASE_FIXTURE(LocalSettings, "an absent or incomplete store leaves tracing local")
{
    LoadedModule store;
    SUBCASE("absent") {}
    SUBCASE("incomplete")
    {
        store = LoadStore("OstrelIncomplete");
        REQUIRE(store);
    }
    Trace_SetClsFlags(kClass, TRACE_CLS_MSG);
    CHECK(Trace_LoadRemote() == 0);
    CHECK_FALSE(Trace_IsRemote());
    CHECK(IsTraced(WM_PAINT));
    CHECK(Trace_UnloadRemote() == 0);
    store.Reset();
    CHECK_FALSE(GetModuleHandleA("Ostrel.mtx"));

    const DebugOutput output;
    CHECK((RTrace_SetDWord(0, 1) | RTrace_GetDWord(0) | RTrace_SetClsFlags(1, 1) | RTrace_GetClsFlags(1)) == 0);
    for (const std::string name : {"SetDWord", "GetDWord", "SetClsFlags", "GetClsFlags"})
        CHECK(
            output.Contains("RTrace_" + name + ": mutex wait failed (4294967295) due to timeout or other failure!\n"));
}

TEST_CASE_FIXTURE(RemoteSettings, "the tracer follows the store until it is unloaded, which is not counted")
{
    CHECK(Trace_LoadRemote() == 1);
    CHECK(Trace_IsRemote());
    Trace_SetClsFlags(kClass, TRACE_CLS_MSG);
    CHECK(Trace_GetClsFlags(kClass) == TRACE_CLS_MSG);
    CHECK_FALSE(IsTraced(WM_PAINT));

    constexpr UINT kRemoteOnlyClass = 17;
    RTrace_SetClsFlags(kRemoteOnlyClass, TRACE_CLS_MSG);
    RTrace_SetDWord(TRACE_DWORD_FILTER, TRACE_FILTER_KEYBOARD);
    CHECK(IsTraced(WM_PAINT, kRemoteOnlyClass));
    CHECK_FALSE(IsTraced(WM_KEYDOWN, kRemoteOnlyClass));

    store.Reset();
    CHECK(Trace_UnloadRemote() == 1);
    CHECK(Trace_UnloadRemote() == 0);
    CHECK_FALSE(GetModuleHandleA("Ostrel.mtx"));
    CHECK(IsTraced(WM_KEYDOWN));
    CHECK_FALSE(IsTraced(WM_PAINT, kRemoteOnlyClass));
}

TEST_CASE_FIXTURE(RemoteSettings, "the store's functions exchange words, and refuse indexes beyond its block")
{
    CHECK(RTrace_SetClsFlags(1023, 6) == 0);
    CHECK(RTrace_SetClsFlags(1023, 7) == 6);
    CHECK(RTrace_SetDWord(3, 8) == 0);
    CHECK(RTrace_GetClsFlags(1023) == 7);
    CHECK(RTrace_GetDWord(3) == 8);

    const DebugOutput output;
    const ExpectAssertions assertions{"0", "0"};
    CHECK(RTrace_SetDWord(4, 1) == 0);
    CHECK(RTrace_GetClsFlags(1024) == 0);
    CHECK(output.Contains("RTrace_SetDWord(): dwCls (4) out of range!\n"));
    CHECK(output.Contains("RTrace_GetClsFlags(): dwCls (1024) out of range!\n"));
}

TEST_CASE_FIXTURE(RemoteSettings, "a busy store silences the tracer, and an abandoned one does not")
{
    RTrace_SetClsFlags(kClass, TRACE_CLS_MSG);
    const KernelHandle mutex{OpenMutexA(MUTEX_ALL_ACCESS, FALSE, StoreMutexName().c_str())};
    REQUIRE(WaitForSingleObject(mutex, INFINITE) == WAIT_OBJECT_0);
    const DebugOutput output;
    Thread{[] { Trace_Msg(kClass, nullptr, WM_PAINT, 0, 0); }}.Join();
    ReleaseMutex(mutex);
    CHECK(output.Contains("RTrace_GetClsFlags: mutex wait failed (258) due to timeout or other failure!\n"));
    CHECK_FALSE(output.Contains("Msg:"));

    Thread{[&] { WaitForSingleObject(mutex, INFINITE); }}.Join();
    CHECK(IsTraced(WM_PAINT));
}
