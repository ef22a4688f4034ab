// The display controls, the edit bar and the layout manager, changed by their parent from inside each notification that
// is about something the parent can change: what they show must then be what they hold, and what they hold must be
// what the parent left.
#include "lists.h"
#include "sweep.h"

#include <controls/custom/layout_manager/layout_manager.h>
#include <lumret/edit_bar_binding.h>
#include <lumret/layout_manager.h>
#include <lumret/string_provider.h>
#include <tests/support/pixels.h>

#include <memory>
#include <string_view>

namespace {

constexpr RECT kControlRect{20, 20, 220, 60};
constexpr std::string_view kSupplied = "supplied";
constexpr UINT kSiblingMoved = 0x7F01; // the code by which a sibling tells the parent that it has been moved
constexpr int kFirstSibling = 300;
constexpr int kSiblings = 4;

std::function<HWND(HWND)> Make(LPCSTR className, DWORD style, std::function<void(HWND)> prepare = {})
{
    return [=](HWND parent) {
        const HWND control = MakeControl(parent, className, style, kControlRect);
        if (control && prepare)
            prepare(control);
        return control;
    };
}

void Repaint(HWND control)
{
    InvalidateRect(control, nullptr, TRUE);
    UpdateWindow(control);
}

// The parent supplies every callback text.
Answer Supply(UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return std::nullopt;
    const UINT code = As<NMHDR*>(lParam)->code;
    if (code != QCCNM_GETCAPTIONA && code != QHLNM_GETTEXT && code != QHLNM_GETURL)
        return std::nullopt;
    auto& request = *As<CaptionNotifyA*>(lParam);
    if (request.size <= 0 || !request.buffer)
        return kSupplied.size();
    const size_t copied = std::min<size_t>(request.size, kSupplied.size());
    std::copy_n(kSupplied.data(), copied, request.buffer);
    return copied;
}

// What a window shows once its pending paints are done must be what it prints of its final state.
void CheckShownAsPrinted(HWND control)
{
    const Picture shown = CaptureClient(control);
    const RECT client = ClientRect(control);
    const Canvas canvas{client.right, client.bottom};
    Send(control, WM_PRINT, HDC{canvas}, PRF_CLIENT | PRF_ERASEBKGND);
    const Picture printed = canvas.Capture();
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            differing += shown.At(x, y) != printed.At(x, y);
    CHECK_MESSAGE(differing == 0, "the window on screen differs from a print of its final state in ", differing,
                  " pixels");
}

Change Sends(const char* name, UINT message, WPARAM wParam, LPARAM lParam = 0)
{
    return {name, [=](HWND control, UINT, WPARAM, LPARAM) { Send(control, message, wParam, lParam); }};
}

Change AddsStyle(const char* name, DWORD style)
{
    return {name, [=](HWND control, UINT, WPARAM, LPARAM) {
                SetWindowLongA(control, GWL_STYLE, GetWindowLongA(control, GWL_STYLE) | style);
            }};
}

// A font of the parent's, which lives as long as the program.
HFONT Font(int height)
{
    static std::map<int, HFONT> fonts;
    HFONT& font = fonts[height];
    if (!font)
        font = CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Tahoma");
    return font;
}

std::string BoxClassName(HWND control)
{
    CHAR name[64] = "";
    Send(control, QBBM_GETBOXCLASSNAMEA, -static_cast<int>(std::size(name)), name);
    return name;
}

// The class that the parent named last, and whether it did so while the box was being made.
struct BoxClass {
    std::string name;
    bool forTheBoxMade;
};
BoxClass boxClass;

// The button box holds the class name that the parent gave last, and a box made after the parent named it is of it.
void CheckBoxClass(HWND control)
{
    CHECK_MESSAGE(lstrcmpiA(BoxClassName(control).c_str(), boxClass.name.c_str()) == 0, "the button box holds ",
                  BoxClassName(control), " where the parent named ", boxClass.name);
    const HWND box = As<HWND>(Send(control, QBBM_GETBOXHWND));
    CHAR made[64] = "";
    GetClassNameA(box, made, std::size(made));
    if (box && boxClass.forTheBoxMade)
        CHECK_MESSAGE(lstrcmpiA(made, boxClass.name.c_str()) == 0, "the box is a ", made, " while the parent named ",
                      boxClass.name, " for it");
}

constexpr DWORD kBarButtons = QEBS_ADD | QEBS_EDIT | QEBS_DEL | QEBS_MOVE;
constexpr RECT kBarRect{10, 10, 410, 40};
constexpr int kBarId = 200;

// The lists that an edit bar may be bound to, for the run that is going on, each with its second row selected.
HWND lists[2];

// Whether the bar is binding to the first list, and the list that the parent destroyed once the bind had ended, whose
// handle the bar keeps: it is not told.
bool binding = false;
HWND goneAfterBind = nullptr;

void Lists(HWND parent)
{
    goneAfterBind = nullptr;
    for (HWND& list : lists) {
        list = MakeControl(parent, WC_ZOLISTBOXA, kListStyle, {10, 60, 410, 250}, 0);
        for (const LPCSTR text : {"one", "two", "three"})
            Send(list, LB_ADDSTRING, 0, text);
        Send(list, LB_SETCURSEL, 1);
    }
}

void CheckAssociate(HWND bar)
{
    const HWND bound = As<HWND>(Send(bar, QEBM_GETASSOCIATE));
    if (goneAfterBind)
        CHECK_MESSAGE(bound == goneAfterBind, "the bar has let go of a list destroyed after the bind");
    else
        CHECK_MESSAGE((!bound || bound == bar || IsWindow(bound)), "the bar is bound to a window that has gone");
}

// The siblings of a layout manager, each of which tells the parent when it has been moved, and where the layout
// puts them when nothing changes.
std::vector<std::unique_ptr<MessageSpy>> siblingSpies;
std::map<int, RECT> duePlaces;

HWND LaidOut(HWND parent)
{
    MoveMouse(parent, {600, 440});
    siblingSpies.clear();
    for (int i = 0; i < kSiblings; ++i) {
        const HWND sibling = CreateWindowExA(0, "Static", "Label", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 10 + 60 * i,
                                             100, 50, parent, As<HMENU>(kFirstSibling + i), nullptr, nullptr);
        siblingSpies.push_back(std::make_unique<MessageSpy>(sibling, [sibling](UINT message, WPARAM, LPARAM) -> Answer {
            if (message == WM_WINDOWPOSCHANGED) {
                NMHDR moved{sibling, As<UINT_PTR>(GetDlgCtrlID(sibling)), kSiblingMoved};
                Send(GetParent(sibling), WM_NOTIFY, moved.idFrom, &moved);
            }
            return std::nullopt;
        }));
    }
    return CreateWindowA(WC_ZOLAYOUTMANAGERA, "", WS_CHILD, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
}

// The sibling that a notification is about: the one moved, or the one whose colours are asked for.
HWND SiblingInHand(UINT message, LPARAM lParam)
{
    if (message == WM_NOTIFY)
        return As<NMHDR*>(lParam)->hwndFrom;
    const bool aboutWindow = message == WM_COMMAND || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
    return aboutWindow ? As<HWND>(lParam) : nullptr;
}

void Grow(HWND window, int dx, int dy)
{
    const RECT outer = WindowRect(window);
    SetWindowPos(window, nullptr, 0, 0, GetRectWidth(outer) + dx, GetRectHeight(outer) + dy, SWP_NOMOVE | SWP_NOZORDER);
}

// Every sibling that is left stands where the layout puts it when the parent changes nothing.
void CheckPlaces(HWND layout)
{
    for (int id = kFirstSibling; id < kFirstSibling + kSiblings; ++id) {
        const HWND sibling = GetDlgItem(GetParent(layout), id);
        if (!sibling)
            continue;
        INFO("sibling ", id - kFirstSibling);
        const auto due = duePlaces.try_emplace(id, PlaceOf(sibling)).first->second;
        CHECK(PlaceOf(sibling) == due);
    }
}

std::vector<ChangeRow> Rows()
{
    return {
        {{"image button: a callback caption beside an icon, painted",
          Make(WC_ZOIMAGEBUTTONA, QIBS_TEXT | QIBS_IMAGELEFT,
               [](HWND control) {
                   Send(control, WM_SETICON, ICON_SMALL, LoadIconA(nullptr, IDI_APPLICATION));
                   Send(control, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
               }),
          {Repaint},
          Supply},
         {Sends("puts the image right", QIBM_SETSTYLE, QIBS_TEXT | QIBS_IMAGERIGHT, TRUE),
          Sends("sets a margin", QIBM_SETMARGIN, 8), Sends("sets a caption", WM_SETTEXT, 0, As<LPARAM>("second"))},
         CheckShownAsPrinted},
        {{"hyperlink: a callback text in a font of the parent's, painted",
          Make(WC_ZOHYPERLINKA, SS_LEFT,
               [](HWND control) {
                   Send(control, WM_SETFONT, Font(16));
                   Send(control, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
               }),
          {Repaint},
          Supply},
         {{"sets a font and repaints",
           [](HWND control, UINT, WPARAM, LPARAM) { Send(control, WM_SETFONT, Font(22), TRUE); }},
          {"sets a font", [](HWND control, UINT, WPARAM, LPARAM) { Send(control, WM_SETFONT, Font(22), FALSE); }},
          AddsStyle("takes the underline away", QHLS_NOUNDERLINE),
          Sends("sets a text", WM_SETTEXT, 0, As<LPARAM>("second"))},
         CheckShownAsPrinted},
        {{"status bar: callback texts of the bar and an area, painted",
          Make(WC_ZOSTATUSBARA, QSBS_NOPLACE,
               [](HWND control) {
                   Send(control, WM_SETTEXT, 0, LPSTR_TEXTCALLBACKA);
                   Send(control, QSBM_SETAREATEXT, 0, LPSTR_TEXTCALLBACKA);
               }),
          {Repaint},
          Supply},
         {Sends("sets the area's text", QSBM_SETAREATEXT, 0, As<LPARAM>("area")),
          Sends("takes the area's text away", QSBM_SETAREATEXT, 0, 0),
          Sends("sets an indicator", QSBM_SETINDICATOR, QSBI_CAPS, TRUE),
          Sends("sets the bar's text", WM_SETTEXT, 0, As<LPARAM>("main"))},
         CheckShownAsPrinted},
        {{"button box: an Edit box opened, closed and opened again",
          Make(WC_ZOBUTTONBOXA, QIBS_IMAGERIGHT,
               [](HWND control) {
                   boxClass = {"EDIT", false};
                   Send(control, QBBM_SETBOXCLASSNAMEA, 0, boxClass.name.c_str());
               }),
          {[](HWND control) { Send(control, QBBM_OPENBOX); }, [](HWND control) { Send(control, QBBM_CLOSEBOX); },
           [](HWND control) { Send(control, QBBM_OPENBOX); }}},
         {{"names another class",
           [](HWND control, UINT message, WPARAM, LPARAM lParam) {
               boxClass = {"LISTBOX", message == WM_NOTIFY && As<NMHDR*>(lParam)->code == QBBNM_CREATINGBOX};
               Send(control, QBBM_SETBOXCLASSNAMEA, 0, boxClass.name.c_str());
           }},
          Sends("turns the box", QBBM_SETBOXORIENTATION, QBBO_TOPLEFT),
          Sends("closes the box", QBBM_CLOSEBOX, 0)},
         CheckBoxClass},
        // Only the bind is watched for the bound list's destruction: a bar keeps the handle of an associate destroyed
        // later, and is not told.
        {{"edit bar: bound to a list box",
          [](HWND parent) {
              Lists(parent);
              return MakeControl(parent, WC_ZOEDITBARA, kBarButtons, kBarRect, kBarId);
          },
          {[](HWND bar) {
              binding = true;
              Send(bar, QEBM_SETASSOCIATE, lists[0]);
              binding = false;
          }}},
         {{"destroys the list that it binds",
           [](HWND, UINT, WPARAM, LPARAM) {
               if (!binding)
                   goneAfterBind = lists[0];
               DestroyWindow(lists[0]);
           }},
          {"binds another list", [](HWND bar, UINT, WPARAM, LPARAM) { Send(bar, QEBM_SETASSOCIATE, lists[1]); }},
          Sends("unbinds the bar", QEBM_SETASSOCIATE, 0)},
         CheckAssociate},
        {{"edit bar: its buttons clicked, bound to a list box",
          [](HWND parent) {
              Lists(parent);
              const HWND bar = MakeControl(parent, WC_ZOEDITBARA, kBarButtons, kBarRect, kBarId);
              Send(bar, QEBM_SETASSOCIATE, lists[0]);
              return bar;
          },
          {[](HWND bar) {
              for (UINT id = QEBBID_ADD; id <= QEBBID_MOVEDOWN && IsWindow(bar); ++id) {
                  if (const HWND button = GetDlgItem(bar, id); button && IsWindowEnabled(button))
                      Click(button, {8, 8});
              }
          }}},
         {{"binds another list", [](HWND bar, UINT, WPARAM, LPARAM) { Send(bar, QEBM_SETASSOCIATE, lists[1]); }},
          Sends("unbinds the bar", QEBM_SETASSOCIATE, 0),
          {"deletes the list's selected row",
           [](HWND, UINT, WPARAM, LPARAM) { Send(lists[0], LB_DELETESTRING, Send(lists[0], LB_GETCURSEL)); }},
          {"empties the bound list", [](HWND, UINT, WPARAM, LPARAM) { Send(lists[0], LB_RESETCONTENT); }}},
         CheckAssociate},
        {{"layout manager: the parent grown", LaidOut, {[](HWND layout) { Grow(GetParent(layout), 100, 60); }}},
         {{"destroys the sibling in hand",
           [](HWND, UINT message, WPARAM, LPARAM lParam) { DestroyWindow(SiblingInHand(message, lParam)); }},
          {"moves the sibling in hand to the bottom",
           [](HWND, UINT message, WPARAM, LPARAM lParam) {
               SetWindowPos(SiblingInHand(message, lParam), HWND_BOTTOM, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
           }},
          {"brings the last sibling to the top",
           [](HWND layout, UINT, WPARAM, LPARAM) {
               SetWindowPos(GetDlgItem(GetParent(layout), kFirstSibling + kSiblings - 1), HWND_TOP, 0, 0, 0, 0,
                            SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
           }}},
         CheckPlaces},
    };
}

} // namespace

TEST_CASE("the display controls show and hold what the parent left when it changes them from inside a notification")
{
    RegisterListControls();
    REQUIRE(RegisterZoLayoutManager(GetModuleHandleA(nullptr)) > 0);
    for (const ChangeRow& row : Rows())
        SweepChanges(row);
}
