// The display controls, the layout manager and the context handler, each destroyed, and each parent, from inside every
// notification that an action makes reach the parent.
#include "controls.h"
#include "sweep.h"

#include <controls/custom/layout_manager/layout_manager.h>
#include <incpriv/chars.h>
#include <incpriv/gdi.h>
#include <lumret/context_handler.h>
#include <lumret/layout_manager.h>
#include <lumret/string_provider.h>
#include <tests/support/input.h>
#include <tests/support/modal.h>
#include <tests/support/pixels.h>

#include <algorithm>
#include <string_view>

namespace {

// Each row of a table sets out one case: a function that makes the control, the actions to perform
// on it and, where needed, a function that answers the parent's messages. The test at the end
// registers the window classes and passes every row to Sweep. Actions are written as a sequence,
// since later ones often rely on the focus, open box or texts that earlier ones left. Most rows
// that use callback texts share Supply, which fills the caller's buffer or points the request at a
// fixed string.
constexpr RECT kControlRect{20, 20, 220, 60};
// Taken from the parent's corner. The usual control covers x 20 to 220 and y 20 to 60, so this
// point is well clear of it.
constexpr POINT kAway{600, 440};
constexpr int kButtonId = 201;
constexpr int kLabelId = 202;
// The menus made here and the MenuUser that chooses from them must use the same id, or the choice
// would find no such command.
constexpr UINT kMenuCommand = 301;
// Must stay a view of a whole string literal: the tooltip answer passes data() on as a
// null-terminated string, which a view of part of a text would not be.
constexpr std::string_view kSupplied = "supplied";

// The rectangle holds edges, while CreateWindowExA takes a size: {20, 20, 220, 60} becomes a
// window 200 wide and 40 high at (20, 20). For a child window the menu argument carries the id,
// hence the cast.
HWND Child(HWND parent, LPCSTR className, DWORD style, LPCSTR text = "", const RECT& rect = kControlRect,
           int id = ParentWindow::kControlId)
{
    return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, GetRectWidth(rect),
                           GetRectHeight(rect), parent, As<HMENU>(id), GetModuleHandleA(nullptr), nullptr);
}

// A control made with the mouse out of its way, since the last row may have left the mouse anywhere.
std::function<HWND(HWND)> Make(LPCSTR className, DWORD style, LPCSTR text = "", std::function<void(HWND)> prepare = {})
{
    // Captures by copy, because the function runs after Make has returned. Only the pointers of
    // className and text are copied, so the strings must outlive the row; literals do.
    return [=](HWND parent) {
        MoveMouse(parent, kAway);
        const HWND control = Child(parent, className, style, text);
        // Set-up that must not count as an action goes into prepare. It is skipped if the window
        // could not be made, and the null handle goes back to the caller.
        if (control && prepare)
            prepare(control);
        return control;
    };
}

// In client coordinates, as the clicks need: a client area of 200 by 40 gives {100, 20}.
POINT Centre(HWND window) { return CentreOf(ClientRect(window)); }

void Repaint(HWND control)
{
    // TRUE has the background erased as well, so the erasing path runs along with the painting
    // one.
    InvalidateRect(control, nullptr, TRUE);
    // Sends WM_PAINT straight to the window instead of leaving it to the message loop, so whatever
    // the painting asks of the parent is asked before the action ends.
    UpdateWindow(control);
}

void Print(HWND control)
{
    const RECT client = ClientRect(control);
    // A canvas as large as the client area, so that nothing the control draws is cut off. The
    // drawing goes there and not to the screen, which exercises WM_PRINT apart from WM_PAINT.
    const Canvas canvas{client.right, client.bottom};
    Send(control, WM_PRINT, HDC{canvas}, PRF_CLIENT | PRF_ERASEBKGND);
}

void RightClick(HWND control) { Click(control, {2, 2}, MouseButton::Right); }

// Lets the hot tracking's poll see that the mouse has gone.
void LeaveAndWait(HWND control)
{
    // The point is given relative to the parent, because kAway is measured from there. The
    // condition pumped for below is false throughout, so it is the limit of 100 that ends the
    // wait, and its result means nothing.
    MoveMouse(GetParent(control), kAway);
    (void)PumpUntil([] { return false; }, 100);
}

// Reads a tooltip text as an application does: its length for a buffer's room, then the text.
template <UINT lengthMessage, UINT textMessage>
void ReadTip(HWND control)
{
    // The messages are template parameters because the image button and the hyperlink have
    // different ones for the same two reads. The supplied text has 8 characters, so 80 leaves
    // ample room.
    CHAR text[80];
    Send(control, lengthMessage, std::size(text));
    Send(control, textMessage, std::size(text), text);
}

// The tooltip asking the control for its text, as it does when it is about to show. The real one is not shown: Wine's
// tooltip corrupts its heap when it is destroyed inside its own TTN_NEEDTEXT, and it goes with the control or parent.
template <class Request, UINT code>
void AskTip(HWND control)
{
    // Only the header is filled in; the remaining members are zeroed, so the request starts with
    // no text. There is no tooltip window behind it, hence the null sender and the id 0, which
    // matches the wParam sent below.
    Request request{{nullptr, 0, code}};
    Send(control, WM_NOTIFY, 0, &request);
}

// Answers a text request in either character width. Without a usable buffer it returns the full
// length, 8; otherwise it copies what fits and returns that count. A size of 5 gets "suppl" and 5,
// a size of 80 gets the whole text and 8. No terminating null is written, so the count is what
// marks the end.
template <class Char>
LRESULT SupplyCaption(ZO_AW_TYPE(Char, CaptionNotify) & request)
{
    // Must come before the conversion to size_t below, which would turn a negative size into a
    // huge one.
    if (request.size <= 0 || !request.buffer)
        return kSupplied.size();
    const size_t copied = std::min<size_t>(request.size, kSupplied.size());
    // For WCHAR each char is widened as it is copied, which is right because the text is plain
    // ASCII.
    std::copy_n(kSupplied.data(), copied, request.buffer);
    return copied;
}

// The parent of every row: it supplies callback texts, draws what it is asked to draw, and keeps links from opening.
Answer Supply(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Claims the drawing as done without drawing anything; the rows are after the message, not the
    // picture.
    if (message == WM_DRAWITEM)
        return TRUE;
    if (message == WM_COMMAND && HIWORD(wParam) == QHLN_NAVIGATE)
        return TRUE;
    // From here on lParam points to a notification header. Any other message is left without an
    // answer from this function.
    if (message != WM_NOTIFY)
        return std::nullopt;

    // The request structures all begin with NMHDR, so the code can be read first and then decides
    // which structure lParam is cast to.
    switch (As<NMHDR*>(lParam)->code) {
    // The request keeps only a pointer, so the text must still exist after this returns. String
    // literals last as long as the program; the cast merely satisfies the member's type.
    case TTN_NEEDTEXTA: As<NMTTDISPINFOA*>(lParam)->lpszText = const_cast<LPSTR>(kSupplied.data()); return 0;
    case TTN_NEEDTEXTW: As<NMTTDISPINFOW*>(lParam)->lpszText = const_cast<LPWSTR>(L"supplied"); return 0;
    case QCCNM_GETCAPTIONA:
    case QHLNM_GETTEXT:
    case QHLNM_GETURL:
    case 0: return SupplyCaption<CHAR>(*As<CaptionNotifyA*>(lParam));
    // Kept apart from the cases above because this request's buffer holds WCHARs.
    case QCCNM_GETCAPTIONW: return SupplyCaption<WCHAR>(*As<CaptionNotifyW*>(lParam));
    default: return std::nullopt;
    }
}

// A menu for the button box to show in place of its box.
HMENU BoxMenu()
{
    // Made on the first call and owned by the static, so every later call returns the same handle.
    // Callers must not destroy it.
    static const OwnedMenu menu = [] {
        OwnedMenu made{CreatePopupMenu()};
        AppendMenuA(made, MF_STRING, kMenuCommand, "Command");
        return made;
    }();
    return menu;
}

// Asked for anew at each use, since the box comes and goes while the button box stays.
HWND BoxOf(HWND buttonBox) { return As<HWND>(Send(buttonBox, QBBM_GETBOXHWND)); }

// Where the status bar's tray item is, with no size grip: its icons follow a border of two pixels.
POINT TrayItem(HWND bar, int item)
{
    const RECT client = ClientRect(bar);
    const int count = Send(bar, QSBM_GETTRAYITEMCOUNT);
    const int icon = GetSystemMetrics(SM_CXSMICON);
    // The tray's width is its icons, two borders of 2 pixels and a gap of 1 between icons: 4 +
    // (count - 1) is count + 3. In a client 200 wide, two icons of 16 take 37, so the tray starts
    // at 200 - 2 - 37 = 161.
    const int left = client.right - 2 - (count + 3 + count * icon);
    // Steps over the border, then one icon and its gap for each earlier item, then half an icon.
    // Continuing the example, item 0 is hit at x = 171 and item 1 at 188.
    return {left + 2 + item * (icon + 1) + icon / 2, client.bottom / 2};
}

void Grow(HWND window, int dx, int dy)
{
    // The outer rectangle, because SetWindowPos sets the outer size. Negative amounts shrink the
    // window, and the zero position is ignored under SWP_NOMOVE.
    const RECT outer = WindowRect(window);
    SetWindowPos(window, nullptr, 0, 0, GetRectWidth(outer) + dx, GetRectHeight(outer) + dy, SWP_NOMOVE | SWP_NOZORDER);
}

// Builds the table afresh on each call. The members of a row go by position: name, maker, actions,
// then the parent's answers, which may be left out.
std::vector<SweepRow> Rows()
{
    const auto focus = [](HWND control) { SetFocus(control); };
    const auto click = [](HWND control) { Click(control, Centre(control)); };
    const auto doubleClick = [](HWND control) { DoubleClick(control, Centre(control)); };
    // Ignores the control, because a key goes to whichever window has the focus. Rows must
    // therefore put a click or focus before it.
    const auto space = [](HWND) { PressKey(VK_SPACE); };

    return {
        {"image button: clicks by the mouse and the space bar, a right click, a press cut short by the focus, the "
         "error focus",
         Make(WC_ZOIMAGEBUTTONA, QIBS_TEXT | QIBS_3DFRAME, "Caption"),
         {click, doubleClick, focus, space, RightClick,
          [](HWND control) {
              // The order is the point: the focus leaves between the press and the release, so the
              // release reaches a button that has lost the focus in mid-press.
              MouseDown(control, Centre(control));
              SetFocus(GetParent(control));
              MouseUp(control, Centre(control));
          },
          [](HWND control) {
              Send(control, QCCM_SETFOCUSSTYLE, QCCFS_ALWAYS);
              Send(control, QCCM_ERRORFOCUS);
          }}},
        {"image button: a sticky button pushed, popped and toggled by message, painted checked, and clicked",
         Make(WC_ZOIMAGEBUTTONA, QIBS_STICKY),
         {[](HWND control) { Send(control, BM_SETSTATE, TRUE); }, [](HWND control) { Send(control, BM_SETSTATE); },
          [](HWND control) { Send(control, QIBM_TOGGLESTATE); }, Repaint, click, click}},
        {"image button: the mouse passing over a hot-tracking button",
         Make(WC_ZOIMAGEBUTTONA, QIBS_HOTTRACK),
         {[](HWND control) { MoveMouse(control, Centre(control)); }, LeaveAndWait}},
        {"image button: drawn and erased by the parent",
         Make(WC_ZOIMAGEBUTTONA, QIBS_OWNERDRAW | QIBS_OWNERERASE),
         {Repaint, Print},
         Supply},
        {"image button: a callback caption that the button snaps its size to, and paints",
         Make(WC_ZOIMAGEBUTTONA, QIBS_TEXT | QIBS_SNAPSIZE),
         {[](HWND control) { Send(control, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA); }, Repaint, Print},
         Supply},
        {"image button: callback tooltip texts",
         Make(WC_ZOIMAGEBUTTONA, QIBS_TOOLTIP, "",
              [](HWND control) { Send(control, QIBM_SETTOOLTIPTEXT, 0, LPSTR_TEXTCALLBACKA); }),
         {ReadTip<QIBM_GETTOOLTIPTEXTLEN, QIBM_GETTOOLTIPTEXT>, AskTip<NMTTDISPINFOA, TTN_NEEDTEXTA>,
          AskTip<NMTTDISPINFOW, TTN_NEEDTEXTW>},
         Supply},
        // Only the wide procedure asks for its texts in wide characters.
        {"image button: a wide button's callback caption and tooltip texts, snapped to, painted and read",
         [](HWND parent) {
             // Make cannot serve here, as it creates its windows through CreateWindowExA.
             MoveMouse(parent, kAway);
             REQUIRE(InitialiseZoImageButtonW(GetModuleHandleA(nullptr)) > 0);
             const HWND control = CreateWindowExW(
                 0, WC_ZOIMAGEBUTTONW, L"", WS_CHILD | WS_VISIBLE | QIBS_TEXT | QIBS_SNAPSIZE | QIBS_TOOLTIP,
                 kControlRect.left, kControlRect.top, GetRectWidth(kControlRect), GetRectHeight(kControlRect), parent,
                 As<HMENU>(ParentWindow::kControlId), GetModuleHandleA(nullptr), nullptr);
             // LPSTR_TEXTCALLBACKW is a marker and not a string: it tells the control to ask its
             // parent whenever it needs the text. It is sent through SendMessageW to match the
             // wide class.
             if (control)
                 SendMessageW(control, QIBM_SETTOOLTIPTEXT, 0, As<LPARAM>(LPSTR_TEXTCALLBACKW));
             return control;
         },
         {[](HWND control) { SendMessageW(control, WM_SETTEXT, 0, As<LPARAM>(LPSTR_TEXTCALLBACKW)); }, Repaint, Print,
          [](HWND control) {
              // Sizes are counted in characters, so std::size, 80, is passed and not the 160
              // bytes.
              WCHAR text[80];
              SendMessageW(control, WM_GETTEXT, std::size(text), As<LPARAM>(text));
              SendMessageW(control, QIBM_GETTOOLTIPTEXTLEN, std::size(text), 0);
              SendMessageW(control, QIBM_GETTOOLTIPTEXT, std::size(text), As<LPARAM>(text));
          },
          AskTip<NMTTDISPINFOW, TTN_NEEDTEXTW>, AskTip<NMTTDISPINFOA, TTN_NEEDTEXTA>},
         Supply},
        {"image button: its data handed back as it is destroyed",
         Make(WC_ZOIMAGEBUTTONA, 0, "", [](HWND control) { Send(control, QIBM_SETDATA, 0, 7); }),
         {[](HWND control) { DestroyWindow(control); }}},

        {"button box: a click opens the box, Escape destroys it, and messages open, close and destroy it again",
         Make(WC_ZOBUTTONBOXA, QIBS_IMAGERIGHT, "",
              [](HWND control) { Send(control, QBBM_SETBOXCLASSNAMEA, 0, "Edit"); }),
         {click, [](HWND) { PressKey(VK_ESCAPE); }, [](HWND control) { Send(control, QBBM_OPENBOX); },
          [](HWND control) { Send(control, QBBM_CLOSEBOX); }, [](HWND control) { Send(control, QBBM_DESTROYBOX); },
          [](HWND control) { Send(control, QBBM_SETBOXSTATE, TRUE); },
          [](HWND control) { SetFocus(GetParent(control)); }}},
        {"button box: a sticky one opened by a click and closed by message",
         Make(WC_ZOBUTTONBOXA, QIBS_IMAGEBOTTOM | QIBS_STICKY, "",
              [](HWND control) { Send(control, QBBM_SETBOXCLASSNAMEA, 0, "ListBox"); }),
         {click, [](HWND control) { Send(control, QBBM_SETBOXSTATE, FALSE); }, click, click, doubleClick, focus,
          space}},
        // Opened before the recording, so that the first arrivals are the box's own messages relayed. The box is a list
        // box: Wine's Edit reads its freed state when it is destroyed inside its own notifications.
        {"button box: an open list box chosen from by the mouse, and given a text",
         Make(WC_ZOBUTTONBOXA, QIBS_IMAGERIGHT, "",
              [](HWND control) {
                  // The class must be named before the box is opened, and the box must be open
                  // before BoxOf can find a list to fill.
                  Send(control, QBBM_SETBOXCLASSNAMEA, 0, "ListBox");
                  Send(control, QBBM_OPENBOX);
                  for (const LPCSTR item : {"one", "two", "three"})
                      Send(BoxOf(control), LB_ADDSTRING, 0, item);
              }),
         {[](HWND control) {
              Click(BoxOf(control), {4, 4});
          },
          [](HWND control) {
              // With rows 16 pixels high, y = 20 falls in the second row, while the click before
              // it at y = 4 chose the first.
              DoubleClick(BoxOf(control), {4, 20});
          },
          [](HWND control) { SetWindowTextA(BoxOf(control), "text"); }},
         [](UINT message, WPARAM, LPARAM lParam) -> Answer {
             // A list box reports selections and double clicks to its parent only if it has
             // LBS_NOTIFY, so without it the mouse actions would yield no such notifications. The
             // style is changed in the request itself, before the box is made.
             if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == QBBNM_CREATINGBOX)
                 As<ButtonBoxNotify*>(lParam)->style |= LBS_NOTIFY;
             return std::nullopt;
         }},
        {"button box: a menu in place of the box",
         Make(WC_ZOBUTTONBOXA, QIBS_IMAGERIGHT),
         {[](HWND control) {
             // Must exist before the click, because a menu runs its own message loop and holds up
             // the code that opened it until it closes.
             const MenuUser user{kMenuCommand};
             Click(control, Centre(control));
             // Delivers whatever the choice left in the queue while the action is still going on.
             PumpMessages();
         }},
         [](UINT message, WPARAM, LPARAM lParam) -> Answer {
             // The answer itself carries the menu's handle. The row above answers the same
             // notification with nothing and gets its list box.
             if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == QBBNM_CREATINGBOX)
                 return As<LRESULT>(BoxMenu());
             return std::nullopt;
         }},

        // It tells its parent nothing; the system passes the right click on. The row is here for what comes later.
        {"hex view: keys, scrolling, a file, the clipboard and a right click",
         Make(WC_ZOHEXVIEWA, WS_VSCROLL | QHVS_BYTES | QHVS_SHOWTEXT, "",
              [](HWND control) {
                  // The bytes after the first three are zero. 512 of them are far more than a view
                  // 40 pixels high can show, so the paging and scrolling below have somewhere to
                  // go.
                  static const BYTE bytes[512] = {1, 2, 3};
                  HexViewData data{QHVDF_COPY, const_cast<BYTE*>(bytes), sizeof bytes};
                  Send(control, QHVM_SETDATA, 0, &data);
              }),
         {focus, [](HWND) { PressKey(VK_NEXT); }, [](HWND control) { Send(control, WM_VSCROLL, SB_LINEDOWN); },
          [](HWND control) {
              CHAR path[MAX_PATH];
              // The running program's own file is sure to exist, so the row needs no test file.
              GetModuleFileNameA(nullptr, path, MAX_PATH);
              Send(control, QHVM_LOADFILEA, 0, path);
          },
          [](HWND control) {
              // OLE's clipboard calls need it initialised on this thread. The clipboard is emptied
              // before OleUninitialize, so that no data object is left on it when OLE shuts down.
              OleInitialize(nullptr);
              Send(control, QHVM_COPYTOCLIPBOARD, QHVCCF_C2C_TEXT | QHVCCF_C2C_ALL);
              OleSetClipboard(nullptr);
              OleUninitialize();
          },
          Repaint, RightClick}},

        {"hyperlink: the mouse over it, clicks, a double click and the space bar, with a callback text and URL",
         Make(WC_ZOHYPERLINKA, SS_LEFT | WS_TABSTOP, "",
              [](HWND control) {
                  Send(control, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
                  Send(control, QHLM_SETURL, 0, LPSTR_TEXTCALLBACKA);
              }),
         {[](HWND control) {
              // The text is short and starts at the left, so {4, 4} lies on it, whereas the centre
              // of a control 200 wide could lie beyond its end.
              MoveMouse(control, {4, 4});
          },
          [](HWND control) {
              Click(control, {4, 4});
          },
          [](HWND control) {
              DoubleClick(control, {4, 4});
          },
          [](HWND control) {
              MouseDown(control, {4, 4});
              // Coordinates are relative to the control, so negative ones lie above and to the
              // left of it: a press begun on the link is let go outside.
              MouseUp(control, {-40, -10});
          },
          LeaveAndWait, focus, space, Repaint, Print,
          [](HWND control) {
              // Both the text and the URL are callbacks, so each length and each read has to be
              // obtained from the parent; nothing here can be answered from a stored string.
              CHAR text[40];
              Send(control, WM_GETTEXTLENGTH);
              Send(control, WM_GETTEXT, std::size(text), text);
              Send(control, QHLM_GETURLLENGTH);
              Send(control, QHLM_GETURL, std::size(text), text);
          },
          RightClick, LeaveAndWait},
         Supply},
        {"hyperlink: disabled and enabled, drawn by the parent, and callback tooltip texts",
         Make(WC_ZOHYPERLINKA, SS_OWNERDRAW, "",
              [](HWND control) { Send(control, QHLM_SETTIPTEXT, 0, LPSTR_TEXTCALLBACKA); }),
         {[](HWND control) { EnableWindow(control, FALSE); }, [](HWND control) { EnableWindow(control, TRUE); },
          Repaint, Print, ReadTip<QHLM_GETTIPTEXTLENGTH, QHLM_GETTIPTEXT>, AskTip<NMTTDISPINFOA, TTN_NEEDTEXTA>,
          AskTip<NMTTDISPINFOW, TTN_NEEDTEXTW>},
         Supply},

        {"progress bar: a callback text over colours that the parent gives, painted, printed and read",
         Make(WC_ZOPROGRESSA, QPCS_CALLBACKTEXT | QPCS_CONTRASTTEXT, "",
              [](HWND control) {
                  // CLR_INVALID stands for no colour of the bar's own, here for the bar and below
                  // for its text, which leaves the colours to the parent.
                  Send(control, QPCM_SETCOLOURS, CLR_INVALID, CLR_INVALID);
                  Send(control, QCCM_SETTEXTCLR, 0, CLR_INVALID);
              }),
         {Repaint, Print,
          [](HWND control) {
              CHAR text[40];
              Send(control, WM_GETTEXTLENGTH);
              Send(control, WM_GETTEXT, std::size(text), text);
          },
          RightClick},
         Supply},

        {"status bar: clicks on the tray's items, and a right click beside them",
         Make(WC_ZOSTATUSBARA, QSBS_TRAY, "",
              [](HWND control) {
                  QSBTrayItem item{QSBTIF_ICON, 0, 0, LoadIconA(nullptr, IDI_APPLICATION)};
                  // The same description is inserted twice, which gives the tray the items 0 and 1
                  // that the clicks aim at. The icon is a shared system one and needs no
                  // destroying.
                  Send(control, QSBM_INSERTTRAYITEM, -1, &item);
                  Send(control, QSBM_INSERTTRAYITEM, -1, &item);
              }),
         {[](HWND control) { Click(control, TrayItem(control, 0)); },
          [](HWND control) { Click(control, TrayItem(control, 1), MouseButton::Right); },
          [](HWND control) { DoubleClick(control, TrayItem(control, 0)); }, RightClick}},
        {"status bar: callback texts, painted and read",
         Make(WC_ZOSTATUSBARA, QSBS_PROGRESS, "",
              [](HWND control) {
                  Send(control, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
                  Send(control, QSBM_SETAREATEXT, 0, LPSTR_TEXTCALLBACKA);
              }),
         {Repaint, Print,
          [](HWND control) {
              CHAR text[40];
              Send(control, WM_GETTEXTLENGTH);
              Send(control, WM_GETTEXT, std::size(text), text);
              Send(control, QSBM_GETAREATEXTLENGTH);
              Send(control, QSBM_GETAREATEXT, 0, text);
          }},
         Supply},

        // The bar follows its parent from inside the parent's own procedure, and paints at once.
        {"status bar: a bar with callback texts that follows its parent resized, at the bottom and the top",
         Make(WC_ZOSTATUSBARA, QSBS_SIZEGRIP, "",
              [](HWND control) {
                  // Set before any resizing, so that the repaints the resizing brings about have
                  // to ask the parent for both texts.
                  Send(control, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
                  Send(control, QSBM_SETAREATEXT, 0, LPSTR_TEXTCALLBACKA);
              }),
         {[](HWND control) { Grow(GetParent(control), 40, 30); }, [](HWND) { PumpMessages(); },
          [](HWND control) { SetWindowLongA(control, GWL_STYLE, GetWindowLongA(control, GWL_STYLE) | QSBS_PLACETOP); },
          [](HWND control) { Grow(GetParent(control), -20, -10); }, [](HWND) { PumpMessages(); }},
         Supply},

        // The parent's messages pass through the layout manager, which moves the siblings and has them paint.
        {"layout manager: the parent resized, and a sibling's click",
         [](HWND parent) {
             MoveMouse(parent, kAway);
             Child(parent, "Button", BS_PUSHBUTTON, "Push", {20, 200, 120, 230}, kButtonId);
             Child(parent, "Static", SS_LEFT, "Label", {20, 20, 200, 40}, kLabelId);
             // Has no size and is not visible: it works through its parent's messages. The
             // siblings are made before it, and the actions find them again by id through the
             // parent.
             const HWND layout =
                 CreateWindowA(WC_ZOLAYOUTMANAGERA, "", WS_CHILD, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
             // Done in the maker, so the first resize recorded as an action meets a layout that
             // has already been through one.
             Grow(parent, 10, 10);
             return layout;
         },
         {[](HWND control) { Grow(GetParent(control), 60, 40); },
          [](HWND control) { Send(GetDlgItem(GetParent(control), kButtonId), BM_CLICK); }}},

        // The parent stands in for the control that owns the handler, and takes the relayed command as its own.
        {"context handler: a command chosen from the menu that it owns",
         [](HWND parent) {
             return CreateWindowA(WC_QCONTEXTHANDLERA, "", WS_CHILD, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
         },
         {[](HWND control) {
             const OwnedMenu menu{CreatePopupMenu()};
             AppendMenuA(menu, MF_STRING, kMenuCommand, "Command");
             const MenuUser user{kMenuCommand};
             // TrackPopupMenu takes screen coordinates, hence the window rectangle and not the
             // client one.
             const POINT at = CentreOf(WindowRect(GetParent(control)));
             // Without TPM_RETURNCMD the chosen command is posted to the owner as WM_COMMAND, so
             // it arrives only when the queue is pumped below.
             TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, control, nullptr);
             PumpMessages();
         }},
         [](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
             // The wrapping message names the relayed one in wParam and carries it whole in
             // lParam. Only commands are taken up; other relayed messages get no answer here.
             if (message != QCCM_P_SENDMESSAGE || wParam != WM_COMMAND)
                 return std::nullopt;
             const MSG& relayed = *As<MSG*>(lParam);
             // Sent on as a real WM_COMMAND, so the parent receives the command a second time in
             // its ordinary form, and that result becomes the answer to the relay.
             return SendMessageA(GetParent(relayed.hwnd), WM_COMMAND, relayed.wParam, relayed.lParam);
         }},
    };
}

} // namespace

// Classes are registered before any row runs, since a window cannot be made of an unknown class,
// and a failed REQUIRE ends the test there. The wide image button is registered by its own row.
TEST_CASE("a parent may destroy a display control, or itself, from inside any notification")
{
    RegisterControls();
    REQUIRE(RegisterZoLayoutManager(GetModuleHandleA(nullptr)) > 0);
    REQUIRE(InitialiseQContextHandlerA(GetModuleHandleA(nullptr)) > 0);
    for (const SweepRow& row : Rows())
        Sweep(row);
}
