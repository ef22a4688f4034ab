// What the buttons report, and what is kept for each of them: tooltips, item data, keys, states and colours.
#include "edit_bar.h"

#include <controls/core/tooltip.h>
#include <galdry/window.h>
#include <incpriv/qstring.h>

namespace {

constexpr UINT kButtonStateMask = QIBST_CHECKMASK | BST_PUSHED | QIBST_DISABLED;
constexpr char kLineFeed = '\n';

template <class Char>
void StoreFirstLine(ControlText& tip, const Char* text)
{
    int length = 0;
    while (text[length] && text[length] != kLineFeed)
        ++length;
    if (!text[length] || length == 0) {
        tip.Set(text);
        return;
    }
    QString<Char> line;
    qs::Append(line, text, length);
    tip.Set(line.Get());
}

} // namespace

// The index of a button's id; -1, after a trace that names the operation, for any other.
int EditBar::Index(UINT id, LPCSTR operation) const
{
    if (IsButton(id))
        return id - 1;
    Trace_PrintfA("Invalid button id (%u) used in %s!\n", id, operation);
    return -1;
}

LRESULT EditBar::OnCommand(UINT id, UINT code, HWND sender)
{
    if (!IsButton(id)) {
        Trace_PrintfA("Unrecognised command ID received by %s!. If subclassed, catch WM_COMMANDS there.\n",
                      WC_ZOEDITBARA);
        return 0;
    }
    ZO_ASSERT(sender == buttons[id - 1], "hwndCtrl == lpCtrl->hwndButtons[BtnID2Index(id)]");
    switch (code) {
    case BN_CLICKED: SendButtonCommand(id); break;
    case BN_UNPUSHED: SetFocus(hwnd); break;
    case BN_PUSHED:
    case BN_DOUBLECLICKED:
    case BN_SETFOCUS:
    case BN_KILLFOCUS: break;
    case QIBN_HOTENTER:
    case QIBN_HOTLEAVE: {
        EditBarHotChange change{Header(QEBNM_BTNHOTCHANGE), id - 1, code};
        Notify(change.hdr);
        break;
    }
    default: ZO_FAIL("0");
    }
    return 0;
}

// Returns whether the bar survived.
bool EditBar::SendButtonCommand(UINT id) const
{
    const HWND target = notifyAssociate && associate ? associate : Parent();
    SendCommandNotifyTo(hwnd, id, target);
    return Alive();
}

LRESULT EditBar::OnNotify(NMHDR* header)
{
    if (!header)
        return 0;
    Trace_Nfy(QWC_ZoEditBar, hwnd, header);
    if (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW)
        return SupplyTip(*header);
    return 0;
}

LRESULT EditBar::SupplyTip(NMHDR& header) const
{
    if (!tooltips)
        return 0;
    const int index = Index(header.idFrom, "tooltip notify");
    if (index < 0)
        return 0;
    if (tips[index].IsCallback())
        ForwardTipRequest(*this, header);
    else
        CopyTipText(header, tips[index]);
    return 0;
}

LRESULT EditBar::SetTipText(UINT id, const void* tip)
{
    const int index = Index(id, "setting button tooltip");
    if (index < 0)
        return FALSE;
    if (!tip || tip == LPSTR_TEXTCALLBACKA)
        tips[index].Set(tip);
    else if (wide)
        StoreFirstLine(tips[index], static_cast<LPCWSTR>(tip));
    else
        StoreFirstLine(tips[index], static_cast<LPCSTR>(tip));
    return TRUE;
}

// A callback text has no length of its own: the buffer is emptied and the whole room given.
LRESULT EditBar::GetTipText(UINT id, void* buffer) const
{
    const int index = Index(id, "getting button tooltip");
    if (index < 0)
        return 0;
    if (!tips[index].IsCallback())
        return tips[index].Get(-QEB_TIPSIZE, buffer);
    if (buffer)
        Rt_memset(buffer, 0, wide ? sizeof(WCHAR) : sizeof(CHAR));
    return QEB_TIPSIZE;
}

// Any id that is no button's, 0 among them, reaches the bar's own value.
LRESULT EditBar::SetItemData(UINT id, DWORD value)
{
    const int index = Index(id, "setting button data");
    return std::exchange(index < 0 ? data : buttonData[index], value);
}

LRESULT EditBar::GetItemData(UINT id) const
{
    const int index = Index(id, "getting button data");
    return index < 0 ? data : buttonData[index];
}

LRESULT EditBar::SetAccelerator(UINT id, const ACCEL* wanted)
{
    const int index = Index(id, "setting button accelarator");
    if (index < 0 || !wanted)
        return FALSE;
    accel[index].fVirt = wanted->fVirt;
    accel[index].key = wanted->key;
    return TRUE;
}

LRESULT EditBar::GetAccelerator(UINT id, ACCEL* stored) const
{
    const int index = Index(id, "getting button accelarator");
    if (index < 0 || !stored)
        return FALSE;
    *stored = accel[index];
    return TRUE;
}

// Only the sticky bit changes, so a disabled button stays disabled.
LRESULT EditBar::SetSticky(bool wanted)
{
    const bool previous = std::exchange(sticky, wanted);
    if (previous == wanted)
        return previous;
    for (const HWND button : buttons) {
        if (!button)
            continue;
        const auto buttonStyle = static_cast<WORD>(SendMessageA(button, QIBM_GETSTYLE, 0, 0));
        SendMessageA(button, QIBM_SETSTYLE, wanted ? buttonStyle | QIBS_STICKY : buttonStyle & ~QIBS_STICKY, TRUE);
    }
    return previous;
}

LRESULT EditBar::SetButtonState(UINT id, UINT state) const
{
    const HWND button = Button(id);
    return button ? SendMessageA(button, QIBM_SETSTATE, state, kButtonStateMask) : 0;
}

LRESULT EditBar::GetButtonState(UINT id) const
{
    const HWND button = Button(id);
    return button ? SendMessageA(button, BM_GETSTATE, 0, 0) & kButtonStateMask : 0;
}

LRESULT EditBar::OnButtonColour(HDC dc, HWND button)
{
    SendToParent(WM_CTLCOLORBTN, As<WPARAM>(dc), As<LPARAM>(button));
    if (!Alive())
        return 0;

    COLORREF textColour = Colour(kText);
    COLORREF backColour = Colour(kBackground);
    if (!IsValidColour(textColour) || !IsValidColour(backColour)) {
        COLORREF parentText = CLR_INVALID;
        COLORREF parentBack = CLR_INVALID;
        GetParentCtlColours(hwnd, nullptr, WM_CTLCOLORBTN, &parentText, &parentBack);
        textColour = ColourOr(textColour, ColourOr(parentText, GetSysColor(COLOR_BTNTEXT)));
        backColour = ColourOr(backColour, ColourOr(parentBack, GetSysColor(COLOR_BTNFACE)));
    }
    if (background && Colour(kBrushColour) != backColour)
        background.Reset();
    if (!background) {
        background.Reset(CreateSolidBrush(backColour));
        ColourHolder_SetColour(colours, kBrushColour, backColour);
    }
    SetBkColor(dc, backColour);
    SetTextColor(dc, textColour);
    return As<LRESULT>(background.Get());
}
