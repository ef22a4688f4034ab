// The procedures of the box's two windows.
#include "button_box.h"

#include <controls/core/control.h>
#include <galdry/messages.h>
#include <incpriv/gdi.h>

namespace {

// The popup, which offers its messages to the application and fits itself round its child.
class BoxParent : public WindowRecord {
public:
    using WindowRecord::WindowRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_NCCREATE: return OnNcCreate(wParam, lParam);
        case WM_CREATE:
        case WM_DESTROY:
        case WM_NCDESTROY: return DefWindowProcA(hwnd, message, wParam, lParam);
        case QCCM_P_EXCHANGEINTERNALPARAM: return ExchangeInternalParam(slots, wParam, lParam);
        case WM_ERASEBKGND: return OnEraseBackground(wParam, lParam);
        case WM_SIZE: return OnSize(wParam, lParam);
        default: return Relay(message, wParam, lParam);
        }
    }

private:
    HWND Child() const { return As<HWND>(slots[kChildSlot]); }

    // The button box hands the orientation over as the creation parameter.
    LRESULT OnNcCreate(WPARAM wParam, LPARAM lParam)
    {
        orientation = As<UINT>(As<CREATESTRUCTA*>(lParam)->lpCreateParams);
        return DefWindowProcA(hwnd, WM_NCCREATE, wParam, lParam);
    }

    // The application is told after the popup has erased itself.
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam) const
    {
        const RECT client = ClientRect(hwnd);
        FillRect(As<HDC>(wParam), &client, GetSysColorBrush(COLOR_HIGHLIGHT));
        return Relay(WM_ERASEBKGND, wParam, lParam);
    }

    LRESULT Relay(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        if (const auto buttonBox = As<HWND>(slots[kOwnerSlot])) {
            ButtonBoxNotify block = BoxNotification(buttonBox, QBBNM_RELAYMSG, QBBNF_HWND | QBBNF_MSG);
            block.hwnd = Child();
            FormatMSG(&block.msg, Child(), message, wParam, lParam);
            if (const LRESULT answer = SendBoxNotification(block); answer || !Alive())
                return answer;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    LRESULT OnSize(WPARAM wParam, LPARAM lParam)
    {
        const LRESULT result = Relay(WM_SIZE, wParam, lParam);
        if (Alive() && !resizing && IsWindow(Child()))
            FitChild();
        return result;
    }

    // The child may insist on a size of its own, as a list box of whole lines does.
    void FitChild()
    {
        const RECT client = ClientRect(hwnd);
        MoveWindow(Child(), 0, 0, client.right, client.bottom, FALSE);
        if (!Alive())
            return;

        RECT needed = WindowRect(Child());
        AdjustWindowRectEx(&needed, GetStyle(hwnd), FALSE, GetExStyle(hwnd));
        const RECT box = ResizedBox(WindowRect(hwnd), orientation, GetRectWidth(needed), GetRectHeight(needed));
        resizing = true;
        MoveWindow(hwnd, box.left, box.top, GetRectWidth(box), GetRectHeight(box), TRUE);
        resizing = false;
    }

    LPARAM slots[kBoxParentSlots] = {};
    UINT orientation = QBBO_RIGHTDOWN;
    bool resizing = false;
};

// The subclass of the application's window.
class BoxChild : public DerivedRecord {
public:
    BoxChild(HWND hwnd, WNDPROC pfnSuper, HWND hwndOwner) : DerivedRecord{hwnd, pfnSuper}, hwndOwner{hwndOwner} {}

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        if (message == WM_KILLFOCUS || (message == WM_KEYDOWN && wParam == VK_ESCAPE)) {
            SendMessageA(hwndOwner, QBBM_DESTROYBOX, 0, 0);
            return 0;
        }
        const LRESULT result = CallBase(message, wParam, lParam);
        return message == WM_SETTEXT ? SendToParent(message, wParam, lParam) : result;
    }

private:
    const HWND hwndOwner;
};

WindowMap<BoxParent> boxParents;
WindowMap<BoxChild> boxChildren;

LRESULT CALLBACK QBoxChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Trace_Msg(QWC_ZoButtonBox, window, message, wParam, lParam);
    if (const auto child = boxChildren.Find(window))
        return boxChildren.Dispatch(child, message, wParam, lParam);
    Trace_PrintfA("QBoxChildProc() failure to elicit window procedure");
    ZO_FAIL("0");
    return 0;
}

} // namespace

LRESULT CALLBACK BoxParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Trace_Msg(QWC_ZoButtonBox, window, message, wParam, lParam);
    const auto popup = boxParents.FindOrAdd(ZO_HERE, window);
    if (ZO_ASSERT(popup, "WndMap_AddEntry(sg_wndMapBoxParent, &parent)"))
        return boxParents.Dispatch(popup, message, wParam, lParam);
    return message == WM_NCCREATE ? FALSE : DefWindowProcA(window, message, wParam, lParam);
}

// Without the memory for a record the child keeps its procedure, and it is for the parent to destroy the box.
void SubclassBoxChild(HWND child, HWND buttonBox)
{
    if (boxChildren.Add(ZO_HERE, child, As<WNDPROC>(GetWindowLongA(child, GWL_WNDPROC)), buttonBox))
        SetWindowLongA(child, GWL_WNDPROC, As<LONG>(QBoxChildProc));
}

bool CreateBoxWindowMaps() { return boxParents.Create() && boxChildren.Create(); }

void DestroyBoxWindowMaps()
{
    boxParents.Destroy();
    boxChildren.Destroy();
}
