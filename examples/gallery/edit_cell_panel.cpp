/*
 * Sets out four edit cells, each with its own kind of input, and reports what does not fit. The
 * constructor builds the rows from kFields, and the ids tie the parts together: they follow the
 * table's order, so an id gives the row, the label and the neighbour to move to. Complaints come
 * two ways, as WM_COMMAND for a refused key and as WM_NOTIFY with the position of a fault.
 */
#include "panel.h"

#include <lumret/edit_cell.h>

#include <iterator>

namespace {

struct Field {
    LPCSTR label;
    DWORD mode;
};

// Same order as kFields, but counting from 1: kDue is 3 and belongs to kFields[2]. A new field
// needs its place in both.
enum ControlId { kCount = 1, kPrice, kDue, kCode };

constexpr Field kFields[] = {
    {"Whole number", QCCIT_LONG},
    {"Decimal", QCCIT_DOUBLE},
    {"Date", QCCIT_DATE},
    {"Capitals", QCCIT_STRING | ECM_UPPERCASE},
};
constexpr int kFieldCount = std::size(kFields);
constexpr int kRowPitch = 32;
constexpr int kRowHeight = 23;

class EditCellPanel : public Panel {
public:
    explicit EditCellPanel(HWND window) : Panel{window}
    {
        InitialiseZoEditCellA(Module());
        for (int row = 0; row < kFieldCount; ++row) {
            AddLabel(kFields[row].label, {0, row * kRowPitch, 100, kRowHeight});
            const HWND cell = Add(WC_ZOEDITCELLA, "", WS_TABSTOP | ES_AUTOHSCROLL,
                                  {100, row * kRowPitch, 160, kRowHeight}, kCount + row, WS_EX_CLIENTEDGE);
            Send(cell, QECM_SETMODE, 0, kFields[row].mode | ECM_VALIDATEONKILLFOCUS);
            Send(cell, QCCM_SETFOCUSSTYLE, QCCFS_ALWAYS);
        }

        const double price = 19.95;
        FILETIME today;
        GetSystemTimeAsFileTime(&today);
        Send(Cell(kCount), QECM_SETLONG, 0, 1200);
        // The double and the FILETIME go by address, while the whole number above travels in
        // lParam itself.
        Send(Cell(kPrice), QECM_SETDOUBLE, 0, &price);
        Send(Cell(kDue), QECM_SETDATETIME, 0, &today);
        SetWindowTextA(Cell(kCode), "AB-17");
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            OnCommand(LOWORD(wParam), HIWORD(wParam));
        else if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == QECNM_INVALIDCHAR)
            ReportFault(*reinterpret_cast<EditCellCharInfo*>(lParam));
        return std::nullopt;
    }

private:
    HWND Cell(int id) const { return GetDlgItem(window, id); }
    static std::string Label(int id) { return kFields[id - kCount].label; }

    void OnCommand(int id, UINT code) const
    {
        switch (code) {
        case ECN_GOUP: MoveTo(id - 1); break;
        case ECN_GODOWN: MoveTo(id + 1); break;
        case ECN_INVALIDKEY: Say(Label(id) + ": that character does not belong here"); break;
        }
    }

    void MoveTo(int id) const
    {
        // Up from the first cell asks for 0 and down from the last for 5; both lie outside the ids
        // and leave the focus where it is.
        if (id >= kCount && id <= kCode)
            SetFocus(Cell(id));
    }

    static void ReportFault(const EditCellCharInfo& fault)
    {
        // Positions count from 0 and the message from 1: a fault at position 2 is reported as
        // character 3.
        Say(Label(fault.hdr.idFrom) + ": not valid from character " + std::to_string(fault.position + 1));
    }
};

const PanelEntry entry{Slot::EditCell, "Edit cell", MakePanel<EditCellPanel>};

} // namespace
