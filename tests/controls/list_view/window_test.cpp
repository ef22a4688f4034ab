/*
 * Tests the control as a window together with the system list view that it keeps as its child:
 * which styles, flags and image lists each of the two holds, how rows compare, when a sort
 * direction is forgotten, and what the mouse, the keyboard and an associated edit bar set off. A
 * message to f.list goes to the control and one to f.child to the list view beneath it, and many
 * checks compare the two after one change. Where the parent has a part to play, a test puts a
 * handler in onMessage and may replace it halfway.
 */
#include "fixture.h"

#include <algorithm>
#include <functional>
#include <lumret/edit_bar.h>
#include <lumret/edit_bar_binding.h>

TEST_CASE("the child wears the frame, and is always shown with the control")
{
    // The styles are shared out: the child gets the border, while LVS_SORTASCENDING stays with the
    // control and does not reach the child.
    ListFixture f{LVS_REPORT | LVS_SORTASCENDING | WS_BORDER | WS_VSCROLL, {10, 10, 300, 200}};
    CHECK((GetWindowLongA(f.list, GWL_STYLE) & (WS_BORDER | WS_VSCROLL)) == 0);
    CHECK((GetWindowLongA(f.list, GWL_STYLE) & LVS_SORTASCENDING) != 0);
    CHECK((GetWindowLongA(f.child, GWL_STYLE) & WS_BORDER) != 0);
    CHECK((GetWindowLongA(f.child, GWL_STYLE) & LVS_SORTASCENDING) == 0);
    CHECK(Send(f.list, QLVM_GETQLISTVIEWFLAGS, QLVF_EDITCELLSTYLE) == QLVECS_NOEDITCELL);

    // A change of view keeps the child's frame.
    SetWindowLongA(f.list, GWL_STYLE, (GetWindowLongA(f.list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_LIST | LVS_EDITLABELS);
    CHECK((GetWindowLongA(f.child, GWL_STYLE) & WS_BORDER) != 0);
    CHECK(Send(f.list, QLVM_GETQLISTVIEWFLAGS, QLVF_EDITCELLSTYLE) == QLVECS_EDITCELL);

    // So does a switch between the child's drawing of the report and the control's, with the scroll bar that the
    // child has shown for columns wider than itself.
    SetWindowLongA(f.list, GWL_STYLE, (GetWindowLongA(f.list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_REPORT);
    // At 400 pixels the column is wider than the control, which spans 290, so the child shows a
    // horizontal scroll bar. Its style bit must outlast both switches below.
    f.AddColumn("Wide", 400);
    f.AddRow({TextCell("a")});
    PumpMessages();
    REQUIRE((GetWindowLongA(f.child, GWL_STYLE) & WS_HSCROLL) != 0);
    for (const UINT extended : {UINT{QLVF_EXTENDEDREPORT}, 0u}) {
        f.SetFlags(QLVF_EXTENDEDREPORT, extended);
        CHECK((GetWindowLongA(f.child, GWL_STYLE) & (WS_BORDER | WS_HSCROLL)) == (WS_BORDER | WS_HSCROLL));
        CHECK(((GetWindowLongA(f.child, GWL_STYLE) & LVS_OWNERDRAWFIXED) != 0) == (extended != 0));
    }

    const HWND hidden = f.parent.Add(ZO_LISTVIEW_CLASSA, LVS_REPORT, "", {10, 220, 300, 300}, 101);
    ShowWindow(hidden, SW_HIDE);
    // A style change made while the control is hidden must not leave the child hidden afterwards.
    // IsWindowVisible is true only if the window and its parents all have WS_VISIBLE.
    SetWindowLongA(hidden, GWL_STYLE, GetWindowLongA(hidden, GWL_STYLE) | LVS_SHOWSELALWAYS);
    ShowWindow(hidden, SW_SHOW);
    CHECK(IsWindowVisible(GetWindow(hidden, GW_CHILD)));
}

TEST_CASE("the child is owner-drawn exactly while the application or the extended report draws its rows")
{
    ListFixture f;
    f.FillThree();
    // One after the other: the control's view and its own owner drawing, the extended report, and whether the child
    // then draws its rows.
    const struct {
        DWORD view;
        bool extended;
        // False when view has LVS_OWNERDRAWFIXED, or when the extended report is on in LVS_REPORT.
        // In LVS_ICON and LVS_SMALLICON the extended report makes no difference, and the child
        // goes on drawing.
        bool childDraws;
    } steps[] = {{LVS_REPORT, true, false},
                 {LVS_ICON, true, true},
                 {LVS_ICON, false, true},
                 {LVS_REPORT, false, true},
                 {LVS_SMALLICON, true, true},
                 {LVS_REPORT, true, false},
                 {LVS_REPORT | LVS_OWNERDRAWFIXED, true, false},
                 {LVS_REPORT | LVS_OWNERDRAWFIXED, false, false},
                 {LVS_REPORT, false, true},
                 {LVS_LIST | LVS_OWNERDRAWFIXED, false, false},
                 {LVS_REPORT, false, true}};
    for (const auto& [view, extended, childDraws] : steps) {
        INFO("view ", view, ", extended report ", extended);
        constexpr DWORD kViewStyles = LVS_TYPEMASK | LVS_OWNERDRAWFIXED;
        SetWindowLongA(f.list, GWL_STYLE, (GetWindowLongA(f.list, GWL_STYLE) & ~kViewStyles) | view);
        f.SetFlags(QLVF_EXTENDEDREPORT, extended ? QLVF_EXTENDEDREPORT : 0);
        CHECK(!(GetWindowLongA(f.child, GWL_STYLE) & LVS_OWNERDRAWFIXED) == childDraws);
    }
}

TEST_CASE("a field of flags changes only as a whole")
{
    ListFixture f;
    CHECK(f.Flags() == (QLVF_DEFAULT | QLVECS_EDITCELL));
    CHECK(Send(f.list, QLVM_SETQLISTVIEWFLAGS, 0x40, 0x40) == 0);
    CHECK(f.Flags(QLVF_MOVEONRETURN) == 0);
    // The mask comes first and the new bits second. The flag reads 0 afterwards, so the answer is
    // not the new state.
    CHECK(Send(f.list, QLVM_SETQLISTVIEWFLAGS, QLVF_UNMARKONCHANGE, 0) == QLVF_UNMARKONCHANGE);
    CHECK(f.Flags(QLVF_UNMARKONCHANGE) == 0);
    Send(f.list, QLVM_SETQLISTVIEWFLAGS, QLVF_SORTMIXEDBYTEXT, QLVF_SORTMIXEDBYTEXT | QLVF_SORTBYVALUE);
    CHECK(f.Flags(QLVF_SORTBYVALUE | QLVF_SORTMIXEDBYTEXT) == (QLVF_SORTBYVALUE | QLVF_SORTMIXEDBYTEXT));

    CHECK(Send(f.list, QLVM_SETIGNORECASE, FALSE) == 1);
    CHECK(Send(f.list, QLVM_GETIGNORECASE) == 0);
    CHECK(Send(f.list, QCCM_SETFOCUSCLR, 0, kGreen) == kGreen);
    CHECK(Send(f.list, QCCM_SETFOCUSSTYLE, QCCFS_ALWAYS) == QCCFS_ERROR);
    CHECK(Send(f.list, QCCM_GETFOCUSSTYLE) == QCCFS_ALWAYS);

    CHECK(Send(f.list, LVM_SETCALLBACKMASK, LVIS_FOCUSED | LVIS_SELECTED));
    CHECK(Send(f.list, LVM_GETCALLBACKMASK) == (LVIS_FOCUSED | LVIS_SELECTED));
    // The child keeps a bit that the control does not know of; the control answers only for its own.
    CHECK(Send(f.list, LVM_SETCALLBACKMASK, LVIS_SELECTED | LVIS_GLOW));
    CHECK(Send(f.child, LVM_GETCALLBACKMASK) == (LVIS_SELECTED | LVIS_GLOW));
    CHECK(Send(f.list, LVM_GETCALLBACKMASK) == LVIS_SELECTED);
}

TEST_CASE("hidden image lists stay with the control")
{
    ListFixture f;
    const OwnedImageList first{ImageList_Create(16, 16, ILC_COLOR24, 1, 1)};
    const OwnedImageList second{ImageList_Create(16, 16, ILC_COLOR24, 1, 1)};
    CHECK(Send(f.list, LVM_SETIMAGELIST, LVSIL_SMALL, first.Get()) == 0);
    // The answer is the image list that was there before. QLVSIL_COLUMN is a place of its own, so
    // its first answer is 0 although a small list is set.
    CHECK(Send(f.list, LVM_SETIMAGELIST, LVSIL_SMALL, second.Get()) == As<LRESULT>(first.Get()));
    CHECK(Send(f.list, LVM_SETIMAGELIST, QLVSIL_COLUMN, first.Get()) == 0);
    CHECK(Send(f.child, LVM_GETIMAGELIST, LVSIL_SMALL) == As<LRESULT>(second.Get()));

    // Hiding takes the list from the child, but the control still answers with it and gives it
    // back when the flag is cleared.
    f.SetFlags(QLVF_HIDEITEMIMAGES, QLVF_HIDEITEMIMAGES);
    CHECK(Send(f.child, LVM_GETIMAGELIST, LVSIL_SMALL) == 0);
    CHECK(Send(f.list, LVM_GETIMAGELIST, LVSIL_SMALL) == As<LRESULT>(second.Get()));
    f.SetFlags(QLVF_HIDEITEMIMAGES, 0);
    CHECK(Send(f.child, LVM_GETIMAGELIST, LVSIL_SMALL) == As<LRESULT>(second.Get()));
    // The two owners go out of scope before f, so the control lets go of the image lists here and
    // is not left holding handles whose owners are gone.
    Send(f.list, LVM_SETIMAGELIST, QLVSIL_COLUMN, 0);
    Send(f.list, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
}

namespace {

int CALLBACK ByData(LPARAM first, LPARAM second, LPARAM) { return first - second; }

} // namespace

TEST_CASE("numbers compare by value without overflow, and the parent orders owner-drawn rows")
{
    ListFixture f{LVS_REPORT | LVS_SORTASCENDING};
    f.AddColumn("Value");
    f.SetFlags(QLVF_SORTBYVALUE, QLVF_SORTBYVALUE);
    // Chosen to break a comparison by subtraction: 2147483647 minus -5 does not fit a LONG and
    // would wrap to -2147483644, placing the greatest value below -5. The index -1 names no row,
    // so the place comes from the sorting.
    for (const LONG value : {LONG{2147483647}, LONG{-5}, LONG{0}})
        CHECK(ZoListView_InsertLongItem(f.list, -1, value) >= 0);
    CHECK(f.Column(0) == std::vector<std::string>{"-5", "0", "2147483647"});

    ListFixture owner{LVS_REPORT | LVS_SORTASCENDING};
    owner.AddColumn("Drawn");
    std::vector<std::pair<ULONG_PTR, ULONG_PTR>> pairs;
    owner.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        if (message != WM_COMPAREITEM)
            return std::nullopt;
        const auto& pair = *As<COMPAREITEMSTRUCT*>(lParam);
        pairs.emplace_back(pair.itemData1, pair.itemData2);
        return static_cast<LRESULT>(pair.itemData1) - static_cast<LRESULT>(pair.itemData2);
    };
    for (const LPARAM data : {30, 10, 20}) {
        CellItemA cell{.mask = QCCIF_TYPE | QCCIF_PARAM, .nItem = -1, .lParam = data, .type = QCCIT_OWNERDRAW};
        Send(owner.list, QLVM_INSERTITEMA, 0, &cell);
    }
    REQUIRE(pairs.size() >= 2);
    // The second insert asks first: its data, 10, comes as itemData1 and the 30 already there as
    // itemData2.
    CHECK(pairs[0] == std::pair<ULONG_PTR, ULONG_PTR>{10, 30});
    for (int item = 0; item < 3; ++item)
        CHECK(Send(owner.list, QLVM_GETITEMDATA, item) == 10 * (item + 1));

    // A parent that reads the rows while it compares them still reads the right ones afterwards.
    owner.SetFlags(QLVF_HEADERSORT, QLVF_HEADERSORT);
    owner.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
        if (message != WM_COMPAREITEM)
            return std::nullopt;
        Send(owner.list, QLVM_GETITEMDATA, 0);
        const auto& pair = *As<COMPAREITEMSTRUCT*>(lParam);
        // The operands are swapped, so an ascending sort now gives 30, 20, 10, which the first
        // loop below checks.
        return static_cast<LRESULT>(pair.itemData2) - static_cast<LRESULT>(pair.itemData1);
    };
    // Takes the place of a click: the control gets the notification that its child would send it.
    NMLISTVIEW click{.hdr = {owner.child, 0, LVN_COLUMNCLICK}, .iItem = -1, .iSubItem = 0};
    REQUIRE(Send(owner.list, WM_NOTIFY, 0, &click));
    for (int item = 0; item < 3; ++item)
        CHECK(Send(owner.list, QLVM_GETITEMDATA, item) == 10 * (3 - item));
    // The parent's handler still orders the rows downwards, so 10, 20, 30 shows that LVM_SORTITEMS
    // goes by the function it is given.
    REQUIRE(Send(owner.list, LVM_SORTITEMS, 0, ByData));
    for (int item = 0; item < 3; ++item)
        CHECK(Send(owner.list, QLVM_GETITEMDATA, item) == 10 * (item + 1));
}

TEST_CASE("changes to the items forget the sort direction of the report's columns, as the flags say")
{
    // A column that is sorted again after the change sorts ascending when its direction was forgotten.
    const auto insertItem = [](HWND list) {
        // Index 9 lies past the rows, and the exact place does not matter, as the second click
        // sorts the new row in.
        LVITEMA item{.mask = LVIF_TEXT, .iItem = 9, .pszText = const_cast<LPSTR>("kiwi")};
        Send(list, LVM_INSERTITEMA, 0, &item);
    };
    const auto insertCell = [](HWND list) {
        CellItemA cell = TextCell("kiwi");
        cell.nItem = 9;
        Send(list, QLVM_INSERTITEMA, 0, &cell);
    };
    const auto deleteItem = [](HWND list) { Send(list, LVM_DELETEITEM, 0); };
    const auto sortItems = [](HWND list) { Send(list, LVM_SORTITEMS, 0, ByData); };
    const struct {
        const char* change;
        UINT flags;
        void (*make)(HWND list);
        // For LVM_INSERTITEMA and LVM_DELETEITEM this takes QLVF_UNMARKONCHANGE beside the sort
        // marks. QLVM_INSERTITEMA needs only QLVF_SORTMARKS, and QLVF_UNMARKONCHANGE alone does
        // not do it. LVM_SORTITEMS forgets with or without the marks.
        bool forgotten;
    } rows[] = {{"LVM_INSERTITEMA", QLVF_SORTMARKS | QLVF_UNMARKONCHANGE, insertItem, true},
                {"LVM_INSERTITEMA", QLVF_SORTMARKS, insertItem, false},
                {"LVM_DELETEITEM", QLVF_SORTMARKS | QLVF_UNMARKONCHANGE, deleteItem, true},
                {"LVM_DELETEITEM", QLVF_SORTMARKS, deleteItem, false},
                {"QLVM_INSERTITEMA", QLVF_SORTMARKS, insertCell, true},
                {"QLVM_INSERTITEMA", QLVF_UNMARKONCHANGE, insertCell, false},
                {"LVM_SORTITEMS", QLVF_SORTMARKS, sortItems, true},
                {"LVM_SORTITEMS", 0, sortItems, true}};
    for (const auto& [change, flags, make, forgotten] : rows) {
        INFO(std::string{change}, " with the flags ", flags);
        ListFixture f;
        f.FillThree();
        // The mask names all three flags, so those missing from the row are cleared and no default
        // gets in.
        f.SetFlags(QLVF_HEADERSORT | QLVF_SORTMARKS | QLVF_UNMARKONCHANGE, QLVF_HEADERSORT | flags);
        NMLISTVIEW click{.hdr = {f.child, 0, LVN_COLUMNCLICK}, .iItem = -1, .iSubItem = 0};
        REQUIRE(Send(f.list, WM_NOTIFY, 0, &click));
        make(f.list);
        // The first click sorted ascending. If the direction is forgotten this one does so again,
        // otherwise it sorts descending.
        REQUIRE(Send(f.list, WM_NOTIFY, 0, &click));
        const std::vector<std::string> names = f.Column(0);
        CHECK(std::ranges::is_sorted(names) == forgotten);
        CHECK(std::ranges::is_sorted(names, std::greater{}) == !forgotten);
    }
}

TEST_CASE("smaller requests to the control and its child")
{
    ListFixture f;
    f.FillThree();
    // The child is given the grid lines but not the check boxes, which the control keeps from it.
    Send(f.list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES,
         LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    CHECK(Send(f.child, LVM_GETEXTENDEDLISTVIEWSTYLE) == LVS_EX_GRIDLINES);

    DWORD reserved = 5;
    CHECK(Send(f.list, QLVM_GETCOLUMNCOUNT, 0, &reserved) == 3);
    CHECK(reserved == 0);

    // The arrows across never reach the system's list view, which would move the selection.
    LVITEMA focus{.state = LVIS_FOCUSED | LVIS_SELECTED, .stateMask = LVIS_FOCUSED | LVIS_SELECTED};
    Send(f.list, LVM_SETITEMSTATE, 1, &focus);
    SetWindowLongA(f.list, GWL_STYLE, (GetWindowLongA(f.list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_LIST);
    // The answer 1 and the unmoved focus show that the key went no further; the arrow down answers
    // 0, and the focus goes from row 1 to 2.
    CHECK(Send(f.list, WM_KEYDOWN, VK_RIGHT, 0) == 1);
    CHECK(Send(f.list, LVM_GETNEXTITEM, -1, LVNI_FOCUSED) == 1);
    CHECK(Send(f.list, WM_KEYDOWN, VK_DOWN, 0) == 0);
    CHECK(Send(f.list, LVM_GETNEXTITEM, -1, LVNI_FOCUSED) == 2);
    SetWindowLongA(f.list, GWL_STYLE, (GetWindowLongA(f.list, GWL_STYLE) & ~LVS_TYPEMASK) | LVS_REPORT);

    CHECK(Send(f.list, QLVM_AUTOSIZECOLUMNS, TRUE, 1000) == 0);
    CHECK(Send(f.list, LVM_GETCOLUMNWIDTH, 0) == 120);
    CHECK(Send(f.list, QLVM_AUTOSIZECOLUMNS, TRUE, 4) == 1);
    CHECK(Send(f.list, LVM_GETCOLUMNWIDTH, 0) < 120);

    CHECK(Send(f.list, QCCM_P_GETQCLASS) == QWC_ZoListView);
    CHECK(Send(f.child, QCCM_P_GETQCLASS) == QWC_QListViewChild);
    CHECK(Send(f.list, QCCM_P_GETQCLASSVERSION) == 0x20002);
    CHECK(Send(f.list, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(1, QCCIP_SET), 7) == 0);
    CHECK(Send(f.list, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(1, QCCIP_GET), 0) == 7);
    CHECK(Send(f.list, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(2, QCCIP_SET), 7) == 0);
}

TEST_CASE("hot tracking frames the icon under the mouse in the icon views")
{
    ListFixture f{LVS_SMALLICON};
    const OwnedImageList images = SolidImages({kBlack});
    Send(f.list, LVM_SETIMAGELIST, LVSIL_SMALL, images.Get());
    f.AddColumn("Name");
    f.AddRow({TextCell("first")});
    f.AddRow({TextCell("second")});
    RECT icon{.left = LVIR_ICON};
    REQUIRE(Send(f.child, LVM_GETITEMRECT, 0, &icon));
    const COLORREF edge = GetSysColor(COLOR_3DDKSHADOW);

    // Without the flag the mouse on the icon leaves no pixel of the edge colour, so a count above
    // 0 further down can be put down to the frame.
    MoveMouse(f.child, CentreOf(icon));
    PumpMessages();
    CHECK(CaptureClient(f.child).Count(edge, icon) == 0);

    f.SetFlags(QLVF_HOTTRACK, QLVF_HOTTRACK);
    MoveMouse(f.child, {CentreOf(icon).x + 1, CentreOf(icon).y});
    PumpMessages();
    CHECK(CaptureClient(f.child).Count(edge, icon) > 0);

    // Straight onto the next item, the frame goes with the mouse; it is drawn too where the child is given a device
    // context to paint into.
    RECT next{.left = LVIR_ICON};
    REQUIRE(Send(f.child, LVM_GETITEMRECT, 1, &next));
    MoveMouse(f.child, CentreOf(next));
    PumpMessages();
    const Picture moved = CaptureClient(f.child);
    CHECK(moved.Count(edge, next) > 0);
    CHECK(moved.Count(edge, icon) == 0);
    const RECT client = ClientRect(f.child);
    const Canvas canvas(GetRectWidth(client), GetRectHeight(client));
    // A device context in wParam asks the child to paint there instead of on the screen.
    CHECK(Send(f.child, WM_PAINT, static_cast<HDC>(canvas)) == 0);
    CHECK(canvas.Capture().Count(edge, next) > 0);

    // A corner away from both items, where no frame may be left.
    MoveMouse(f.child, {ClientRect(f.child).right - 5, ClientRect(f.child).bottom - 5});
    PumpMessages();
    CHECK(CaptureClient(f.child).Count(edge, icon) == 0);
}

TEST_CASE("a parent that hides or reads the list view while the bar asks about a button is asked no deeper")
{
    static const int registered = InitialiseZoEditBarA(GetModuleHandleA(nullptr));
    REQUIRE(registered > 0);
    const auto rowRect = [](HWND child) {
        RECT row{.left = LVIR_BOUNDS};
        Send(child, LVM_GETITEMRECT, 0, &row);
        return row;
    };
    const struct {
        const char* name;
        // The road by the mouse captures rowRect, so a plain function pointer, as answer has
        // below, would not do.
        std::function<void(const ListFixture&)> select;
    } roads[] = {{"by message",
                  [](const ListFixture& f) {
                      LVITEMA selected{.state = LVIS_SELECTED | LVIS_FOCUSED,
                                       .stateMask = LVIS_SELECTED | LVIS_FOCUSED};
                      Send(f.list, LVM_SETITEMSTATE, 0, &selected);
                  }},
                 {"by the mouse", [&](const ListFixture& f) { Click(f.child, CentreOf(rowRect(f.child))); }}};

    // Either may refresh the bar again, and so ask the next question: hiding sends WM_SHOWWINDOW before the window is
    // hidden, and a read of a row's state is among the messages after which the list view refreshes the bar.
    const struct {
        const char* name;
        void (*answer)(HWND list);
        bool visible;
    } parents[] = {{"hides it", [](HWND list) { ShowWindow(list, SW_HIDE); }, false},
                   {"reads a row", [](HWND list) { Send(list, LVM_GETITEMSTATE, 0, LVIS_SELECTED); }, true}};
    for (const auto& [road, select] : roads) {
        for (const auto& [parentDoes, answer, visible] : parents) {
            INFO(std::string{road}, ", the parent ", std::string{parentDoes});
            ListFixture f;
            f.AddColumn("Name");
            f.AddRow({TextCell("a")});
            const OwnedWindow bar{f.parent.Add(WC_ZOEDITBARA, QEBS_BUTTONMASK, "", {10, 270, 210, 290}, 101)};
            Send(bar, QEBM_SETASSOCIATE, f.list);

            // The bound keeps a failure short.
            int depth = 0;
            int deepest = 0;
            f.parent.onMessage = [&](UINT message, WPARAM, LPARAM lParam) -> Answer {
                // depth counts the questions that are still being answered. One asked from within
                // answer finds it at 1 and raises deepest to 2, so a deepest of 1 means asked at
                // least once and never nested. Once deepest is 10 the parent stops acting, which
                // ends the recursion.
                if (message == WM_NOTIFY && As<NMHDR*>(lParam)->code == QEBNM_GETBTNSTATE && deepest < 10) {
                    deepest = std::max(deepest, ++depth);
                    answer(f.list);
                    --depth;
                }
                return {};
            };
            select(f);
            // Taken off before the checks, so that no question asked during them hides the list or
            // adds to the count.
            f.parent.onMessage = {};
            CHECK(deepest == 1);
            CHECK(IsWindowVisible(f.list) == visible);
            // The selected row leaves the delete button enabled, even when the list view has been
            // hidden.
            CHECK(!(Send(bar, QEBM_GETBTNSTATE, QEBBID_DEL) & QEBBS_DISABLED));
        }
    }
}
