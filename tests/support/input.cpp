/*
 * Plays key and mouse input through the system's input queue. The Queue functions only inject
 * events, and the public functions combine them and then pump messages until the thread has
 * handled them. Mouse events are stamped from mouseTime, which moves only when a gesture begins,
 * so all events of one gesture share a time.
 */
#include "input.h"

#include <algorithm>

namespace {

constexpr struct {
    DWORD down, up;
} kButtonEvents[] = {{MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
                     {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
                     {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP}};

// Mouse events carry a time of our own, so that the machine's speed does not decide what is a double click.
DWORD mouseTime;

// Moves on by twice the double-click time, even if the clock has hardly advanced. With 500 ms, a
// last time of 10000 and a clock at 10200, the new gesture is at 11200.
void BeginGesture() { mouseTime = std::max(mouseTime, GetTickCount()) + 2 * GetDoubleClickTime(); }

void QueueMouse(DWORD event)
{
    INPUT input{.type = INPUT_MOUSE, .mi = {0, 0, 0, event, mouseTime, 0}};
    CHECK(SendInput(1, &input, sizeof input) == 1);
}

void QueueDown(MouseButton button) { QueueMouse(kButtonEvents[As<int>(button)].down); }
void QueueUp(MouseButton button) { QueueMouse(kButtonEvents[As<int>(button)].up); }

void QueueMove(HWND window, POINT point)
{
    ClientToScreen(window, &point);
    SetCursorPos(point.x, point.y);
    // A move by zero, which brings a mouse message with our own time at the new position.
    QueueMouse(MOUSEEVENTF_MOVE);
}

void QueueKey(BYTE key, DWORD flags)
{
    // The range holds Page Up, Page Down, End, Home and the arrows. Without the flag these keys
    // would count as those of the numeric keypad.
    const bool extended = (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
    keybd_event(key, MapVirtualKeyA(key, MAPVK_VK_TO_VSC), flags | (extended ? KEYEVENTF_EXTENDEDKEY : 0), 0);
}

} // namespace

void PressKey(BYTE key)
{
    QueueKey(key, 0);
    QueueKey(key, KEYEVENTF_KEYUP);
    PumpMessages();
}

void PressKey(BYTE modifier, BYTE key)
{
    const HeldKey held{modifier};
    PressKey(key);
}

void TypeText(std::string_view text)
{
    constexpr BYTE kNeedsShift = 1;

    for (const char character : text) {
        const SHORT key = VkKeyScanA(character);
        // The low byte is the virtual key and the high byte the shift state: on a US layout "A"
        // gives key 0x41 with state 1.
        if (HIBYTE(key) & kNeedsShift)
            PressKey(VK_SHIFT, LOBYTE(key));
        else
            PressKey(LOBYTE(key));
    }
}

HeldKey::HeldKey(BYTE key) : key{key}
{
    QueueKey(key, 0);
    PumpMessages();
}

HeldKey::~HeldKey()
{
    QueueKey(key, KEYEVENTF_KEYUP);
    PumpMessages();
}

void MoveMouse(HWND window, POINT point)
{
    QueueMove(window, point);
    PumpMessages();
}

void MouseDown(HWND window, POINT point, MouseButton button)
{
    BeginGesture();
    MoveMouse(window, point);
    QueueDown(button);
    PumpMessages();
}

void MouseUp(HWND window, POINT point, MouseButton button)
{
    // Begins no gesture, so the release keeps the time of the press before it.
    MoveMouse(window, point);
    QueueUp(button);
    PumpMessages();
}

void Click(HWND window, POINT point, MouseButton button)
{
    BeginGesture();
    MoveMouse(window, point);
    QueueDown(button);
    // Queued before any pumping, since a window that follows the mouse in its own loop would
    // otherwise wait for the release.
    QueueUp(button);
    PumpMessages();
}

void DoubleClick(HWND window, POINT point, MouseButton button)
{
    Click(window, point, button);
    // No new gesture begins here, so the second press has the same time as the first and makes a
    // double click.
    QueueDown(button);
    QueueUp(button);
    PumpMessages();
}

void Drag(HWND window, POINT from, POINT to, MouseButton button)
{
    BeginGesture();
    MoveMouse(window, from);
    QueueDown(button);
    QueueMove(window, to);
    QueueUp(button);
    PumpMessages();
}
