#include <hoskel/trace.h>
#include <tests/support/window.h>

#include <commctrl.h>

#include <map>

namespace {

using Counts = std::map<std::string, int>;

// How many of the numbers have a name, by what stands before the name's first underscore.
Counts CountFamilies(LPCSTR(WINAPI* nameOf)(UINT), int first, int last)
{
    Counts counts;
    for (int number = first; number <= last; ++number) {
        if (const std::string name = nameOf(number); name != "Unknown")
            ++counts[name.substr(0, name.find('_'))];
    }
    return counts;
}

} // namespace

TEST_CASE("the tables name their families whole, and nothing else")
{
    CHECK(CountFamilies(Trace_GetMsgName, -1, 0x10000) == Counts{{"WM", 184},
                                                                 {"EM", 36},
                                                                 {"BM", 8},
                                                                 {"CB", 34},
                                                                 {"LB", 41},
                                                                 {"LVM", 63},
                                                                 {"CCM", 7},
                                                                 {"QCCM", 54},
                                                                 {"QLBM", 39},
                                                                 {"QPCM", 21},
                                                                 {"QIBM", 19},
                                                                 {"QLMM", 1},
                                                                 {"QCLBM", 13},
                                                                 {"QEBM", 18},
                                                                 {"QECM", 11},
                                                                 {"QBBM", 11},
                                                                 {"QLVM", 42}});
    CHECK(CountFamilies(Trace_GetNfyName, -3000, 3000) == Counts{{"NM", 10},
                                                                 {"LVN", 28},
                                                                 {"PSN", 9},
                                                                 {"HDN", 16},
                                                                 {"TVN", 23},
                                                                 {"TTN", 4},
                                                                 {"TCN", 3},
                                                                 {"TBN", 11},
                                                                 {"UDN", 1},
                                                                 {"QCCNM", 7},
                                                                 {"QIBNM", 2},
                                                                 {"QCLBNM", 2},
                                                                 {"QEBNM", 4},
                                                                 {"QECNM", 3},
                                                                 {"QBBNM", 4}});
}

TEST_CASE("a number with several names, or with a name that came later, has the one that the tracer always had")
{
    const std::pair<int, std::string> messages[] = {
        {0, "WM_NULL"},        {0x1A, "WM_WININICHANGE"}, {0xC5, "EM_LIMITTEXT"},      {0x108, "WM_KEYLAST"},
        {0x10F, "Unknown"},    {0x1B0, "LB_MSGMAX"},      {0x209, "WM_MBUTTONDBLCLK"}, {WM_MOUSEWHEEL, "Unknown"},
        {WM_USER, "Unknown"},  {0x501, "Unknown"},        {0x506, "QCCM_P_GETQCLASS"}, {0x1005, "LVM_GETITEMA"},
        {0x2000, "CCM_FIRST"}, {0x8000, "WM_APP"}};
    for (const auto& [message, name] : messages)
        CHECK(Trace_GetMsgName(message) == name);

    const std::pair<int, std::string> codes[] = {{-1, "NM_OUTOFMEMORY"},     {-520, "TTN_NEEDTEXTA"},
                                                 {-550, "TCN_KEYDOWN"},      {-720, "TBN_GETBUTTONINFOW"},
                                                 {1443, "QCCNM_MENUSELECT"}, {1444, "Unknown"}};
    for (const auto& [code, name] : codes)
        CHECK(Trace_GetNfyName(code) == name);
}

TEST_CASE("a command code is named by the class of its control")
{
    const struct {
        LPCSTR className;
        int code;
        std::string name;
    } rows[] = {{"EDIT", 768, "EN_CHANGE"},
                {"zoeditcell32", 27, "ECN_DESTROYED"},
                {"ListBox", -2, "LBN_ERRSPACE"},
                {"ListBox", 0xFFFE, "ListBox: Unknown"},
                {"ZoCheckListBox32", 113, "QLBN_ADDFILECOMPLETE"},
                {"ZoComboBox32", 1, "CBN_SELCHANGE"},
                {"ComboBox", 0, "ComboBox: Unknown"},
                {"ZoImageButton32", 0, "BN_CLICKED"},
                {"Button", 6, "Button: Unknown"},
                {"ZoEditBar32", 1, "QEBN_NEWCLICKED"},
                {"ZoEditBar32", 9, "Edit: Unknown"},
                {"Static", 1, "Unknown"}};

    const ParentWindow parent{{.style = WS_POPUP}};
    for (const auto& [className, code, name] : rows) {
        const WNDCLASSA plain{.lpfnWndProc = DefWindowProcA, .lpszClassName = className};
        if (WNDCLASSA known; !GetClassInfoA(nullptr, className, &known))
            RegisterClassA(&plain);
        CHECK(Trace_GetCmdName(parent.Add(className), code) == name);
    }
    CHECK(Trace_GetCmdName(nullptr, 1) == std::string{"Unknown"});
}
