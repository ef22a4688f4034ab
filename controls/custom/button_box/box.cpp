// The life of the box. Nearly every step here runs the application's code, which may destroy the box or the button.
#include "button_box.h"

#include <algorithm>

namespace {

constexpr int kClassNameBuffer = 520;
constexpr int kClassNameSizeOffered = kClassNameBuffer - 2;

} // namespace

ButtonBoxNotify BoxNotification(HWND buttonBox, UINT code, DWORD members)
{
    const UINT id = GetDlgCtrlID(buttonBox);
    return {{{buttonBox, id, code}, QCNF_ID | QCNF_HWND | QCNF_DATA | members, id, buttonBox}};
}

LRESULT SendBoxNotification(ButtonBoxNotify& block)
{
    const NMHDR& header = block.notify.hdr;
    return SendMessageA(GetParent(header.hwndFrom), WM_NOTIFY, header.idFrom, As<LPARAM>(&block));
}

LRESULT ButtonBox::Open()
{
    const bool existed = hwndBoxChild;
    if (!existed)
        Create();
    if (hwndBoxChild)
        Show();
    if (Alive() && HasStyle(hwnd, QIBS_STICKY) && SendToSelf(BM_GETSTATE) == 0)
        SendToSelf(BM_SETSTATE, TRUE);
    return existed;
}

void ButtonBox::Create()
{
    char offered[kClassNameBuffer] = {};
    if (className)
        qs::Get(className, -kClassNameBuffer, offered);
    char childClass[kClassNameBuffer] = {};
    std::ranges::copy(offered, childClass);

    ButtonBoxNotify block = BoxNotification(hwnd, QBBNM_CREATINGBOX, QBBNF_CLASSNAME | QBBNF_STYLES);
    block.className = childClass;
    block.classNameSize = kClassNameSizeOffered;
    block.style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    const LRESULT answer = SendBoxNotification(block);
    if (answer == QBB_NOBOX || !Alive() || hwndBoxChild)
        return;

    // A name written into the block wins; else the box is of the class that the control holds now, which the parent
    // may have set meanwhile.
    childClass[kClassNameBuffer - 1] = 0;
    if (std::ranges::equal(childClass, offered) && className)
        qs::Get(className, -kClassNameBuffer, childClass);
    if (answer == 0)
        CreateWindows(childClass, block.style, block.exStyle);
    else
        ShowMenu(As<HMENU>(answer), block.style, block.hwnd ? block.hwnd : hwnd);
}

void ButtonBox::CreateWindows(LPCSTR childClass, DWORD style, DWORD exStyle)
{
    OwnedWindow popup{CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY, kBoxParentClassA, "",
                                      WS_POPUP | WS_BORDER | WS_CLIPSIBLINGS, 0, 0, 0, 0, hwnd, nullptr, Module(),
                                      As<void*>(orientation))};
    qs::Assign(className, childClass);
    if (!popup)
        return;
    const HWND child = CreateWindowExA((exStyle | WS_EX_TOPMOST) & ~WS_EX_MDICHILD, childClass, "",
                                       (style | WS_CHILD | WS_CLIPSIBLINGS) & ~(WS_POPUP | WS_VISIBLE), 0, 0, 0, 0,
                                       popup, As<HMENU>(QBB_CHILD_ID), classModule, nullptr);
    if (!child || !Alive() || hwndBoxChild)
        return;

    hwndBoxParent = popup.Release();
    hwndBoxChild = child;
    SendMessageA(hwndBoxParent, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(kChildSlot, QCCIP_SET), As<LPARAM>(child));
    SendMessageA(hwndBoxParent, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(kOwnerSlot, QCCIP_SET), As<LPARAM>(hwnd));
    SubclassBoxChild(child, hwnd);

    const HFONT font = GetFont(hwnd);
    SetFont(hwndBoxParent, font, FALSE);
    if (hwndBoxChild == child)
        SetFont(child, font, FALSE);
    if (hwndBoxChild == child)
        NotifyCommand(QBBN_BOXCREATED);
}

void ButtonBox::Show()
{
    const auto survives = [this, child = hwndBoxChild] { return hwndBoxChild == child; };

    if (const RECT place = WindowRect(hwndBoxParent); IsRectEmpty(&place))
        Place();
    if (survives())
        NotifyCommand(QBBN_BOXOPENED);
    if (survives())
        ShowWindow(hwndBoxParent, SW_SHOW);
    if (survives())
        ShowWindow(hwndBoxChild, SW_SHOW);
    if (survives())
        SetFocus(hwndBoxChild);
    if (survives())
        BringWindowToTop(hwndBoxChild);
}

LRESULT ButtonBox::Close()
{
    ZO_ASSERT(!hwndBoxChild || IsWindow(hwndBoxChild), "!lpBtnBox->hwndBoxChild || ::IsWindow(lpBtnBox->hwndBoxChild)");
    ZO_ASSERT(!hwndBoxParent || IsWindow(hwndBoxParent),
              "!lpBtnBox->hwndBoxParent || ::IsWindow(lpBtnBox->hwndBoxParent)");
    if (closing || !IsWindowVisible(hwndBoxChild))
        return FALSE;

    closing = true;
    if (NotifyCommand(QBBN_BOXCLOSING))
        ShowWindow(hwndBoxParent, SW_HIDE);
    NotifyCommand(QBBN_BOXCLOSED);
    SendToSelf(BM_SETSTATE, FALSE);
    closing = false;
    return TRUE;
}

LRESULT ButtonBox::Destroy()
{
    if (closing || destroying)
        return 0;
    Close();
    if (!hwndBoxChild)
        return 0;

    ButtonBoxNotify block = BoxNotification(hwnd, QBBNM_DESTROYINGBOX, QBBNF_HWND);
    block.hwnd = hwndBoxChild;
    destroying = true;
    const LRESULT answer = SendBoxNotification(block);
    destroying = false;
    DestroyWindows();
    return answer;
}

// They are forgotten first, so that whatever their last messages set off finds no box.
void ButtonBox::DestroyWindows()
{
    for (const HWND window : {std::exchange(hwndBoxChild, nullptr), std::exchange(hwndBoxParent, nullptr)}) {
        if (IsWindow(window))
            DestroyWindow(window);
    }
}
