#pragma once

#include <lumret/edit_bar.h>
#include <lumret/image_button.h>
#include <lumret/list_box.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

#include <algorithm>
#include <array>

inline constexpr int kBarId = 200;
inline constexpr int kListId = 300;
inline constexpr DWORD kAllButtons = QEBS_ADD | QEBS_EDIT | QEBS_DEL | QEBS_MOVE;
inline constexpr UINT kDisabled = QEBBS_DISABLED;

// Runs the road with the bar going first and then the list, once to warm up and once to show that nothing is left.
inline void InEitherOrder(const std::function<void(bool barFirst)>& road)
{
    for (const bool barFirst : {true, false}) {
        CAPTURE(barFirst);
        road(barFirst);
        const LeakCheck leaks;
        const GdiLeakCheck gdi;
        road(barFirst);
    }
}

// Registers the class and makes the shared state, once for the program: a second initialisation would be reported.
// A test that releases the state makes it again before it ends.
inline int InitialiseBars()
{
    static const int registered = InitialiseZoEditBarA(GetModuleHandleA(nullptr));
    return registered;
}

struct BarFixture {
    BarFixture()
    {
        MoveMouse(parent, {600, 400});
        REQUIRE(InitialiseBars() > 0);
        REQUIRE(InitialiseZoListBoxA(GetModuleHandleA(nullptr)) > 0);
    }

    HWND MakeBar(DWORD style = kAllButtons, const RECT& rect = {10, 10, 210, 30}, LPCSTR text = "")
    {
        bar = parent.Add(WC_ZOEDITBARA, style, text, rect, kBarId);
        REQUIRE(bar);
        return bar;
    }

    // A list box of plain strings, of which none is selected.
    HWND MakeList(std::initializer_list<LPCSTR> items, DWORD style = LBS_NOTIFY, const RECT& rect = {10, 40, 210, 240})
    {
        list = parent.Add(WC_ZOLISTBOXA, style | WS_BORDER, "", rect, kListId);
        REQUIRE(list);
        for (const LPCSTR item : items)
            Send(list, LB_ADDSTRING, 0, item);
        return list;
    }

    void Bind()
    {
        Send(bar, QEBM_SETASSOCIATE, list);
        REQUIRE(Send(bar, QEBM_GETASSOCIATE) == As<LRESULT>(list));
    }

    // Whether each button, by id, is enabled.
    std::array<bool, 5> Enabled() const
    {
        std::array<bool, 5> enabled{};
        for (UINT id = QEBBID_ADD; id <= QEBBID_MOVEDOWN; ++id)
            enabled[id - 1] = !(Send(bar, QEBM_GETBTNSTATE, id) & kDisabled);
        return enabled;
    }

    HWND Button(UINT id) const { return GetDlgItem(bar, id); }

    // The commands that the bar has sent since the last call.
    Codes Taken()
    {
        Codes codes;
        for (const Notification& notification : parent.notifications) {
            if (notification.message == WM_COMMAND && notification.id == kBarId)
                codes.push_back(notification.code);
        }
        parent.Clear();
        return codes;
    }

    ParentWindow parent;
    HWND bar = nullptr;
    HWND list = nullptr;
};
