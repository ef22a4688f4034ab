#include "panel.h"

#include <lumret/edit_cell.h>
#include <lumret/list_view.h>

#include <commctrl.h>

namespace {

struct Planet {
    LPCSTR name;
    LONG moons;
    double radius; // in thousands of kilometres
    WORD year;     // of the first moon's discovery
};

constexpr Planet kPlanets[] = {{"Mercury", 0, 2.44, 0},       {"Venus", 0, 6.052, 0},
                               {"Earth", 1, 6.371, 1},        {"Mars", 2, 3.39, 1877},
                               {"Jupiter", 95, 69.911, 1610}, {"Saturn", 146, 58.232, 1655},
                               {"Uranus", 28, 25.362, 1787},  {"Neptune", 16, 24.622, 1846}};

class ListViewPanel : public Panel {
public:
    explicit ListViewPanel(HWND window) : Panel{window}
    {
        InitialiseZoListViewA(Module());
        InitialiseZoEditCellA(Module());
        list = Add(ZO_LISTVIEW_CLASSA, "", WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_EDITLABELS | LVS_SHOWSELALWAYS,
                   {0, 0, Width(), Height()});
        Send(list, QLVM_SETQLISTVIEWFLAGS,
             QLVF_EXTENDEDREPORT | QLVF_HEADERSORT | QLVF_SORTBYVALUE | QLVF_EDITCELLSTYLE,
             QLVF_EXTENDEDREPORT | QLVF_HEADERSORT | QLVF_SORTBYVALUE | QLVECS_MOVEABLE);

        AddColumn("Planet", 80, QCCCFMT_LEFT, QCCDT_STRING);
        AddColumn("Moons", 75, QCCCFMT_RIGHT, QCCDT_LONG);
        AddColumn("Radius Mm", 85, QCCCFMT_RIGHT, QCCDT_DOUBLE);
        AddColumn("First moon", 80, QCCCFMT_RIGHT, QCCDT_LONG);
        for (const Planet& planet : kPlanets)
            AddRow(planet);

        ColumnItemA moons{.mask = QCCCF_DATA2, .dwData2 = RGB(0, 96, 160)};
        Send(list, QLVM_SETCOLUMNA, 1, &moons);
        LVITEMA selected{.state = LVIS_SELECTED | LVIS_FOCUSED, .stateMask = LVIS_SELECTED | LVIS_FOCUSED};
        Send(list, LVM_SETITEMSTATE, 4, &selected);
        // The biggest families of moons first, as two clicks on the header would have it.
        NMLISTVIEW click{.hdr = {GetWindow(list, GW_CHILD), 0, LVN_COLUMNCLICK}, .iItem = -1, .iSubItem = 1};
        Send(list, WM_NOTIFY, 0, &click);
        Send(list, WM_NOTIFY, 0, &click);
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == QCCNM_CELLCHANGED)
            Say("A cell of the list view was changed");
        return std::nullopt;
    }

private:
    void AddColumn(LPCSTR title, int width, int fmt, int type) const
    {
        ColumnItemA column{.mask = QCCCF_TITLE | QCCCF_WIDTH | QCCCF_FMT | QCCCF_DATATYPE,
                           .fmt = fmt,
                           .cx = width,
                           .pszTitle = const_cast<LPSTR>(title),
                           .nDataType = type};
        Send(list, QLVM_INSERTCOLUMNA, 99, &column);
    }

    void AddRow(const Planet& planet) const
    {
        CellItemA cell{.mask = QCCIF_TYPE, .nItem = -1, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(planet.name)};
        const int item = Send(list, QLVM_INSERTITEMA, 0, &cell);
        if (item < 0)
            return; // short of memory
        cell = {.mask = QCCIF_TYPE, .nItem = item, .nSubItem = 1, .type = QCCIT_LONG, .lVal = planet.moons};
        Send(list, QLVM_SETITEMA, 0, &cell);
        cell = {.mask = QCCIF_TYPE, .nItem = item, .nSubItem = 2, .type = QCCIT_DOUBLE, .dblVal = planet.radius};
        cell.nDecPlaces = MAKELONG(3, 0);
        Send(list, QLVM_SETITEMA, 0, &cell);
        if (planet.year > 1) {
            cell = {.mask = QCCIF_TYPE, .nItem = item, .nSubItem = 3, .type = QCCIT_LONG, .lVal = planet.year};
        } else {
            cell = {.mask = QCCIF_TYPE,
                    .nItem = item,
                    .nSubItem = 3,
                    .type = QCCIT_STRING,
                    .pszVal = const_cast<LPSTR>(planet.year ? "ancient" : "none")};
        }
        Send(list, QLVM_SETITEMA, 0, &cell);
    }

    HWND list;
};

const PanelEntry entry{Slot::ListView, "List view", MakePanel<ListViewPanel>};

} // namespace
