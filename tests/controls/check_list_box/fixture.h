#pragma once

#include <controls/custom/check_list_box/check_list_box.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>
#include <tests/support/modal.h>
#include <tests/support/pixels.h>

#include <vector>

inline constexpr char kListBoxModule[] = "Haldorid.dll";

// For a test of the start-up, which begins with nothing loaded: releases what the program's other tests left.
inline void UnloadCheckListBox()
{
    if (GetModuleHandleA(kListBoxModule))
        CheckListBox_LoadModule(nullptr);
}

struct CheckFixture {
    CheckFixture()
    {
        // The stand-in module and the stock images stay loaded until a test of the start-up releases them: a second
        // load would be reported.
        const HINSTANCE module = GetModuleHandleA(nullptr);
        if (!GetModuleHandleA(kListBoxModule))
            REQUIRE((CheckListBox_LoadModule(module) && InitialiseZoCheckListBoxA(module) == 1));
        MoveMouse(parent, {600, 400});
    }

    HWND Make(std::initializer_list<LPCSTR> items, DWORD style = LBS_NOTIFY)
    {
        if (box)
            DestroyWindow(box);
        box = parent.Add(WC_ZOCHECKLISTBOXA, style | WS_BORDER, "", {10, 10, 210, 210});
        REQUIRE(box);
        for (const LPCSTR item : items)
            Send(box, LB_ADDSTRING, 0, item);
        return box;
    }

    HWND Inner() const { return GetWindow(box, GW_CHILD); }

    std::vector<LRESULT> Checks() const
    {
        std::vector<LRESULT> checks;
        for (int item = 0; item < Send(box, LB_GETCOUNT); ++item)
            checks.push_back(Send(box, QCLBM_GETCHECK, item));
        return checks;
    }

    RECT ImageRect(int item) const
    {
        RECT rect{};
        Send(box, QCCM_GETIMAGERECT, item, &rect);
        return rect;
    }

    // The check notifications since the last call, as (code, item, new state bits).
    struct Change {
        UINT code;
        int item;
        UINT bits;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> Changes() { return std::exchange(changes, {}); }

    ParentWindow parent;
    HWND box = nullptr;
    std::vector<Change> changes;
    bool veto = false;

    // Records the check notifications, and refuses the changes while `veto` is set.
    void Watch()
    {
        parent.onMessage = [this](UINT message, WPARAM, LPARAM lParam) -> Answer {
            const auto* block = As<QCNotify*>(lParam);
            if (message != WM_NOTIFY ||
                (block->hdr.code != QCLBNM_CHECKCHANGING && block->hdr.code != QCLBNM_CHECKCHANGED))
                return std::nullopt;
            const CellItemA& cell = *QCNotify_Cell(block);
            CHECK((block->hdr.hwndFrom == box && block->flags == 7 && block->hwndCtrl == box));
            CHECK((cell.mask == QCCIF_STATE && cell.stateMask == QCLBIS_CHECKMASK && cell.nSubItem == 0));
            changes.push_back({block->hdr.code, cell.nItem, cell.state});
            return block->hdr.code == QCLBNM_CHECKCHANGING && veto;
        };
    }
};

inline std::ostream& operator<<(std::ostream& stream, const CheckFixture::Change& change)
{
    return stream << "{" << change.code << ", " << change.item << ", " << change.bits << "}";
}
