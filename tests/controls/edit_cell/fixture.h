#pragma once

#include <lumret/edit_cell.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>

// An edit cell with the focus, whose parent keeps the ECN_ codes apart from the edit control's own.
struct Fixture {
    Fixture()
    {
        REQUIRE(InitialiseZoEditCellA(GetModuleHandleA(nullptr)) > 0);
        cell = Add();
        SetFocus(cell);
        parent.Clear();
    }

    HWND Add(DWORD style = ES_AUTOHSCROLL, const RECT& rect = {10, 10, 210, 70}) const
    {
        return parent.Add(WC_ZOEDITCELLA, style, "", rect);
    }

    // A '|' marks the caret, and two of them a selection.
    void Prepare(DWORD mode, std::string text) const
    {
        const int start = text.find('|');
        const int end = text.rfind('|');
        std::erase(text, '|');
        Send(cell, QECM_SETMODE, 0, mode);
        SetWindowTextA(cell, text.c_str());
        Send(cell, EM_SETSEL, start, end > start ? end - 1 : end);
    }

    // Those since the last call.
    Codes TakeCodes()
    {
        Codes codes = parent.Commands();
        std::erase_if(codes, [](UINT code) { return code < ECN_INVALIDKEY || code > ECN_PAGEDOWN; });
        parent.Clear();
        return codes;
    }

    ParentWindow parent;
    HWND cell;
};
