// What several of Galdry's tests need.
#pragma once

#include <tests/support/import_patch.h>
#include <tests/support/window.h>

#include <commctrl.h>

// Galdry gets no global memory while this lives.
class NoGlobalMemory {
    static HGLOBAL WINAPI Refuse(UINT, SIZE_T) { return nullptr; }

    ImportPatch patch{"Galdry.dll", "GlobalAlloc", Refuse};
};

// A parent that can have common controls.
struct ControlParent : ParentWindow {
    explicit ControlParent(const ParentOptions& options = {}) : ParentWindow{options}
    {
        const INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
        InitCommonControlsEx(&classes);
    }

    HWND AddReport(const std::vector<int>& widths) const
    {
        const HWND list = Add(WC_LISTVIEWA, LVS_REPORT);
        for (const int width : widths) {
            const LVCOLUMNA column{.mask = LVCF_WIDTH, .cx = width};
            Send(list, LVM_INSERTCOLUMNA, widths.size(), &column);
        }
        return list;
    }
};

inline Strings ItemTexts(HWND control, UINT getCount, UINT getText)
{
    Strings texts;
    for (int index = 0; index < Send(control, getCount); ++index) {
        char text[2048];
        Send(control, getText, index, text);
        texts.push_back(text);
    }
    return texts;
}

inline Strings ListBoxTexts(HWND box) { return ItemTexts(box, LB_GETCOUNT, LB_GETTEXT); }
inline Strings ComboTexts(HWND combo) { return ItemTexts(combo, CB_GETCOUNT, CB_GETLBTEXT); }

inline Strings ListViewTexts(HWND list)
{
    Strings texts;
    for (int index = 0; index < Send(list, LVM_GETITEMCOUNT); ++index)
        texts.push_back(ListViewText(list, index, 0));
    return texts;
}

inline RECT DesktopWorkArea()
{
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}
