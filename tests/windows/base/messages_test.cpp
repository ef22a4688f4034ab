/*
 * Covers the functions that fetch string resources, show message boxes, post messages to threads,
 * run a message loop and fill in a MSG. Some cases use strings of the test program and of
 * Galdry.dll to see which module is searched. The thread and loop cases depend on the exact order
 * in which messages are posted and taken, since each step counts what the one before left in the
 * queue.
 */
#include "strings.h"

#include <galdry/messages.h>
#include <tests/support/char_sets.h>
#include <tests/support/modal.h>
#include <tests/support/thread.h>

TEST_CASE_TEMPLATE("a text is itself, and an identifier is its string or empty", Char, char, WCHAR)
{
    const auto get = ZO_AW(Char, GetStringResource);
    const Char* text = ZO_TEXT(Char, "own");
    // The pointers are compared, not the characters: a text comes back without being copied.
    CHECK(As<void*>(get(text, nullptr)) == As<void*>(text));
    CHECK(Ascii(get(As<Char*>(IDS_GREETING), nullptr)) == "Hello");
    CHECK(Ascii(get(As<Char*>(7030), GetModuleHandleA("Galdry.dll"))) == "GB");
    CHECK(Ascii(get(As<Char*>(IDS_MISSING), nullptr)) == "");
}

TEST_CASE_TEMPLATE("message boxes take their strings from the module, the owner's module or the program", Char, char,
                   WCHAR)
{
    const ParentWindow owner;
    // The owner now claims to belong to Galdry.dll, so with no module given, string 7007 is looked
    // up there.
    SetWindowLongA(owner, GWL_HINSTANCE, As<LONG>(GetModuleHandleA("Galdry.dll")));
    const MessageBoxUser user{IDNO};

    CHECK(ZO_AW(Char, MessageBoxId)(nullptr, owner, As<Char*>(7007), TextIn<Char>{"100%d"}, MB_YESNO) == IDNO);
    // A module that is given goes before the owner's. The missing text is shown as an empty one.
    ZO_AW(Char, MessageBoxId)(GetModuleHandleA(nullptr), owner, nullptr, As<Char*>(IDS_GREETING), MB_YESNO);
    CHECK(ZO_AW(Char, MessageBox_printf)(nullptr, nullptr, As<Char*>(IDS_COUNT), As<Char*>(IDS_GREETING), MB_YESNO,
                                         3) == IDNO);

    Strings seen;
    for (const ShownBox& box : user.shown)
        seen.push_back(box.caption + ": " + box.text);
    // MessageBoxId shows "100%d" as it stands, and only MessageBox_printf puts the 3 in place of a
    // format.
    CHECK(seen == Strings{"100%d: bytes", "Hello: ", "Hello: 3 left"});
}

TEST_CASE("a message to a thread is waited for only with an event and a time-out")
{
    const KernelHandle ready{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    // The event starts out signalled. If SendThreadMessageTimeout didn't reset it, the wait for
    // message 2 would succeed at once.
    const KernelHandle handled{CreateEventA(nullptr, TRUE, TRUE, nullptr)};
    std::vector<WPARAM> received;
    const Thread receiver{[&] {
        MSG message;
        // The peek creates the thread's message queue. A message posted to the thread before that
        // would fail, so ready is set only afterwards.
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
        SetEvent(ready);
        while (GetMessageA(&message, nullptr, 0, 0) && message.message == WM_APP)
            received.push_back(message.wParam);
        SetEvent(handled);
    }};
    WaitForSingleObject(ready, INFINITE);

    CHECK(SendThreadMessageTimeoutA(receiver.Id(), WM_APP, 1, 0, nullptr, 1000) == WAIT_TIMEOUT);
    CHECK(SendThreadMessageTimeoutA(receiver.Id(), WM_APP, 2, 0, handled, 1) == WAIT_TIMEOUT);
    // With a handle that is no event the call fails before it posts, which is why 3 is absent from
    // the received list.
    CHECK(SendThreadMessageTimeoutA(receiver.Id(), WM_APP, 3, 0, As<HANDLE>(0x7770), 1) == WAIT_FAILED);
    // WM_APP + 1 ends the receiver's loop, and handled is set after the last push_back. The vector
    // can then be read here without a lock.
    CHECK(SendThreadMessageTimeoutW(receiver.Id(), WM_APP + 1, 0, 0, handled, 60'000) == WAIT_OBJECT_0);
    CHECK(received == std::vector<WPARAM>{1, 2});
    CHECK(SendThreadMessageTimeoutA(0x7FFFFFF0, WM_APP, 0, 0, nullptr, 0) == WAIT_ABANDONED);
}

TEST_CASE("a pass of the yield loop dispatches one message for each window")
{
    ParentWindow parent;
    const HWND child = parent.Add("Static");
    const MessageSpy spy{child};
    // The child is listed twice and so gets two messages in one pass. The invalid first entry is
    // reported and skipped.
    const HWND windows[] = {As<HWND>(0x7770), child, child};
    for (int i = 0; i < 4; ++i)
        PostMessageA(child, WM_APP, 0, 0);

    const DebugOutput output;
    // PM_NOREMOVE dispatches nothing. Of the four messages the next pass takes two, the pass
    // without a list takes one, and PumpMessages clears the last.
    CHECK(!YieldLoop(windows, 3, WM_APP, WM_APP, PM_NOREMOVE, nullptr, nullptr));
    CHECK(!YieldLoop(windows, 3, WM_APP, WM_APP, PM_REMOVE, nullptr, nullptr));
    CHECK(spy.Count(WM_APP) == 2);
    CHECK(output.Contains("YieldLoop(): phwnds[0] (00007770) is not a valid window!\n"));
    CHECK(!YieldLoop(nullptr, 0, WM_APP, WM_APP, PM_REMOVE, nullptr, nullptr));
    CHECK(spy.Count(WM_APP) == 3);
    PumpMessages();

    ACCEL key{FVIRTKEY, VK_F5, 55};
    const Owner<HACCEL, DestroyAcceleratorTable> accelerators{CreateAcceleratorTableA(&key, 1)};
    PostMessageA(child, WM_KEYDOWN, VK_F5, 0);
    // The accelerator turns F5 into command 55 for the parent, and the key message must not reach
    // the child as well.
    YieldLoop(nullptr, 0, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE, parent, accelerators);
    CHECK(parent.notifications.at(0).id == 55);
    CHECK(spy.Count(WM_KEYDOWN) == 0);

    PostQuitMessage(0);
    // TRUE tells the caller that WM_QUIT was taken. It is gone from the queue then, so the next
    // pass returns FALSE.
    CHECK(YieldLoop(nullptr, 0, 0, 0, PM_REMOVE, nullptr, nullptr));
    CHECK(!YieldLoop(nullptr, 0, 0, 0, PM_REMOVE, nullptr, nullptr));

    const ExpectAssertions expect{"0", "0", "0"};
    YieldLoop(nullptr, 2, 0, 0, PM_REMOVE, nullptr, nullptr);
    YieldLoop(windows, 0, 0, 0, PM_REMOVE, nullptr, nullptr);
    YieldLoop(nullptr, 0, 0, 0, PM_REMOVE, windows[0], nullptr);
}

TEST_CASE("a packed message has the time and position of the last one")
{
    PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
    MSG last, packed;
    // Retrieving a message sets the time and position that GetMessageTime and GetMessagePos return
    // for this thread, which gives the packed message known values.
    REQUIRE(PeekMessageA(&last, nullptr, WM_APP, WM_APP, PM_REMOVE));
    CHECK(FormatMSG(&packed, nullptr, WM_CHAR, 1, 2) == &packed);
    CHECK(std::tuple{packed.message, packed.wParam, packed.lParam, packed.time} ==
          std::tuple{WM_CHAR, 1, 2, last.time});
    CHECK(packed.pt == last.pt);

    const ExpectAssertions expect{"lpmsg != NULL"};
    CHECK(!FormatMSG(nullptr, nullptr, 0, 0, 0));
}
