#include "button_box.h"
#include "default_class.h"

#include <controls/core/control.h>
#include <controls/core/resources.h>
#include <galdry/window_class.h>

#include <algorithm>

namespace {

constexpr ControlClass kClass{.id = QWC_ZoButtonBox, .version = MAKELONG(2, 2), .baseId = QWC_ZoImageButton};

enum Arrow { kLeft, kRight, kUp, kDown, kArrows };
constexpr UINT kArrowBitmaps[kArrows] = {QCCIDB_ARROW_LEFT, QCCIDB_ARROW_RIGHT, QCCIDB_ARROW_UP, QCCIDB_ARROW_DOWN};
constexpr Arrow kArrowOfOrientation[] = {kRight, kDown, kRight, kUp, kLeft, kDown, kLeft, kUp};

// From QIBS_IMAGELEFT to QIBS_IMAGEBOTTOM.
constexpr UINT kOrientationOfPosition[] = {QBBO_LEFTDOWN, QBBO_RIGHTDOWN, QBBO_TOPRIGHT, QBBO_BOTTOMRIGHT};

WNDPROC imageButtonProc;
WindowMap<ButtonBox> buttonBoxes;
HIMAGELIST arrows[kArrows];

LRESULT CALLBACK ButtonBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto answer = BeginMessage(kClass, {window, message, wParam, lParam}))
        return *answer;

    const auto box = buttonBoxes.FindOrAdd(ZO_HERE, window, imageButtonProc);
    if (ZO_ASSERT(box, "WndMap_AddEntry(sg_wndMapButtonBox, &buttonbox)"))
        return buttonBoxes.Dispatch(box, message, wParam, lParam);
    return message == WM_NCCREATE ? FALSE : CallWindowProcA(imageButtonProc, window, message, wParam, lParam);
}

// What exists is kept, because button boxes may be using it.
bool CreateSharedState()
{
    ZO_ASSERT(std::ranges::count(arrows, nullptr) == kArrows,
              "!sg_hilLeftPtr && !sg_hilRightPtr && !sg_hilUpPtr && !sg_hilDownPtr");
    for (int arrow = 0; arrow < kArrows; ++arrow) {
        if (!arrows[arrow])
            arrows[arrow] = LoadStockImages(kArrowBitmaps[arrow]);
    }
    if (!buttonBoxes.Create() || !CreateBoxWindowMaps())
        return false;
    return std::ranges::count(arrows, nullptr) == 0;
}

template <class Char>
int Initialise(HINSTANCE moduleOrRecord)
{
    if (!moduleOrRecord) {
        ZO_ASSERT(std::ranges::count(arrows, nullptr) == 0,
                  "sg_hilLeftPtr && sg_hilRightPtr && sg_hilUpPtr && sg_hilDownPtr");
        ZoButtonBox_Uninitialise();
        return 1;
    }

    const HINSTANCE module = WindowClass_GetInstance(moduleOrRecord);
    int result = ZO_AW(Char, InitialiseZoImageButton)(module);
    if (result <= 0)
        return result;
    result = RegisterDerivedControl(moduleOrRecord, ZO_AW(Char, WC_ZOBUTTONBOX), ButtonBoxProc,
                                    ZO_AW(Char, WC_ZOIMAGEBUTTON), &imageButtonProc);
    if (result <= 0)
        return result;
    result = RegisterControl(module, ZO_AW(Char, kBoxParentClass), BoxParentProc, 0);
    return ZO_ASSERT(result > 0, "bRet") ? CreateSharedState() : result;
}

// A string even when it is empty.
QString<CHAR> DefaultClassName()
{
    const int length = ButtonBox_GetDefaultClassNameA(0, nullptr);
    QString<CHAR> name{qs::CreateEmpty<CHAR>(length + 1)};
    if (name) {
        ButtonBox_GetDefaultClassNameA(length + 1, name);
        qs::Update(name);
    }
    return name;
}

} // namespace

int WINAPI InitialiseZoButtonBoxA(HINSTANCE module) { return Initialise<CHAR>(module); }
int InitialiseZoButtonBoxW(HINSTANCE module) { return Initialise<WCHAR>(module); }

void ZoButtonBox_Uninitialise()
{
    for (HIMAGELIST& arrow : arrows) {
        if (arrow)
            ImageList_Destroy(std::exchange(arrow, nullptr));
    }
    buttonBoxes.Destroy();
    DestroyBoxWindowMaps();
}

LRESULT ButtonBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(wParam, lParam);
    case WM_DESTROY: return OnDestroy(wParam, lParam);
    case CCM_GETUNICODEFORMAT: return IsWindowUnicode(hwnd);
    case QIBM_P_CLICK: return OnClick();

    case QBBM_SETBOXCLASSNAMEA: return SetClassName(As<HINSTANCE>(wParam), As<LPCSTR>(lParam));
    case QBBM_GETBOXCLASSNAMEA: return qs::Get(className, wParam, As<LPSTR>(lParam));
    case QBBM_SETBOXORIENTATION: return SetOrientation(wParam);
    case QBBM_GETBOXORIENTATION: return orientation;

    case QBBM_SETBOXSTATE: return wParam ? Open() : Close();
    case QBBM_GETBOXSTATE: return IsWindowVisible(hwndBoxChild);
    case QBBM_GETBOXHWND: return As<LRESULT>(hwndBoxChild);
    case QBBM_OPENBOX: return Open();
    case QBBM_CLOSEBOX: return Close();
    case QBBM_DESTROYBOX: return Destroy();

    default: return CallBase(message, wParam, lParam);
    }
}

LRESULT ButtonBox::OnCreate(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CallBase(WM_CREATE, wParam, lParam);
    if (result != 0 || !Alive())
        return result;

    className = DefaultClassName();
    if (const UINT position = GetStyle(hwnd) & QIBS_IMAGEMASK;
        position >= QIBS_IMAGELEFT && position <= QIBS_IMAGEBOTTOM)
        SetOrientation(kOrientationOfPosition[position - QIBS_IMAGELEFT]);
    return 0;
}

// A child window cannot own a popup: the box belongs to the top-level window, and would outlive the button.
LRESULT ButtonBox::OnDestroy(WPARAM wParam, LPARAM lParam)
{
    closing = true;
    if (IsWindow(hwndBoxParent))
        SendMessageA(hwndBoxParent, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(kOwnerSlot, QCCIP_SET), 0);
    DestroyWindows();
    return CallBase(WM_DESTROY, wParam, lParam);
}

// Closing pops a sticky button up, which counts as a click too.
LRESULT ButtonBox::OnClick() const
{
    if (!closing)
        SendToSelf(QBBM_OPENBOX);
    return TRUE;
}

LRESULT ButtonBox::SetClassName(HINSTANCE module, LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        name = "";
    if (WNDCLASSA info; !GetClassInfoA(module, name, &info)) {
        Trace_PrintfA("QBBM_SETBOXCLASSNAME: Unable to get class info on class \"%s\"!\n", name);
        return FALSE;
    }
    if (!qs::Assign(className, name))
        return FALSE;
    classModule = module;
    return TRUE;
}

// An image list of the application's stays; an arrow turns.
LRESULT ButtonBox::SetOrientation(UINT wanted)
{
    const auto shown = As<HIMAGELIST>(SendToSelf(QCCM_GETIMAGELIST));
    const UINT previous = std::exchange(orientation, wanted & QBBO_MASK);
    const HIMAGELIST arrow = arrows[kArrowOfOrientation[orientation]];
    if (shown != arrow && (!shown || std::ranges::count(arrows, shown))) {
        SendToSelf(QCCM_SETIMAGELIST, QIBI_NORMAL, As<LPARAM>(arrow));
        Repaint();
    }
    return previous;
}
