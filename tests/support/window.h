// Windows for tests: a parent that records what its controls tell it, and the message pump.
#pragma once

#include "debug_output.h"

#include <incpriv/window.h>

#include <functional>
#include <map>
#include <optional>

// SendMessage without the casts: Send(box, LB_ADDSTRING, 0, "text").
template <class W = int, class L = int>
LRESULT Send(HWND window, UINT message, W wParam = 0, L lParam = 0)
{
    return SendMessageA(window, message, As<WPARAM>(wParam), As<LPARAM>(lParam));
}

std::string TextOf(HWND window);
std::wstring WideTextOf(HWND window);

// The text of a list view's cell, as LVM_GETITEMTEXTA gives it.
std::string ListViewText(HWND view, int item, int column);

// Dispatches the thread's messages until there are none. WM_QUIT is dropped.
void PumpMessages();

// Dispatches messages until the condition holds; false when it never does.
[[nodiscard]] bool PumpUntil(const std::function<bool()>& condition, DWORD timeout = 30'000);

// What a handler makes of a message: its result, or nothing to let the window deal with it.
using Answer = std::optional<LRESULT>;
using MessageHandler = std::function<Answer(UINT message, WPARAM wParam, LPARAM lParam)>;

// Sees every message of a window first, for as long as it lives. The window may be destroyed before it.
class MessageSpy {
public:
    explicit MessageSpy(HWND window, MessageHandler handler = {});
    MessageSpy(const MessageSpy&) = delete;
    ~MessageSpy();

    // How often the message has arrived.
    int Count(UINT message) const { return counts.contains(message) ? counts.at(message) : 0; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    MessageHandler handler;
    std::map<UINT, int> counts;
    WNDPROC original;
};

// Posts the window a message whose handler posts WM_QUIT with the exit code: the way an application ends while a
// control pumps messages. It is the window's spy meanwhile.
class QuitWhenDispatched {
public:
    QuitWhenDispatched(HWND window, int exitCode);

private:
    MessageSpy spy;
};

// A WM_COMMAND or a WM_NOTIFY.
struct Notification {
    UINT message;
    UINT code;
    int id;
    HWND from;

    bool operator==(const Notification&) const = default;
};

using Codes = std::vector<UINT>;

struct ParentOptions {
    DWORD style = WS_POPUP | WS_VISIBLE;
    RECT rect = {40, 40, 680, 520};
    HWND owner = nullptr;
    bool unicode = false;
    bool dialog = false; // a modeless dialog, with the dialog manager's handling of the focus and the default button
};

// A top-level window, active when it is visible, that records the notifications it gets.
class ParentWindow {
public:
    static constexpr int kControlId = 100;

    explicit ParentWindow(const ParentOptions& options = {});
    ~ParentWindow() { window.Reset(); }

    operator HWND() const { return window; }

    // A visible child, which the parent owns. A wide class name creates it with the wide function.
    HWND Add(LPCSTR className, DWORD style = 0, LPCSTR text = "", const RECT& rect = {10, 10, 310, 210},
             int id = kControlId, DWORD exStyle = 0) const;
    HWND Add(LPCWSTR className, DWORD style = 0, LPCWSTR text = L"", const RECT& rect = {10, 10, 310, 210},
             int id = kControlId, DWORD exStyle = 0) const;

    // The codes recorded for WM_COMMAND and for WM_NOTIFY, in order, and how often one came by either.
    Codes Commands() const { return CodesOf(WM_COMMAND); }
    Codes Notifies() const { return CodesOf(WM_NOTIFY); }
    int Count(UINT code) const;
    void Clear() { notifications.clear(); }

    // Answer one code from now on: parent.OnNotify<NMLISTVIEW>(LVN_ITEMCHANGING, [](NMLISTVIEW&) { return TRUE; }).
    template <class Block = NMHDR, class Function>
    void OnNotify(UINT code, Function answer)
    {
        answers[{WM_NOTIFY, code}] = [answer](LPARAM block) mutable { return As<LRESULT>(answer(*As<Block*>(block))); };
    }
    void OnCommand(UINT code, std::function<void()> action);

    std::vector<Notification> notifications;

    // Gets every message, after it has been recorded and before the answers above.
    MessageHandler onMessage;

private:
    Answer Handle(UINT message, WPARAM wParam, LPARAM lParam);
    Codes CodesOf(UINT message) const;

    std::map<std::pair<UINT, UINT>, std::function<LRESULT(LPARAM)>> answers;
    OwnedWindow window;
    MessageSpy spy;
};

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; }
inline bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

doctest::String toString(const POINT& point);
doctest::String toString(const SIZE& size);
doctest::String toString(const RECT& rect);
doctest::String toString(const Notification& notification);

constexpr POINT CentreOf(const RECT& rect) { return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}; }

// Where a child is, in its parent's client coordinates.
inline RECT PlaceOf(HWND child) { return MapRect(nullptr, GetParent(child), WindowRect(child)); }
