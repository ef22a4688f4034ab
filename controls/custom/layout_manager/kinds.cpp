// What kind of control a sibling is, and the edges that a control of its kind keeps to by default.
#include "layout_manager.h"

#include <array>
#include <commctrl.h>

namespace {

enum Kind : UINT {
    kOther,
    kStaticText,
    kPushButton,
    kCheckBox,
    kRadioButton,
    kEdit,
    kMultiLineEdit,
    kListBox,
    kSimpleComboBox,
    kComboBox,
    kProgress,
    kListView,
    kTreeView,
    kHorizontalScrollBar,
    kVerticalScrollBar,
    kHorizontalUpDown,
    kUpDown,
    kUnused17,
    kStaticPicture,
    kGroupBox,
    kAnimationOrTabs,
    kHotKey,
    kTrackBar,
    kUnused23,
    kMdiClient,
    kToolbar,
    kTooltip,
    kStatusBar,
    kHeader,
    kKinds
};

constexpr UINT kLeftTop = QLMA_LEFT | QLMA_TOP;
constexpr UINT kWide = QLMA_LEFT | QLMA_TOP | QLMA_RIGHT;
constexpr UINT kAll = kAllAnchors;
constexpr UINT kTall = QLMA_TOP | QLMA_RIGHT | QLMA_BOTTOM;

constexpr std::array<UINT, kKinds> kDefaultAnchors = {
    kLeftTop, kWide,    kLeftTop, kWide, kWide,    kWide, kAll,  kAll,     kAll,     kWide,
    kWide,    kAll,     kAll,     kWide, kTall,    kWide, kTall, kLeftTop, kLeftTop, kAll,
    kLeftTop, kLeftTop, kWide,    kWide, kLeftTop, kWide, 0,     kWide,    kAll};

// Classes whose kind does not depend on the style.
constexpr std::pair<LPCSTR, Kind> kPlainClasses[] = {
    {"ListBox", kListBox},
    {"QListBox32", kListBox},
    {"QCheckListBox32", kListBox},
    {"ZoListBox32", kListBox},
    {"ZoCheckListBox32", kListBox},
    {"msctls_progress32", kProgress},
    {"SysListView32", kListView},
    {"SysTreeView32", kTreeView},
    {"SysAnimate32", kAnimationOrTabs},
    {"SysTabControl32", kAnimationOrTabs},
    {"msctls_hotkey32", kHotKey},
    {"msctls_trackbar32", kTrackBar},
    {"MdiClient", kMdiClient},
    {"ToolbarWindow32", kToolbar},
    {"tooltips_class32", kTooltip},
    {"msctls_statusbar32", kStatusBar},
    {"SysHeader32", kHeader},
};

// A combo box with neither of these is a kind of its own.
constexpr DWORD kComboTypeBits = CBS_SIMPLE | CBS_DROPDOWN;

bool Is(LPCSTR name, LPCSTR className) { return lstrcmpiA(name, className) == 0; }

Kind StaticKind(DWORD type)
{
    const bool picture = (type >= SS_ICON && type <= SS_USERITEM) || type == SS_BITMAP;
    return picture ? kStaticPicture : kStaticText;
}

Kind ButtonKind(DWORD type)
{
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return kCheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return kRadioButton;
    case BS_GROUPBOX: return kGroupBox;
    default: return kPushButton;
    }
}

} // namespace

UINT LayoutManager::KindOf(HWND window)
{
    CHAR name[64]{};
    GetClassNameA(window, name, std::size(name));
    const DWORD style = GetStyle(window);
    if (Is(name, "Static"))
        return StaticKind(style & SS_TYPEMASK);
    if (Is(name, "Button"))
        return ButtonKind(style & BS_TYPEMASK);
    if (Is(name, "Edit"))
        return style & ES_MULTILINE ? kMultiLineEdit : kEdit;
    if (Is(name, "ComboBox"))
        return style & kComboTypeBits ? kComboBox : kSimpleComboBox;
    if (Is(name, "ScrollBar"))
        return style & SBS_VERT ? kVerticalScrollBar : kHorizontalScrollBar;
    if (Is(name, "msctls_updown32"))
        return style & UDS_HORZ ? kHorizontalUpDown : kUpDown;
    for (const auto& [className, kind] : kPlainClasses) {
        if (Is(name, className))
            return kind;
    }
    return kOther;
}

UINT LayoutManager::DefaultAnchors(UINT kind)
{
    return ZO_ASSERT(kind < kKinds, "lpInfo->pininfo.type < 29") ? kDefaultAnchors[kind] : kLeftTop;
}
