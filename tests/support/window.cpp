/*
 * Creates parent windows for tests, watches their messages and pumps the queue. A spy replaces the
 * window's procedure and finds itself again through a window property, so each window has room for
 * one. ParentWindow attaches such a spy to its own window: each message is counted, recorded if it
 * is a notification, offered to onMessage, then to the answer registered for its code, and last to
 * the original procedure. Posted messages and timers arrive only while something pumps.
 */
#include "window.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr char kSpyProperty[] = "TestMessageSpy";
// At 0xBF00 this is near the top of the range for applications, which ends at 0xBFFF, away from
// the low numbers that are commonly used.
constexpr UINT kPostQuit = WM_APP + 0x3F00;

WNDPROC ReplaceProcedure(HWND window, WNDPROC procedure)
{
    // The function must match the window's character set, since setting a procedure with the other
    // one would change how the window receives text.
    const auto set = IsWindowUnicode(window) ? SetWindowLongW : SetWindowLongA;
    return As<WNDPROC>(set(window, GWL_WNDPROC, As<LONG>(procedure)));
}

HWND CreateEmptyDialog(const ParentOptions& options)
{
    // A dialog template must be aligned to a DWORD, and three words follow its header: zeros mean
    // no menu, the standard dialog class and no title. WS_VISIBLE is held back until the window
    // has been placed.
    const struct alignas(DWORD) {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } empty{{.style = options.style & ~WS_VISIBLE, .dwExtendedStyle = 0, .cdit = 0, .x = 0, .y = 0, .cx = 0, .cy = 0},
            0,
            0,
            0};
    // FALSE leaves every message to the dialog manager.
    const DLGPROC ignore = [](HWND, UINT, WPARAM, LPARAM) WINAPI -> INT_PTR { return FALSE; };
    const auto create = options.unicode ? CreateDialogIndirectParamW : CreateDialogIndirectParamA;
    return create(GetModuleHandleA(nullptr), &empty.header, options.owner, ignore, 0);
}

HWND CreatePlainWindow(const ParentOptions& options)
{
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    // A class brush may be a system colour's index plus one.
    const HBRUSH face = As<HBRUSH>(COLOR_BTNFACE + 1);
    const WNDCLASSA ansi{0, DefWindowProcA, 0, 0, module, nullptr, arrow, face, nullptr, "TestParent"};
    const WNDCLASSW wide{0, DefWindowProcW, 0, 0, module, nullptr, arrow, face, nullptr, L"TestParentW"};
    // Being static, this registers the classes once, however many windows are made.
    [[maybe_unused]] static const bool registered = RegisterClassA(&ansi) && RegisterClassW(&wide);

    // The default procedure serves both character sets, so the creating call decides.
    const DWORD style = options.style & ~WS_VISIBLE;
    if (options.unicode)
        return CreateWindowW(wide.lpszClassName, L"", style, 0, 0, 0, 0, options.owner, nullptr, module, nullptr);
    return CreateWindowA(ansi.lpszClassName, "", style, 0, 0, 0, 0, options.owner, nullptr, module, nullptr);
}

template <class... Values>
doctest::String Format(LPCSTR format, Values... values)
{
    // wsprintfA is not told the buffer's size, so each format must stay below 128 characters. A
    // rectangle needs at most 52.
    char text[128];
    wsprintfA(text, format, values...);
    return text;
}

} // namespace

std::string TextOf(HWND window)
{
    std::string text(GetWindowTextLengthA(window), 0);
    // The reported length can exceed the real one, so the text is cut to what was copied. The
    // extra character is for the terminator, which lands on the string's own.
    text.resize(GetWindowTextA(window, text.data(), text.size() + 1));
    return text;
}

std::wstring WideTextOf(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window), 0);
    text.resize(GetWindowTextW(window, text.data(), text.size() + 1));
    return text;
}

std::string ListViewText(HWND view, int item, int column)
{
    // Starts empty, so a control that writes nothing yields an empty string.
    char text[1024] = "";
    LVITEMA request{.iSubItem = column, .pszText = text, .cchTextMax = sizeof text};
    Send(view, LVM_GETITEMTEXTA, item, &request);
    return text;
}

void PumpMessages()
{
    // On a slow machine a quick timer is due again as soon as it has been handled.
    constexpr int kMostTimers = 20;

    MSG message;
    // Only timers count towards the limit; other messages are handled until none is left. After
    // the twentieth timer it returns even if more are waiting.
    for (int timers = 0; timers < kMostTimers && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        timers += message.message == WM_TIMER;
    }
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeout)
{
    constexpr DWORD kPollInterval = 10;

    // The unsigned difference survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. A
    // timeout of 0 returns false without testing the condition.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < timeout;) {
        PumpMessages();
        if (condition())
            return true;
        // Wakes for new input, or after 10 ms in case the condition depends on something that
        // sends no message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollInterval, QS_ALLINPUT);
    }
    return false;
}

MessageSpy::MessageSpy(HWND window, MessageHandler handler) : window{window}, handler{std::move(handler)}
{
    REQUIRE_MESSAGE(!GetPropA(window, kSpyProperty), "a window can have only one spy");
    // The property must be there before the procedure is replaced, because Procedure looks it up
    // on its first message. It holds this object's address, so the spy must stay where it is.
    REQUIRE(SetPropA(window, kSpyProperty, this));
    original = ReplaceProcedure(window, Procedure);
}

MessageSpy::~MessageSpy()
{
    // A destroyed window has no property left, and then there is nothing to restore.
    if (RemovePropA(window, kSpyProperty))
        ReplaceProcedure(window, original);
}

LRESULT CALLBACK MessageSpy::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageSpy& spy = *static_cast<MessageSpy*>(GetPropA(window, kSpyProperty));
    const auto call = IsWindowUnicode(window) ? CallWindowProcW : CallWindowProcA;
    ++spy.counts[message];
    // The count comes first, so it includes messages that the handler answers and the window never
    // sees.
    const Answer answer = spy.handler ? spy.handler(message, wParam, lParam) : std::nullopt;
    return answer ? *answer : call(spy.original, window, message, wParam, lParam);
}

QuitWhenDispatched::QuitWhenDispatched(HWND window, int exitCode)
    : spy{window, [exitCode](UINT message, WPARAM, LPARAM) -> Answer {
              if (message != kPostQuit)
                  return std::nullopt;
              PostQuitMessage(exitCode);
              return 0;
          }}
{
    // Posted, not sent, so WM_QUIT appears only once some message loop dispatches this.
    PostMessageA(window, kPostQuit, 0, 0);
}

// The spy is attached to a finished window, so messages sent during creation are not recorded.
ParentWindow::ParentWindow(const ParentOptions& options)
    : window{options.dialog ? CreateEmptyDialog(options) : CreatePlainWindow(options)},
      spy{window, std::bind_front(&ParentWindow::Handle, this)}
{
    const RECT& rect = options.rect;
    // The window gets its place while hidden, and the pump then handles the painting and
    // activation that showing it causes.
    MoveWindow(window, rect.left, rect.top, GetRectWidth(rect), GetRectHeight(rect), FALSE);
    if (options.style & WS_VISIBLE) {
        ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
        PumpMessages();
    }
}

HWND ParentWindow::Add(LPCSTR className, DWORD style, LPCSTR text, const RECT& rect, int id, DWORD exStyle) const
{
    return CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           GetRectWidth(rect), GetRectHeight(rect), window, As<HMENU>(id), GetModuleHandleA(nullptr),
                           nullptr);
}

HWND ParentWindow::Add(LPCWSTR className, DWORD style, LPCWSTR text, const RECT& rect, int id, DWORD exStyle) const
{
    return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                           GetRectWidth(rect), GetRectHeight(rect), window, As<HMENU>(id), GetModuleHandleA(nullptr),
                           nullptr);
}

int ParentWindow::Count(UINT code) const { return std::ranges::count(notifications, code, &Notification::code); }

void ParentWindow::OnCommand(UINT code, std::function<void()> action)
{
    // A second action for the same code replaces the first.
    answers[{WM_COMMAND, code}] = [action](LPARAM) {
        action();
        return 0;
    };
}

Answer ParentWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    Notification notification{};
    // The code is in the high word and the identifier in the low one: 0x00010064 is code 1 from
    // control 100.
    if (message == WM_COMMAND)
        notification = {message, HIWORD(wParam), LOWORD(wParam), As<HWND>(lParam)};
    else if (const auto* header = As<NMHDR*>(lParam); message == WM_NOTIFY)
        notification = {message, header->code, As<int>(header->idFrom), header->hwndFrom};
    // A message of 0 marks anything that is not a notification. The header is read for WM_NOTIFY
    // alone, as lParam need not be a pointer otherwise.
    if (notification.message)
        notifications.push_back(notification);

    if (const Answer answer = onMessage ? onMessage(message, wParam, lParam) : std::nullopt)
        return answer;
    // Other messages look up code 0 under their own number, which finds nothing, as answers are
    // registered only for WM_COMMAND and WM_NOTIFY.
    const auto found = answers.find({message, notification.code});
    return found == answers.end() ? Answer{} : found->second(lParam);
}

Codes ParentWindow::CodesOf(UINT message) const
{
    Codes codes;
    for (const Notification& notification : notifications) {
        if (notification.message == message)
            codes.push_back(notification.code);
    }
    return codes;
}

doctest::String toString(const POINT& point) { return Format("(%d, %d)", point.x, point.y); }
doctest::String toString(const SIZE& size) { return Format("%d x %d", size.cx, size.cy); }
doctest::String toString(const RECT& rect)
{
    return Format("(%d, %d, %d, %d)", rect.left, rect.top, rect.right, rect.bottom);
}

doctest::String toString(const Notification& notification)
{
    // Signed output keeps common control codes readable: LVN_ITEMCHANGING prints as -100, not
    // 4294967196.
    return Format("%s %d from %d (%p)", notification.message == WM_NOTIFY ? "WM_NOTIFY" : "WM_COMMAND",
                  notification.code, notification.id, notification.from);
}
