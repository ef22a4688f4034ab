// Creation, styles and destruction.
#include "edit_bar.h"

#include <controls/core/resources.h>
#include <galdry/window.h>
#include <incpriv/qstring.h>

#include <algorithm>

namespace {

using OwnedAccelerators = Owner<HACCEL, DestroyAcceleratorTable>;

constexpr DWORD kImmutableStyles = QEBS_ATTACH | QEBS_ASSOCPREV | QEBS_ATTACHONCE;
constexpr DWORD kChangeableStyles = QEBS_IMAGESIZE_MASK | QEBS_BUTTONSIZE_MASK | QEBS_OWNERDRAWBUTTONS |
                                    QEBS_OWNERDRAW | QEBS_HOTTRACK | WS_VISIBLE | WS_DISABLED | WS_BORDER |
                                    WS_THICKFRAME | WS_GROUP;
constexpr DWORD kButtonAndSideStyles = QEBS_BUTTONMASK | QEBS_VERTICAL | QEBS_FARSIDE; // until the buttons exist
constexpr DWORD kForcedStyles = WS_CHILD | WS_CLIPSIBLINGS;
constexpr DWORD kInvalidStyles = ~(kImmutableStyles | kChangeableStyles | kButtonAndSideStyles | kForcedStyles);

constexpr DWORD kButtonStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | QIBS_THINFRAME | QIBS_NOFOCUSRECT | QIBS_OWNERDRAW | QIBS_TOOLTIP;
// The buttons share the bar's reading order and layout, but none of its frames, nor what only a top-level window has.
constexpr DWORD kButtonExStyles =
    ~(WS_EX_DLGMODALFRAME | WS_EX_NOPARENTNOTIFY | WS_EX_TOPMOST | WS_EX_ACCEPTFILES | WS_EX_TRANSPARENT |
      WS_EX_MDICHILD | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_CONTEXTHELP |
      WS_EX_LEFTSCROLLBAR | WS_EX_STATICEDGE | WS_EX_APPWINDOW);

constexpr DWORD kStyleOfButton[kBarButtons] = {QEBS_ADD, QEBS_EDIT, QEBS_DEL, QEBS_MOVE, QEBS_MOVE};
constexpr UINT kTipOfButton[kBarButtons] = {QCCIDS_TIP_ADD, QCCIDS_TIP_EDIT, QCCIDS_TIP_DELETE, QCCIDS_TIP_MOVE_UP,
                                            QCCIDS_TIP_MOVE_DOWN};

WNDPROC imageButtonProc;

// Keeps the dialog manager from restyling the buttons.
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Trace_Msg(QWC_ZoEditBar, window, message, wParam, lParam);
    if (message == BM_SETSTYLE)
        return 0;
    const bool wide = IsWindowUnicode(window);
    const LRESULT result = (wide ? CallWindowProcW : CallWindowProcA)(imageButtonProc, window, message, wParam, lParam);
    if (message == WM_DESTROY)
        (wide ? SetWindowLongW : SetWindowLongA)(window, GWL_WNDPROC, As<LONG>(imageButtonProc));
    return result;
}

DWORD Normalised(DWORD style)
{
    if ((style & QEBS_IMAGESIZE_MASK) == QEBS_IMAGESIZE_MASK)
        style &= ~QEBS_IMAGESIZE_MASK;
    if ((style & QEBS_BUTTONSIZE_MASK) == QEBS_BUTTONSIZE_MASK)
        style &= ~QEBS_BUTTONSIZE_MASK;
    if ((style & QEBS_BUTTONSIZE_MASK) == QEBS_BTNSNAP)
        style &= ~QEBS_IMAGESIZE_MASK;
    return style;
}

DWORD NormalisedExStyle(DWORD exStyle)
{
    if ((exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) == WS_EX_CLIENTEDGE)
        exStyle = (exStyle & ~WS_EX_CLIENTEDGE) | WS_EX_STATICEDGE;
    return exStyle;
}

} // namespace

LRESULT EditBar::OnCreate(const CREATESTRUCTA& creation)
{
    DWORD wanted = Normalised(creation.style);
    const DWORD exStyle = NormalisedExStyle(creation.dwExStyle);
    LoadAccelerators();

    if (!(wanted & QEBS_BUTTONMASK)) {
        NMHDR request{hwnd, As<UINT_PTR>(creation.hMenu), QEBNM_GETBUTTONS};
        const DWORD answer = SendToParent(WM_NOTIFY, request.idFrom, As<LPARAM>(&request));
        if (!(answer & QEBS_BUTTONMASK))
            Trace_PrintfA("%s creating without buttons after 0 returned by parent in response to QEBNM_GETBUTTONS!\n",
                          WC_ZOEDITBARA);
        wanted = Normalised(wanted | LOWORD(answer));
    }
    style = wanted;
    if (!Alive() || !CreateButtons())
        return -1;

    colours.Reset(ColourHolder_Create(kColourSlots));
    if (!colours)
        return -1;
    ApplyStyle(wanted);
    SetExStyle(hwnd, exStyle);

    ZO_ASSERT(!childrenCreated, "!lpCtrl->bChildrenCreated");
    childrenCreated = true;
    ApplyStyle(style);

    if (Has(QEBS_ASSOCPREV)) {
        const HWND previous = GetWindow(hwnd, GW_HWNDPREV);
        if (!previous || !IsWindow(previous)) {
            Trace_PrintfA("%s associate (%08X) is null or invalid!\n", WC_ZOEDITBARA, previous);
            ZO_FAIL("hwndAssoc != NULL && IsWindow(hwndAssoc)");
        } else {
            SetAssociate(previous);
        }
    }

    if (const LPCSTR caption = creation.lpszName; caption && (wide ? *As<LPCWSTR>(caption) : *caption))
        text.Set(caption);
    LoadTips();
    return 0;
}

LRESULT EditBar::OnNcDestroy()
{
    if (associate && BarOfAssociate(associate) == hwnd)
        Unbind();
    for (UINT id = QEBBID_ADD; id <= QEBBID_MOVEDOWN; ++id) {
        if (const DWORD value = buttonData[id - 1]) {
            DELETEITEMSTRUCT item{ODT_STATIC, Id(), id, hwnd, value};
            SendToParent(WM_DELETEITEM, item.CtlID, As<LPARAM>(&item));
        }
    }
    buttons.fill(nullptr);
    for (HIMAGEHOLDER* holder : {&faces, &symbols}) {
        if (*holder && !IsStockHolder(*holder))
            ImageHolder_Destroy(*holder);
        *holder = nullptr;
    }
    return 0;
}

LRESULT EditBar::OnStyleChanging(int index, STYLESTRUCT& change) const
{
    if (index != GWL_STYLE)
        return 0;
    const DWORD fixed = childrenCreated ? kButtonAndSideStyles : 0;
    change.styleNew = MergeStyle(change.styleOld, Normalised(change.styleNew), kImmutableStyles | fixed,
                                 kChangeableStyles | (kButtonAndSideStyles & ~fixed), kInvalidStyles, kForcedStyles);
    return 0;
}

LRESULT EditBar::OnStyleChanged(int index, const STYLESTRUCT& change)
{
    if (index != GWL_STYLE)
        return 0;
    style = change.styleNew;
    if (!childrenCreated)
        return 0;
    if (change.styleOld != change.styleNew) {
        LayOut();
        Repaint();
    }
    // Setting the style again is how a snapping bar is fitted anew, as at the end of its creation.
    Snap();
    return 0;
}

// Showing and enabling are the window's own: setting WS_VISIBLE would show it without painting.
void EditBar::ApplyStyle(DWORD wanted)
{
    SetStyleKeepingState(hwnd, wanted);
    style = GetStyle(hwnd);
}

void EditBar::LoadAccelerators()
{
    const OwnedAccelerators table{LoadStock<HACCEL>(QCCIDA_EDITBAR)};
    ACCEL entries[kBarButtons]{};
    const int count = table ? CopyAcceleratorTableA(table, nullptr, 0) : 0;
    ZO_ASSERT(count == kBarButtons, "CopyAcceleratorTable(hAccel, NULL, 0) == (int)lpCtrl->cButtons");
    const int copied = table ? CopyAcceleratorTableA(table, entries, kBarButtons) : 0;
    for (int index = 0; index < kBarButtons; ++index) {
        const auto found = std::find_if(entries, entries + copied,
                                        [&](const ACCEL& entry) { return entry.cmd == QCCIDM_EDITBAR_ADD + index; });
        if (found != entries + copied)
            accel[index] = {found->fVirt, found->key, 0};
    }
}

bool EditBar::CreateButtons()
{
    for (UINT id = QEBBID_ADD; id <= QEBBID_MOVEDOWN; ++id) {
        if (!Has(kStyleOfButton[id - 1]))
            continue;
        buttons[id - 1] = CreateButton(id);
        if (!buttons[id - 1]) {
            Trace_PrintfA("%s (%p) failed to create button!\n", WC_ZOEDITBARA, hwnd);
            return false;
        }
        if (font)
            SetFont(buttons[id - 1], font, FALSE);
    }
    return true;
}

HWND EditBar::CreateButton(UINT id)
{
    const RECT client = ClientRect(hwnd);
    const DWORD buttonStyle = kButtonStyle | (Has(QEBS_HOTTRACK) ? QIBS_HOTTRACK : 0);
    const DWORD exStyle = GetExStyle(hwnd) & kButtonExStyles;
    const auto menu = As<HMENU>(id);
    const HWND button = wide ? CreateWindowExW(exStyle, WC_ZOIMAGEBUTTONW, nullptr, buttonStyle, 0, 0, client.bottom,
                                               client.bottom, hwnd, menu, Module(), nullptr)
                             : CreateWindowExA(exStyle, WC_ZOIMAGEBUTTONA, nullptr, buttonStyle, 0, 0, client.bottom,
                                               client.bottom, hwnd, menu, Module(), nullptr);
    if (!button)
        return nullptr;
    SendMessageA(button, QIBM_SETTOOLTIPTEXT, 0, As<LPARAM>(LPSTR_TEXTCALLBACKA));

    const auto setProcedure = wide ? SetWindowLongW : SetWindowLongA;
    const auto previous = As<WNDPROC>(setProcedure(button, GWL_WNDPROC, As<LONG>(ButtonProc)));
    if (!imageButtonProc)
        imageButtonProc = previous;
    ZO_ASSERT(As<WNDPROC>(GetWindowLongA(button, GWL_WNDPROC)) == ButtonProc,
              "(WNDPROC)GetWindowLong(hwndRet, GWL_WNDPROC) == ButtonProc");
    return button;
}

void EditBar::LoadTips()
{
    for (int index = 0; index < kBarButtons; ++index) {
        if (wide) {
            WCHAR tip[QEB_TIPSIZE];
            if (_QCCLoadStringW(kTipOfButton[index], tip, QEB_TIPSIZE) > 0)
                tips[index].Set(tip);
        } else if (CHAR tip[QEB_TIPSIZE]; _QCCLoadStringA(kTipOfButton[index], tip, QEB_TIPSIZE) > 0) {
            tips[index].Set(tip);
        }
    }
}
