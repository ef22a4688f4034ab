#include "edit_cell.h"
#include "parent_subclass.h"

#include <controls/core/control.h>
#include <controls/core/window_map.h>
#include <galdry/window_class.h>
#include <lumret/context_handler.h>

namespace {

constexpr ControlClass kClass{.id = QWC_ZoEditCell, .version = 0x00020001};

WindowMap<EditCell> cells;
WNDPROC editProcedure;

LRESULT CALLBACK QEditCellProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto answer = BeginMessage(kClass, {window, message, wParam, lParam});
    const auto cell = cells.FindOrAdd(ZO_HERE, window, editProcedure);
    if (!ZO_ASSERT(cell, "WndMap_AddEntry(sg_wndMap, &cell)"))
        return answer ? *answer : CallWindowProcA(editProcedure, window, message, wParam, lParam);
    ZO_ASSERT(cell->pfnSuper, "cell.pfnSuper");
    return answer ? *answer : cells.Dispatch(cell, message, wParam, lParam);
}

LRESULT CALLBACK QEditCellProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ZO_FAIL("0");
    return message == WM_NCCREATE ? FALSE : DefWindowProcW(window, message, wParam, lParam);
}

template <class Char>
int Register(HINSTANCE module)
{
    const int result = RegisterDerivedControl(module, ZO_AW(Char, WC_ZOEDITCELL), ZO_AW(Char, QEditCellProc),
                                              ZO_AW(Char, WC_EDIT), &editProcedure);
    if (module && result > 0)
        ZO_AW(Char, InitialiseQContextHandler)(WindowClass_GetInstance(module));
    return result;
}

} // namespace

int WINAPI ZoEditCell_Initialise(HINSTANCE module)
{
    if (!module || (cells.Create() && CreateParentMap()))
        return 0;
    ZoEditCell_Uninitialise();
    return -1;
}

void WINAPI ZoEditCell_Uninitialise()
{
    DestroyParentMap();
    cells.Destroy();
}

int WINAPI InitialiseZoEditCellA(HINSTANCE module) { return Register<char>(module); }
int WINAPI InitialiseZoEditCellW(HINSTANCE module) { return Register<WCHAR>(module); }

LRESULT CALLBACK QEditCellSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return QEditCellProcA(window, message, wParam, lParam);
}
