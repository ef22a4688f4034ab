#include "panel.h"

namespace {

RECT ClientArea(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    return area;
}

} // namespace

std::vector<const PanelEntry*>& PanelEntry::All()
{
    static std::vector<const PanelEntry*> entries;
    return entries;
}

HFONT GalleryFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

HWND Panel::Add(LPCSTR className, LPCSTR text, DWORD style, Place place, int id, DWORD exStyle) const
{
    const HWND control =
        CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, place.x, place.y, place.width,
                        place.height, window, reinterpret_cast<HMENU>(id), Module(), nullptr);
    Send(control, WM_SETFONT, GalleryFont(), TRUE);
    return control;
}

HWND Panel::AddLabel(LPCSTR text, Place place) const
{
    return Add("Static", text, SS_CENTERIMAGE | SS_NOPREFIX, place);
}

int Panel::Width() const { return ClientArea(window).right; }
int Panel::Height() const { return ClientArea(window).bottom; }
