#include "parent_subclass.h"

#include "edit_cell.h"

#include <controls/core/subclass.h>
#include <controls/core/window_map.h>
#include <hoskel/trace.h>

namespace {

LRESULT CALLBACK QEditCellParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class EditCellParent : public WindowRecord {
public:
    using WindowRecord::WindowRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Uninstall();

    Subclass subclass;
    DWORD dwRefs = 0;

private:
    void OnNcDestroy();
};

WindowMap<EditCellParent> parents;

// NULL from an edit control that is not highlighted, or is no edit cell.
LRESULT AskForHighlight(HWND edit, HDC dc)
{
    COLORREF colour = GetSysColor(kHighlightColour);
    const LRESULT brush = SendMessageA(edit, kEditCellGetHighlight, 0, As<LPARAM>(&colour));
    if (brush)
        SetBkColor(dc, colour);
    return brush;
}

LRESULT EditCellParent::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLOREDIT) {
        if (const LRESULT brush = AskForHighlight(As<HWND>(lParam), As<HDC>(wParam)))
            return brush;
    } else if (message == WM_NCDESTROY) {
        OnNcDestroy();
    }
    return subclass.CallBase(message, wParam, lParam);
}

void EditCellParent::OnNcDestroy()
{
    if (dwRefs > 0) {
        Trace_PrintfA("EditCell parent destroyed with non-zero reference count!\n");
        ZO_FAIL("0");
    }
    Uninstall();
}

void EditCellParent::Uninstall()
{
    subclass.Remove();
    parents.Remove(*this);
}

LRESULT CALLBACK QEditCellParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Trace_Msg(QWC_QEditCellParent, window, message, wParam, lParam);
    if (const auto parent = parents.Find(window))
        return parent->OnMessage(message, wParam, lParam);

    Trace_PrintfA("Cannot find edit cell parent procedure!\n");
    return (IsWindowUnicode(window) ? DefWindowProcW : DefWindowProcA)(window, message, wParam, lParam);
}

} // namespace

bool CreateParentMap() { return parents.Create(); }
void DestroyParentMap() { parents.Destroy(); }

bool HoldParentSubclass(HWND window)
{
    if (!window)
        return false;
    auto parent = parents.Find(window);
    if (!parent) {
        parent = parents.Add(ZO_HERE, window);
        if (!ZO_ASSERT(parent, "WndMap_AddEntry(sg_wndSuperMap, &parent)"))
            return false;
        parent->subclass.Install(window, QEditCellParentProc);
    }
    ++parent->dwRefs;
    return true;
}

void ReleaseParentSubclass(HWND window)
{
    const auto parent = parents.Find(window);
    if (!parent) {
        Trace_PrintfA("EditCell destroying without redirecting parent window procedure!\n");
        ZO_FAIL("0");
        return;
    }
    if (!ZO_ASSERT(parent->dwRefs > 0, "parent.dwRefs>0"))
        return;

    // Taking ours off would cut off a subclass that came later. It then stays, for the next edit cell or the window's
    // end.
    if (--parent->dwRefs == 0 && parent->subclass.Outermost())
        parent->Uninstall();
}
