// The list controls and their editing controls, destroyed with their parent from inside each notification they send.
#include "controls.h"
#include "sweep.h"

#include <tests/support/input.h>

namespace {

constexpr int kId = ParentWindow::kControlId;
constexpr RECT kRect{10, 10, 410, 250};

HWND Make(HWND parent, LPCSTR className, DWORD style, const RECT& rect = kRect)
{
    MoveMouse(parent, {620, 460});
    return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, GetRectWidth(rect),
                           GetRectHeight(rect), parent, As<HMENU>(kId), GetModuleHandleA(nullptr), nullptr);
}

HWND Child(HWND control) { return GetWindow(control, GW_CHILD); }

CellItemA TextCell(LPCSTR text)
{
    return {.mask = QCCIF_TYPE, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(text)};
}
CellItemA LongCell(LONG value) { return {.mask = QCCIF_TYPE, .type = QCCIT_LONG, .lVal = value}; }

// Answers each callback text with "name".
Answer CallbackTexts(UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_NOTIFY || As<NMHDR*>(lParam)->code != QCCNM_GETCELLINFO)
        return std::nullopt;
    CellItemA& cell = *QCNotify_Cell(As<QCNotify*>(lParam));
    cell.pszVal = const_cast<LPSTR>("name");
    cell.cchTextMax = 4;
    return 1;
}

// A list box of two columns: 60 rows of a callback name and a falling number.
HWND FilledListBox(HWND parent)
{
    const HWND list = Make(parent, WC_ZOLISTBOXA, LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP);
    const int tabs[] = {80, 80};
    Send(list, LB_SETTABSTOPS, 2, tabs);
    for (int i = 0; i < 60; ++i) {
        CellItemA name = TextCell(LPSTR_TEXTCALLBACKA);
        name.mask |= QCCIF_PARAM;
        name.lParam = i + 1;
        name.nItem = -1;
        const int item = Send(list, QLBM_INSERTITEM, 0, &name);
        CellItemA number = LongCell(60 - i);
        number.nItem = item;
        number.nSubItem = 1;
        Send(list, QLBM_SETITEM, 0, &number);
    }
    Send(list, QLBM_SETEDITCELLSTYLE, QLBECS_MOVEABLE);
    return list;
}

HWND EditCellOf(HWND list) { return As<HWND>(Send(list, QLBM_GETEDITCELL)); }

} // namespace

TEST_CASE("a list box may be destroyed with its parent from inside any notification")
{
    RegisterControls();
    const SweepRow rows[] = {
        {"list box: edit a cell, sort, select by key and delete",
         FilledListBox,
         {[](HWND list) {
              SetFocus(list);
              UpdateWindow(list);
          },
          [](HWND list) { Send(list, LB_SETCURSEL, 1); }, [](HWND list) { Send(list, QLBM_SETACTIVECOLUMN, 1); },
          [](HWND list) { Send(list, QLBM_EDITCELL, 1, 1); },
          [](HWND list) {
              if (EditCellOf(list))
                  TypeText("7");
          },
          [](HWND list) {
              if (EditCellOf(list))
                  PressKey(VK_RETURN);
          },
          [](HWND list) { Send(list, QLBM_SORTITEMS, 0); }, [](HWND list) { SetFocus(Child(list)); },
          [](HWND) { PressKey(VK_DOWN); }, [](HWND list) { Send(list, LB_DELETESTRING, 0); }},
         CallbackTexts},
    };
    for (const SweepRow& row : rows)
        Sweep(row);
}
