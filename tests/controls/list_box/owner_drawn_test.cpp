// An owner-drawn list box without LBS_HASSTRINGS holds the application's data alone, which the parent draws, measures
// and compares.
#include "fixture.h"

#include <algorithm>

TEST_CASE_FIXTURE(ListFixture, "the parent draws, measures, compares and releases the items of its own drawing")
{
    std::vector<ULONG_PTR> drawn, measured, deleted;
    int compared = 0;
    parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        switch (message) {
        case WM_DRAWITEM: {
            const auto& item = *As<DRAWITEMSTRUCT*>(lParam);
            CHECK(item.hwndItem == list);
            CHECK(item.CtlID == ParentWindow::kControlId);
            drawn.push_back(item.itemData);
            return TRUE;
        }
        case WM_MEASUREITEM:
            measured.push_back(As<MEASUREITEMSTRUCT*>(lParam)->itemData);
            As<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 20;
            return TRUE;
        case WM_COMPAREITEM: {
            const auto& pair = *As<COMPAREITEMSTRUCT*>(lParam);
            CHECK(pair.hwndItem == list);
            ++compared;
            return pair.itemData1 < pair.itemData2 ? -1 : pair.itemData1 > pair.itemData2;
        }
        case WM_DELETEITEM: deleted.push_back(As<DELETEITEMSTRUCT*>(lParam)->itemData); return TRUE;
        default: return {};
        }
    };
    Make(kPlainStyle | LBS_OWNERDRAWVARIABLE | LBS_SORT);
    for (const ULONG_PTR data : {30, 10, 20})
        Send(list, LB_ADDSTRING, 0, data);
    CHECK(compared > 0);
    CHECK(measured == std::vector<ULONG_PTR>{30, 10, 20});
    CHECK(GetRectHeight(ItemRect(0)) == 20);

    ULONG_PTR data = 0;
    CHECK(Send(list, LB_GETTEXT, 0, &data) == 4);
    CHECK(data == 10);
    CHECK(Send(list, LB_GETITEMDATA, 2) == 30);
    CHECK(Send(list, LB_FINDSTRING, As<WPARAM>(-1), 20) == 1);
    CHECK(Send(list, LB_FINDSTRINGEXACT, As<WPARAM>(-1), 25) == LB_ERR);

    UpdateWindow(list);
    drawn.clear();
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    std::ranges::sort(drawn);
    CHECK(drawn == std::vector<ULONG_PTR>{10, 20, 30});

    // Typing does not hand the parent the typed text as if it were its data.
    compared = 0;
    SetFocus(child);
    TypeText("x");
    CHECK(compared == 0);

    Send(list, LB_DELETESTRING, 1);
    CHECK(deleted == std::vector<ULONG_PTR>{20});
    DestroyWindow(std::exchange(list, nullptr));
    std::ranges::sort(deleted);
    CHECK(deleted == std::vector<ULONG_PTR>{10, 20, 30});
}
