#include "check_list_box.h"

#include <controls/core/resources.h>
#include <controls/core/sibling_loader.h>
#include <galdry/window_class.h>
#include <hoskel/trace.h>
#include <incpriv/allocation.h>
#include <incpriv/assertion.h>
#include <incpriv/chars.h>
#include <lumret/image_holder.h>

#include <algorithm>
#include <array>

namespace {

using ListBoxInitialiser = int(WINAPI*)(HINSTANCE);

constexpr UINT kListBoxVariant = 17;
constexpr char kListBoxStem[] = "Haldorin";

// By their pseudo handles, from kFirstPseudo down.
constexpr int kFirstPseudo = -2;
constexpr UINT kStockBitmaps[] = {QCCIDB_CHECKS_OPAQUE, QCCIDB_CHECKS_TRANSPARENT, QCCIDB_CHECKS_SUNKEN};
std::array<HIMAGELIST, std::size(kStockBitmaps)> stockChecks;

HMODULE listBoxModule;
ListBoxInitialiser initialiseA;
ListBoxInitialiser initialiseW;
WNDPROC listBoxProc;

int StockIndex(HIMAGELIST pseudo) { return kFirstPseudo - As<int>(pseudo); }

LRESULT CALLBACK CheckListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

template <class Char>
int Initialise(HINSTANCE moduleOrRecord)
{
    const HINSTANCE module = WindowClass_GetInstance(moduleOrRecord);
    const ListBoxInitialiser initialise = Pick<Char>(initialiseA, initialiseW);
    if (!initialise || initialise(module) <= 0)
        return 0;
    const int registered = ZO_AW(Char, RegisterSuperClass)(
        CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, CheckListBoxProc, module, nullptr, nullptr, nullptr,
        nullptr, ZO_AW(Char, WC_ZOCHECKLISTBOX), ZO_AW(Char, WC_ZOLISTBOX), &listBoxProc);
    return registered > 0 ? 1 : 0;
}

LRESULT CALLBACK CheckListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Trace_Msg(QWC_ZoCheckListBox, window, message, wParam, lParam);
    switch (message) {
    case QCCM_P_GETQCLASS:
        return wParam == 0 || wParam == QWC_ZoCheckListBox ? QWC_ZoCheckListBox : wParam == QWC_ZoListBox ? wParam : 0;
    case QCCM_P_GETQCLASSVERSION: return MAKELONG(1, 2);
    case QCCM_P_GETQCCDEPTH: return CallListBox(window, message, wParam, lParam) + 1;
    case QCCM_P_GETBUILDTYPE: return QCCBT_ANSI;
    default: break;
    }

    if (message == WM_CREATE) {
        const LRESULT result = CallListBox(window, message, wParam, lParam);
        if (result < 0)
            return result;
        auto* ctrl = new (ZO_HERE) CheckListBoxCtrl{window};
        if (!ctrl)
            return -1;
        CallListBox(window, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(0, QCCIP_SET), As<LPARAM>(ctrl));
        SendMessageA(window, QCCM_SETIMAGELIST, As<WPARAM>(IHI_CURRENT), As<LPARAM>(QCLB_STOCKOPAQUE));
        SendMessageA(window, QLBM_SETSELECTIMAGE, FALSE, 0);
        const LRESULT menu = SendMessageA(window, QLBM_GETCONTEXTMENU, 0, 0);
        constexpr LRESULT kOnSelected = 0x100;
        constexpr LRESULT kOnAll = 0x200;
        SendMessageA(window, QLBM_SETCONTEXTMENU, (menu & ~QCCMENU_IMAGES) | kOnSelected | kOnAll, 0);
        return result;
    }

    const Pinned<CheckListBoxCtrl> ctrl{
        As<CheckListBoxCtrl*>(CallListBox(window, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(0, QCCIP_GET), 0))};
    if (message == WM_DESTROY && ctrl) {
        CallListBox(window, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(0, QCCIP_SET), 0);
        LooseRecord::Retire(*ctrl);
        return CallListBox(window, message, wParam, lParam);
    }
    if (!ctrl)
        return CallListBox(window, message, wParam, lParam);
    return CheckListBox{window, *ctrl}.OnMessage(message, wParam, lParam);
}

void LoadStockChecks()
{
    ZO_ASSERT(std::ranges::count(stockChecks, nullptr) == int(stockChecks.size()),
              "!sg_hilOpaque && !sg_hilTransparent && !sg_hilTransparent98");
    for (size_t index = 0; index < stockChecks.size(); ++index) {
        if (!stockChecks[index])
            stockChecks[index] = LoadStockImages(kStockBitmaps[index]);
    }
}

void FreeAll()
{
    ZO_ASSERT(std::ranges::count(stockChecks, nullptr) == 0,
              "sg_hilOpaque && sg_hilTransparent && sg_hilTransparent98");
    for (HIMAGELIST& list : stockChecks) {
        if (list)
            ImageList_Destroy(std::exchange(list, nullptr));
    }
    initialiseA = initialiseW = nullptr;
    if (listBoxModule)
        FreeLibrary(std::exchange(listBoxModule, nullptr));
}

} // namespace

LRESULT CallListBox(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(listBoxProc, window, message, wParam, lParam);
}

HIMAGELIST StockChecks(HIMAGELIST pseudo)
{
    const int index = StockIndex(pseudo);
    return index >= 0 && index < int(stockChecks.size()) ? stockChecks[index] : nullptr;
}

HIMAGELIST PseudoOfChecks(HIMAGELIST list)
{
    const auto found = std::ranges::find(stockChecks, list);
    return list && found != stockChecks.end() ? As<HIMAGELIST>(kFirstPseudo - int(found - stockChecks.begin())) : list;
}

BOOL CheckListBox_LoadModule(HINSTANCE module)
{
    if (!module) {
        FreeAll();
        return TRUE;
    }

    bool loaded = false;
    if (!listBoxModule) {
        CHAR stem[MODULE_STEM_LENGTH + 1];
        rt::Copy(stem, kListBoxStem);
        listBoxModule = LoadLibraryTryA(kListBoxVariant, stem);
    }
    if (!listBoxModule) {
        Trace_PrintfA("Failed to load the QListBox library!\n");
        ShowLoadFailureA(WC_ZOLISTBOXA, "Haldori", 0);
    } else {
        initialiseA = As<ListBoxInitialiser>(GetProcAddress(listBoxModule, "InitialiseZoListBoxA"));
        initialiseW = As<ListBoxInitialiser>(GetProcAddress(listBoxModule, "InitialiseZoListBoxW"));
        loaded = initialiseA && initialiseW;
        if (!loaded)
            Trace_PrintfA("Failed to find the initialisation function in the QListBox library!\n");
    }
    LoadStockChecks();
    return loaded;
}

int InitialiseZoCheckListBoxA(HINSTANCE module) { return Initialise<CHAR>(module); }
int InitialiseZoCheckListBoxW(HINSTANCE module) { return Initialise<WCHAR>(module); }
