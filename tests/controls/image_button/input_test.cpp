/*
 * Drives a button by mouse, keyboard and direct messages, and compares the commands that reach the
 * parent, and the button's state word, with what is expected. Taken() empties the record at each
 * call, so a list covers just the steps since the last one. A call whose result is dropped
 * discards the commands that the setup caused.
 */
#include "fixture.h"

namespace {

// A checked sticky button also counts as pressed, so the two bits are expected together.
constexpr UINT kChecked = BST_CHECKED | BST_PUSHED;
constexpr UINT kCheckBits = QIBST_CHECKMASK | BST_PUSHED;

} // namespace

TEST_CASE_FIXTURE(ButtonFixture, "mouse and keyboard clicks notify in order")
{
    Make(QIBS_3DFRAME);
    Click(button, kInside);
    CHECK(parent.notifications.back() == Notification{WM_COMMAND, BN_CLICKED, ParentWindow::kControlId, button});
    // BN_SETFOCUS is in this first list alone, because the button keeps the focus for the rest of
    // the test.
    CHECK(Taken() == Codes{BN_PUSHED, BN_SETFOCUS, BN_UNPUSHED, BN_CLICKED});
    CHECK(GetCapture() == nullptr);

    PressKey(VK_SPACE);
    CHECK(Taken() == Codes{BN_PUSHED, BN_UNPUSHED, BN_CLICKED});
    DoubleClick(button, kInside);
    CHECK(Taken() == Codes{BN_PUSHED, BN_UNPUSHED, BN_CLICKED, BN_DOUBLECLICKED});

    // While the spy answers this message with 1, a press still sends its two codes but BN_CLICKED
    // is held back.
    const MessageSpy derived{button, [](UINT message, WPARAM, LPARAM) -> Answer {
                                 return message == QCCM_P_CONTROL_01 ? Answer{1} : std::nullopt;
                             }};
    Click(button, kInside);
    CHECK(Taken() == Codes{BN_PUSHED, BN_UNPUSHED});
}

TEST_CASE_FIXTURE(ButtonFixture, "a press clicks only when it ends inside")
{
    SetFocus(Make(QIBS_3DFRAME));
    Taken();
    Drag(button, kInside, kOutside);
    CHECK(Taken() == Codes{BN_PUSHED, BN_UNPUSHED});

    MouseDown(button, kInside);
    // Leaving and coming back during the press changes the state, but adds no codes to the list
    // below.
    MoveMouse(button, kOutside);
    CHECK(State() == 0);
    MoveMouse(button, kInside);
    CHECK(State() == BST_PUSHED);
    MouseUp(button, kInside);
    CHECK(Taken() == Codes{BN_PUSHED, BN_UNPUSHED, BN_CLICKED});

    MouseDown(button, kInside);
    // Losing the focus ends the press without a click, so the later release adds nothing.
    SetFocus(parent);
    CHECK(GetCapture() == nullptr);
    MouseUp(button, kInside);
    CHECK(Taken() == Codes{BN_PUSHED, BN_UNPUSHED, BN_KILLFOCUS});
    CHECK(State() == 0);
}

TEST_CASE_FIXTURE(ButtonFixture, "a press by mouse and space bar ends when both are up")
{
    SetFocus(Make(0));
    Taken();

    // Under Wine a key that is held by injected input does not stay down across a click.
    BYTE keys[256] = {};
    const auto change = [&](BYTE key, bool down, UINT message) {
        // The key table is set before the message goes out, so that key state and message agree.
        keys[key] = down ? 0x80 : 0;
        SetKeyboardState(keys);
        Send(button, message, key);
    };
    change(VK_SPACE, true, WM_KEYDOWN);
    change(VK_LBUTTON, true, WM_LBUTTONDOWN);
    // This release and that of the space bar each come while the other key is down, so the press
    // goes on and BN_PUSHED stays the single code.
    change(VK_LBUTTON, false, WM_LBUTTONUP);
    change(VK_LBUTTON, true, WM_LBUTTONDOWN);
    change(VK_SPACE, false, WM_KEYUP);
    CHECK(Taken() == Codes{BN_PUSHED});
    change(VK_LBUTTON, false, WM_LBUTTONUP);
    CHECK(Taken() == Codes{BN_UNPUSHED, BN_CLICKED});
}

TEST_CASE_FIXTURE(ButtonFixture, "a sticky button toggles, and returns to its state after a press that ends outside")
{
    Make(QIBS_STICKY);
    Click(button, kInside);
    CHECK(State() == kChecked);
    // BM_GETCHECK answers 0 even though the state word has BST_CHECKED.
    CHECK(Send(button, BM_GETCHECK) == 0);
    Drag(button, kInside, kOutside);
    CHECK(State() == kChecked);
    PressKey(VK_SPACE);
    CHECK(State() == 0);

    Send(button, QIBM_SETSTATE, BST_INDETERMINATE, QIBST_CHECKMASK);
    CHECK(State() == BST_INDETERMINATE);
    Click(button, kInside);
    CHECK(State() == 0);
    // Two clicks and one press of the space bar make three; the drag that ended outside adds none.
    CHECK(parent.Count(BN_CLICKED) == 3);
}

TEST_CASE_FIXTURE(ButtonFixture, "a hot-tracking button notices the mouse come and go")
{
    Make(QIBS_HOTTRACK);
    MoveMouse(button, kInside);
    MoveMouse(button, {5, 5});
    CHECK(Taken() == Codes{QIBN_HOTENTER});
    CHECK(State() == QIBST_HOT);
    MoveMouse(button, kOutside);
    // The button learns from a timer that the mouse has left, so messages must be pumped.
    CHECK(PumpUntil([&] { return State() == 0; }));
    CHECK(Taken() == Codes{QIBN_HOTLEAVE});
    // The timer's id is the window handle with its halves swapped: 0x00120034 gives 0x00340012.
    // KillTimer fails here because the button has already stopped the timer.
    CHECK(!KillTimer(button, MAKELONG(HIWORD(button), LOWORD(button))));
}

TEST_CASE_FIXTURE(ButtonFixture, "BM_SETSTATE FALSE after TRUE is one click, even if the parent repeats it")
{
    Make(0);
    // This FALSE arrives inside the notification; if it counted as a further click, parent and
    // button would call each other without end.
    parent.OnCommand(BN_CLICKED, [&] { Send(button, BM_SETSTATE, FALSE); });
    Send(button, BM_SETSTATE, TRUE);
    Send(button, BM_SETSTATE, TRUE);
    CHECK(State() == BST_PUSHED);
    Send(button, BM_SETSTATE, FALSE);
    CHECK(Taken() == Codes{BN_PUSHED, BN_UNPUSHED, BN_CLICKED});
}

TEST_CASE_FIXTURE(ButtonFixture, "the state word is set under its mask, without notifications")
{
    Make(0);
    constexpr UINT kFlags = BST_FOCUS | QIBST_HOT | QIBST_DISABLED;
    // BST_PUSHED lies outside the mask and is dropped: the next call returns the state before it,
    // which is exactly kFlags.
    CHECK(Send(button, QIBM_SETSTATE, kFlags | BST_PUSHED, kFlags) == 0);
    CHECK(!IsWindowEnabled(button));
    CHECK(Send(button, QIBM_SETSTATE, 0, kFlags) == kFlags);

    CHECK(Send(button, QIBM_TOGGLESTATE) == 0);
    CHECK(Send(button, QIBM_TOGGLESTATE) == BST_PUSHED);
    CHECK(Taken().empty());

    Make(QIBS_STICKY);
    Send(button, QIBM_TOGGLESTATE);
    CHECK(State() == 0);
    {
        const DebugOutput output;
        const ExpectAssertions expected{"0"};
        // The mask names BST_CHECKED without the rest of QIBST_CHECKMASK, which raises an
        // assertion. The call still takes effect, and the pushed bit brings the checked bit with
        // it.
        Send(button, QIBM_SETSTATE, BST_PUSHED, BST_CHECKED | BST_PUSHED);
        CHECK(output.Contains("incorrect check state mask flags: 0x0001!\n"));
    }
    CHECK(State() == kChecked);
    // Without the sticky style the check bits go, while BST_PUSHED stays.
    Send(button, QIBM_SETSTYLE, 0);
    CHECK(State() == BST_PUSHED);

    Send(button, QIBM_SETSTYLE, QIBS_STICKY);
    Send(button, QIBM_SETSTATE, BST_INDETERMINATE, kCheckBits);
    Send(button, QIBM_SETSTYLE, 0);
    CHECK(State() == 0);
}
