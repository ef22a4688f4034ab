#include "measure.h"

#include <incpriv/gdi.h>
#include <incpriv/window.h>
#include <lumret/image_button.h>

int main()
{
    constexpr int kRepaints = 300;
    constexpr int kSide = 16;

    InitialiseZoImageButtonA(GetModuleHandleA(nullptr));
    const OwnedWindow parent = PopupParent(300, 100);
    const auto add = [&](LPCSTR className, DWORD style, int x) {
        const HWND button = CreateWindowA(className, "Caption", WS_CHILD | WS_VISIBLE | style, x, 10, 100, 30, parent,
                                          nullptr, nullptr, nullptr);
        SetFont(button, As<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        return button;
    };

    const OwnedIcon icon{As<HICON>(CopyImage(LoadIconA(nullptr, IDI_WARNING), IMAGE_ICON, kSide, kSide, 0))};
    const OwnedImageList images{ImageList_Create(kSide, kSide, ILC_COLOR24 | ILC_MASK, 1, 0)};
    ImageList_AddIcon(images, icon);

    const HWND ours = add(WC_ZOIMAGEBUTTONA, QIBS_3DFRAME | QIBS_TEXT | QIBS_IMAGELEFT, 10);
    SendMessageA(ours, QCCM_SETIMAGELIST, QIBI_NORMAL, As<LPARAM>(images.Get()));
    const HWND system = add("Button", BS_ICON, 150);
    SendMessageA(system, BM_SETIMAGE, IMAGE_ICON, As<LPARAM>(icon.Get()));

    const auto repainting = [](HWND button) { return Repeated(kRepaints, [=] { InvalidateAndUpdate(button); }); };
    Report("Repainting an image button with image and caption / a system button with an image",
           repainting(ours) / repainting(system), 3);
}
