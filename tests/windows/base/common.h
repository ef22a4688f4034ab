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

// A visible pop-up whose client coordinates are not a plain window's: mirrored, or in a device context of its own whose
// units are tenths of a millimetre and whose y grows upwards.
class OddParent {
public:
    enum Kind { kMirrored, kLoMetric };
    static constexpr RECT kRect{150, 140, 750, 620};

    explicit OddParent(Kind kind, HWND owner = nullptr)
    {
        static const bool registered = [] {
            const WNDCLASSA plain{0, DefWindowProcA, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "PlainParent"};
            WNDCLASSA ownDc = plain;
            ownDc.style = CS_OWNDC;
            ownDc.lpszClassName = "OwnDcParent";
            return RegisterClassA(&plain) && RegisterClassA(&ownDc);
        }();
        REQUIRE(registered);
        window.Reset(CreateWindowExA(kind == kMirrored ? WS_EX_LAYOUTRTL : 0,
                                     kind == kMirrored ? "PlainParent" : "OwnDcParent", "", WS_POPUP | WS_VISIBLE,
                                     kRect.left, kRect.top, GetRectWidth(kRect), GetRectHeight(kRect), owner, nullptr,
                                     nullptr, nullptr));
        REQUIRE(window);
        if (kind == kLoMetric) {
            const HDC dc = GetDC(window);
            SetMapMode(dc, MM_LOMETRIC);
            ReleaseDC(window, dc);
        }
    }

    operator HWND() const { return window; }

    HWND Add(DWORD style = 0, const RECT& rect = {30, 40, 130, 90}, int id = 7) const
    {
        return CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, GetRectWidth(rect),
                               GetRectHeight(rect), window, As<HMENU>(id), nullptr, nullptr);
    }

private:
    OwnedWindow window;
};
