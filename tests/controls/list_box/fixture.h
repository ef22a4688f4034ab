#pragma once

#include <fennor/file_time.h>
#include <lumret/edit_cell.h>
#include <lumret/list_box.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

#include <string>

inline constexpr RECT kListRect{10, 10, 410, 250};
inline constexpr DWORD kPlainStyle = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP;

// Cells as an application fills them in.
inline CellItemA LongCell(LONG value) { return {.mask = QCCIF_TYPE, .type = QCCIT_LONG, .lVal = value}; }
inline CellItemA DoubleCell(double value, int places = DECPLACES_DEFAULT)
{
    return {.mask = QCCIF_TYPE | QCCIF_DECPLACES, .type = QCCIT_DOUBLE, .dblVal = value, .nDecPlaces = places};
}
inline CellItemA TextCell(LPCSTR text)
{
    return {.mask = QCCIF_TYPE, .type = QCCIT_STRING, .pszVal = const_cast<LPSTR>(text)};
}
inline CellItemA TimeCell(int type, const FILETIME& time) { return {.mask = QCCIF_TYPE, .type = type, .ftVal = time}; }

inline FILETIME TimeOf(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0)
{
    const SYSTEMTIME system{year, month, 0, day, hour, minute, second, 0};
    FILETIME time{};
    SystemTimeToFileTime(&system, &time);
    return time;
}

inline ULONGLONG Ticks(const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

// The text that the list box shows for a file time.
inline std::string TimeText(int type, const FILETIME& time)
{
    char text[100] = "";
    FileTimeStringA(&time, (type & FTS_LAYOUTMASK) | FTS_NOSECONDS, text, sizeof text - 1);
    return text;
}

// Answers the request for a cell's text with the letter that the cell's data holds, kept in `letters` for as long as
// the list box may read it.
inline LRESULT AnswerWithLetter(QCNotify& block, char (&letters)[26][2])
{
    CellItemA& cell = *QCNotify_Cell(&block);
    char* letter = letters[cell.lParam % 26];
    letter[0] = static_cast<char>(cell.lParam);
    cell.pszVal = letter;
    cell.cchTextMax = 1;
    return 1;
}

struct ListFixture {
    ListFixture()
    {
        REQUIRE(InitialiseZoListBoxA(GetModuleHandleA(nullptr)) > 0);
        REQUIRE(InitialiseZoEditCellA(GetModuleHandleA(nullptr)) > 0);
        MoveMouse(parent, {620, 460});
    }

    HWND Make(DWORD style = kPlainStyle, const RECT& rect = kListRect, DWORD exStyle = 0)
    {
        if (list)
            DestroyWindow(list);
        list = parent.Add(WC_ZOLISTBOXA, style, "", rect, ParentWindow::kControlId, exStyle);
        REQUIRE(list);
        child = GetWindow(list, GW_CHILD);
        return list;
    }

    // Columns of the given widths.
    void Columns(std::initializer_list<int> widths) const
    {
        const std::vector<int> all{widths};
        Send(list, LB_SETTABSTOPS, all.size(), all.data());
    }

    // A row at the end, of cells from column 0 on; its index.
    int AddRow(std::initializer_list<CellItemA> cells) const
    {
        int item = -1;
        int column = 0;
        for (CellItemA cell : cells) {
            cell.nSubItem = column++;
            if (cell.nSubItem == 0) {
                cell.nItem = -1;
                item = Send(list, QLBM_INSERTITEM, 0, &cell);
            } else {
                cell.nItem = item;
                Send(list, QLBM_SETITEM, 0, &cell);
            }
        }
        return item;
    }

    CellItemA Cell(int item, int column, UINT mask = QCCIF_TYPE) const
    {
        CellItemA cell{.mask = mask, .nItem = item, .nSubItem = column};
        CHECK(Send(list, QLBM_GETITEM, 0, &cell));
        return cell;
    }

    // The text of a cell, as the active column's.
    std::string Text(int item, int column = -1) const
    {
        const LRESULT previous = column >= 0 ? Send(list, QLBM_GETACTIVECOLUMN) : 0;
        if (column >= 0)
            Send(list, QLBM_SETACTIVECOLUMN, column);
        char text[256] = "";
        const LRESULT length = Send(list, LB_GETTEXT, item, text);
        if (column >= 0)
            Send(list, QLBM_SETACTIVECOLUMN, previous);
        return length < 0 ? "<none>" : text;
    }

    std::vector<std::string> Texts(int column = -1) const
    {
        std::vector<std::string> texts;
        for (int item = 0; item < Send(list, LB_GETCOUNT); ++item)
            texts.push_back(Text(item, column));
        return texts;
    }

    RECT ItemRect(int item) const
    {
        RECT rect{};
        Send(list, LB_GETITEMRECT, item, &rect);
        return rect;
    }

    // The middle of a cell, in the child's client coordinates.
    POINT CellPoint(int item, int column) const
    {
        int edges[2] = {};
        Send(list, QLBM_GETCOLUMNPOSITIONS, column, edges);
        const RECT row = ItemRect(item);
        return {(edges[0] + edges[1]) / 2, (row.top + row.bottom) / 2};
    }

    HWND EditCell() const { return As<HWND>(Send(list, QLBM_GETEDITCELL)); }

    // The WM_COMMAND codes since the last call, without those of the child's focus and selection.
    Codes Taken()
    {
        Codes codes = parent.Commands();
        std::erase_if(codes, [](UINT code) { return code >= LBN_SELCHANGE && code <= LBN_KILLFOCUS; });
        parent.Clear();
        return codes;
    }

    ParentWindow parent;
    HWND list = nullptr;
    HWND child = nullptr;
};
