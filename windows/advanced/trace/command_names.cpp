// What a WM_COMMAND code means depends on the class of the control that sends it.
#include "names.h"

namespace {

// clang-format off
constexpr NamedNumber kEditCodes[] = {
    {18, "ECN_GOLEFT"}, {19, "ECN_GORIGHT"}, {20, "ECN_GOUP"}, {21, "ECN_GODOWN"}, {22, "ECN_CANCEL"}, {23, "ECN_SET"},
    {24, "ECN_NEXT"}, {25, "ECN_PREV"}, {26, "ECN_DESTROYING"}, {27, "ECN_DESTROYED"},
    SDK_NAME(EN_SETFOCUS), SDK_NAME(EN_KILLFOCUS), SDK_NAME(EN_CHANGE), SDK_NAME(EN_UPDATE), SDK_NAME(EN_ERRSPACE),
    SDK_NAME(EN_MAXTEXT), SDK_NAME(EN_HSCROLL), SDK_NAME(EN_VSCROLL),
};

constexpr NamedNumber kListBoxCodes[] = {
    SDK_NAME(LBN_SELCHANGE), SDK_NAME(LBN_DBLCLK), SDK_NAME(LBN_SELCANCEL), SDK_NAME(LBN_SETFOCUS),
    SDK_NAME(LBN_KILLFOCUS),
    {101, "QLBN_EDITCELLLEFTMOST"}, {102, "QLBN_EDITCELLRIGHTMOST"}, {103, "QLBN_EDITCELLTOPMOST"},
    {104, "QLBN_EDITCELLBOTTOMMOST"}, {105, "QLBN_INITEDITCELL"}, {106, "QLBN_BEGINEDITCELL"},
    {109, "QLBN_ENDEDITCELL"}, {110, "QLBN_ACTIVECOLCHANGED"}, {111, "QLBN_INITSORT"}, {112, "QLBN_ENDSORT"},
    {113, "QLBN_ADDFILECOMPLETE"},
    SDK_NAME(LBN_ERRSPACE),
};

constexpr NamedNumber kComboBoxCodes[] = {
    SDK_NAME(CBN_SELCHANGE), SDK_NAME(CBN_DBLCLK), SDK_NAME(CBN_SETFOCUS), SDK_NAME(CBN_KILLFOCUS),
    SDK_NAME(CBN_EDITCHANGE), SDK_NAME(CBN_EDITUPDATE), SDK_NAME(CBN_DROPDOWN), SDK_NAME(CBN_CLOSEUP),
    SDK_NAME(CBN_SELENDOK), SDK_NAME(CBN_SELENDCANCEL), SDK_NAME(CBN_ERRSPACE),
};

constexpr NamedNumber kButtonCodes[] = {
    SDK_NAME(BN_CLICKED), SDK_NAME(BN_PAINT), SDK_NAME(BN_HILITE), SDK_NAME(BN_UNHILITE), SDK_NAME(BN_DISABLE),
    SDK_NAME(BN_DOUBLECLICKED),
};

constexpr NamedNumber kEditBarCodes[] = {
    {1, "QEBN_NEWCLICKED"}, {2, "QEBN_EDITCLICKED"}, {3, "QEBN_DELCLICKED"}, {4, "QEBN_MOVEUPCLICKED"},
    {5, "QEBN_MOVEDOWNCLICKED"},
};
// clang-format on

struct ControlGroup {
    LPCSTR classNames[4];
    NameTable codes;
    LPCSTR fallback;
};

constexpr ControlGroup kGroups[] = {
    {{"Edit", "ZoEditCell32"}, kEditCodes, "Edit: Unknown"},
    {{"ListBox", "ZoListBox32", "QListBoxChild32", "ZoCheckListBox32"}, kListBoxCodes, "ListBox: Unknown"},
    {{"ComboBox", "QComboBoxChild32", "ZoComboBox32"}, kComboBoxCodes, "ComboBox: Unknown"},
    {{"Button", "ZoImageButton32"}, kButtonCodes, "Button: Unknown"},
    {{"ZoEditBar32"}, kEditBarCodes, "Edit: Unknown"},
};
static_assert(std::ranges::all_of(kGroups, IsAscending, &ControlGroup::codes));

} // namespace

LPCSTR WINAPI Trace_GetCmdName(HWND control, UINT code)
{
    char className[MAX_PATH];
    if (!GetClassNameA(control, className, std::size(className)))
        return kUnknownName;

    for (const ControlGroup& group : kGroups) {
        if (std::ranges::any_of(group.classNames, [&](LPCSTR name) { return name && !lstrcmpiA(className, name); }))
            return NameOf(code, group.codes, group.fallback);
    }
    return kUnknownName;
}
