#include <controls/custom/layout_manager/layout_manager.h>
#include <tests/support/memory.h>
#include <tests/support/window.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct LayoutFixture {
    LayoutFixture() { REQUIRE(RegisterZoLayoutManager(GetModuleHandleA(nullptr)) > 0); }

    HWND AddLayout(HWND owner, DWORD style = 0) const
    {
        return CreateWindowA(WC_ZOLAYOUTMANAGERA, "", WS_CHILD | style, 0, 0, 0, 0, owner, nullptr, nullptr, nullptr);
    }

    // A child at a place in the parent's client area.
    HWND Child(LPCSTR className, DWORD style, const RECT& rect) const
    {
        return parent.Add(className, style, "", rect, ++lastId);
    }

    RECT Place(HWND child) const { return MapRect(nullptr, parent, WindowRect(child)); }

    // Resizes the parent so that its client area grows by the amounts.
    void Grow(int dx, int dy) const
    {
        const RECT outer = WindowRect(parent);
        SetWindowPos(parent, nullptr, 0, 0, GetRectWidth(outer) + dx, GetRectHeight(outer) + dy,
                     SWP_NOMOVE | SWP_NOZORDER);
    }

    SIZE Client() const
    {
        const RECT client = ClientRect(parent);
        return {client.right, client.bottom};
    }

    ParentWindow parent{{.style = WS_POPUP | WS_VISIBLE | WS_CAPTION, .rect = {40, 40, 440, 340}}};
    mutable int lastId = 200;
};

constexpr int Width(const RECT& rect) { return GetRectWidth(rect); }
constexpr int Height(const RECT& rect) { return GetRectHeight(rect); }

} // namespace

TEST_CASE_FIXTURE(LayoutFixture, "siblings stretch and follow the edges when the parent is resized")
{
    const HWND layout = AddLayout(parent);
    REQUIRE(layout);
    CHECK(HasStyle(parent, WS_THICKFRAME));
    CHECK(HasStyle(parent, WS_MAXIMIZEBOX));
    CHECK(!IsWindowVisible(layout));

    const SIZE client = Client();
    const HWND edit = Child("Edit", ES_MULTILINE | WS_BORDER, {10, 10, client.cx - 10, client.cy - 100});
    const HWND button =
        Child("Button", BS_PUSHBUTTON, {client.cx - 90, client.cy - 40, client.cx - 10, client.cy - 10});
    const HWND label = Child("Static", SS_LEFT, {10, client.cy - 40, 100, client.cy - 20});

    Grow(100, 60);
    const SIZE grown = Client();
    REQUIRE(grown.cx == client.cx + 100);
    REQUIRE(grown.cy == client.cy + 60);

    // The edit keeps its margins on three sides, and grows downwards but stays above the button.
    const RECT editPlace = Place(edit);
    CHECK(editPlace.left == 10);
    CHECK(editPlace.top == 10);
    CHECK(editPlace.right == grown.cx - 10);
    CHECK(editPlace.bottom > client.cy - 100);
    CHECK(editPlace.bottom < Place(button).top);

    // The button, which touched the right and bottom edges, is anchored there now and keeps its size.
    CHECK(Send(layout, QLMM_GETSIBLINGFLAGS, button) == (QLMA_RIGHT | QLMA_BOTTOM));
    CHECK(Place(button) == RECT{grown.cx - 90, grown.cy - 40, grown.cx - 10, grown.cy - 10});

    // The label stays at the left and widens in proportion.
    CHECK(Send(layout, QLMM_GETSIBLINGFLAGS, label) == (QLMA_LEFT | QLMA_TOP | QLMA_RIGHT));
    CHECK(Place(label).left == 10);
    CHECK(Width(Place(label)) > 90);
    CHECK(Height(Place(label)) == 20);

    // And back again.
    Grow(-100, -60);
    CHECK(Place(button) == RECT{client.cx - 90, client.cy - 40, client.cx - 10, client.cy - 10});
    CHECK(Place(edit).right == client.cx - 10);
    DestroyWindow(layout);
}

TEST_CASE_FIXTURE(LayoutFixture, "with a snap distance an edge that nearly touches counts as touching")
{
    const HWND layout = AddLayout(parent);
    const SIZE client = Client();
    Child("Edit", ES_MULTILINE, {10, 10, client.cx - 10, client.cy - 100});
    const HWND nearly = Child("Button", 0, {client.cx - 93, client.cy - 80, client.cx - 13, client.cy - 50});
    const HWND distant = Child("Button", 0, {10, client.cy - 40, 90, client.cy - 10});

    CHECK(Send(layout, QLMM_SETGAP, 4) == 0);
    CHECK(Send(layout, QLMM_SETGAP, -1) == 4);
    CHECK(Send(layout, QLMM_GETGAP) == 4);
    Grow(50, 0);
    CHECK(Send(layout, QLMM_GETSIBLINGFLAGS, nearly) == (QLMA_TOP | QLMA_RIGHT));
    const SIZE grown = Client();
    CHECK(Place(nearly) == RECT{grown.cx - 90, client.cy - 80, grown.cx - 10, client.cy - 50});
    CHECK(Send(layout, QLMM_GETSIBLINGFLAGS, distant) == (QLMA_LEFT | QLMA_BOTTOM));
    CHECK(Place(distant).left == 10);
    DestroyWindow(layout);
}

TEST_CASE_FIXTURE(LayoutFixture, "siblings are told apart by their windows, whatever comes and goes")
{
    const HWND layout = AddLayout(parent);
    const SIZE client = Client();
    const HWND corner = Child("Button", 0, {10, 10, 90, 40});
    const HWND doomed = Child("Edit", ES_MULTILINE, {10, 50, client.cx - 10, client.cy - 50});
    const HWND distant = Child("Button", 0, {client.cx - 90, client.cy - 40, client.cx - 10, client.cy - 10});
    Grow(20, 20);

    DestroyWindow(doomed);
    SetWindowPos(distant, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    Grow(40, 30);
    const SIZE grown = Client();
    CHECK(Place(corner) == RECT{10, 10, 90, 40});
    CHECK(Place(distant) == RECT{grown.cx - 90, grown.cy - 40, grown.cx - 10, grown.cy - 10});

    // A newcomer nearer the edges makes a new measurement, which leaves the earlier siblings where they are.
    const HWND newcomer = Child("Static", SS_LEFT, {4, 44, 60, 60});
    Grow(10, 10);
    const SIZE last = Client();
    CHECK(Place(corner) == RECT{10, 10, 90, 40});
    CHECK(Place(distant) == RECT{last.cx - 90, last.cy - 40, last.cx - 10, last.cy - 10});
    CHECK(Send(layout, QLMM_GETINDENT, QLMI_LEFT) == 4);
    CHECK(Send(layout, QLMM_GETSIBLINGFLAGS, newcomer) == (QLMA_LEFT | QLMA_TOP | QLMA_RIGHT));
    DestroyWindow(layout);
}

TEST_CASE_FIXTURE(LayoutFixture, "a sibling given its anchors is measured at the next learning, not moved before")
{
    const HWND layout = AddLayout(parent);
    const SIZE client = Client();
    const HWND wide = Child("Button", 0, {10, 10, client.cx - 10, 40});
    CHECK(Send(layout, QLMM_SETSIBLINGFLAGS, wide, QLMA_LEFT | QLMA_RIGHT | QLMA_TOP) == 0);
    CHECK(Send(layout, QLMM_GETSIBLINGFLAGS, wide) == (QLMA_LEFT | QLMA_RIGHT | QLMA_TOP));
    CHECK(Send(layout, QLMM_SETSIBLINGFLAGS, HWND{parent}, QLMA_LEFT) == -1);
    CHECK(Send(layout, QLMM_GETSIBLINGFLAGS, layout) == -1);

    // Sized without a measurement first: nothing moves.
    SendMessageA(parent, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx + 100, client.cy));
    CHECK(Place(wide) == RECT{10, 10, client.cx - 10, 40});

    Grow(100, 0);
    CHECK(Place(wide) == RECT{10, 10, client.cx + 90, 40});
    DestroyWindow(layout);
}

TEST_CASE_FIXTURE(LayoutFixture, "the parent may not shrink below its first size, and gets it back")
{
    // The first of the two wins, and the window is never shown.
    const HWND layout = AddLayout(parent, QLMS_MINORIGINAL | QLMS_MAXORIGINAL);
    CHECK((GetStyle(layout) & (QLMS_MINORIGINAL | QLMS_MAXORIGINAL)) == QLMS_MINORIGINAL);
    SetStyle(layout, QLMS_MAXORIGINAL | WS_VISIBLE);
    CHECK(GetStyle(layout) == (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | QLMS_MAXORIGINAL));
    SetStyle(layout, QLMS_MINORIGINAL | QLMS_MAXORIGINAL | WS_VISIBLE);
    CHECK(GetStyle(layout) == (WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | QLMS_MINORIGINAL));

    Child("Button", 0, {10, 10, 90, 40});
    const RECT original = WindowRect(parent);
    MINMAXINFO limits{};
    SendMessageA(parent, WM_GETMINMAXINFO, 0, As<LPARAM>(&limits));
    CHECK(limits.ptMinTrackSize == POINT{Width(original), Height(original)});

    SetWindowPos(parent, nullptr, 100, 90, Width(original) + 50, Height(original) + 40, SWP_NOZORDER);
    Send(layout, QLMM_RESTORESIZE);
    CHECK(WindowRect(parent) == RECT{100, 90, 100 + Width(original), 90 + Height(original)});
    Send(layout, QLMM_RESTORERECT);
    CHECK(WindowRect(parent) == original);
    DestroyWindow(layout);
}

TEST_CASE_FIXTURE(LayoutFixture, "a parent's frame gains a minimise box under QLMS_MAXORIGINAL, or stays as it was")
{
    HWND layout = AddLayout(parent, QLMS_MAXORIGINAL);
    CHECK(HasStyle(parent, WS_MINIMIZEBOX));
    CHECK(!HasStyle(parent, WS_MAXIMIZEBOX));
    DestroyWindow(layout);

    const ParentWindow plain{{.style = WS_POPUP | WS_VISIBLE}};
    layout = AddLayout(plain, QLMS_KEEPPARENTSTYLE);
    CHECK(!HasStyle(plain, WS_THICKFRAME));
    DestroyWindow(layout);
}

TEST_CASE_FIXTURE(LayoutFixture, "the indents")
{
    const HWND layout = AddLayout(parent);
    CHECK(Send(layout, QLMM_GETINDENT, QLMI_LEFT | QLMI_TOP) == -1);
    CHECK(Send(layout, QLMM_SETINDENT, QLMI_TOP | QLMI_BOTTOM, 7) == 0);
    CHECK(Send(layout, QLMM_GETINDENT, QLMI_TOP) == 7);
    CHECK(Send(layout, QLMM_GETINDENT, QLMI_BOTTOM) == 7);
    CHECK(Send(layout, QLMM_GETINDENT, QLMI_LEFT) == 0);
    CHECK(Send(layout, QLMM_SETINDENT, QLMI_LEFT, -1) == 0);
    CHECK(Send(layout, QLMM_SETINDENT, QLMI_LEFT | QLMI_BOTTOM, 3) == 7);
    DestroyWindow(layout);
}

TEST_CASE_FIXTURE(LayoutFixture, "one layout manager to a parent, and ten parents at most")
{
    const HWND first = AddLayout(parent);
    {
        const DebugOutput output;
        CHECK(!AddLayout(parent));
        char expected[80];
        wsprintfA(expected, "Failure to create layout control due to existing layout control: %08x!", first);
        CHECK(output.Contains(expected));
    }

    std::vector<std::unique_ptr<ParentWindow>> others;
    for (int i = 0; i < 9; ++i) {
        others.push_back(std::make_unique<ParentWindow>());
        CHECK(AddLayout(*others.back()));
    }
    const ParentWindow eleventh;
    {
        const ExpectAssertions expected{"0"};
        const DebugOutput output;
        CHECK(!AddLayout(eleventh));
        CHECK(output.Contains("Attempt to create layout control failed due to limit exceeded!"));
    }
    // A refused layout manager leaves the parent's procedure alone, and one that goes gives it back.
    CHECK(GetWindowLongA(eleventh, GWL_WNDPROC) != As<LONG>(&LayoutManager::ParentProc));
    DestroyWindow(first);
    CHECK(GetWindowLongA(parent, GWL_WNDPROC) != As<LONG>(&LayoutManager::ParentProc));
    CHECK(AddLayout(eleventh));
}

TEST_CASE_FIXTURE(LayoutFixture, "it tells itself apart, and answers the class queries")
{
    const HWND layout = AddLayout(parent);
    CHECK(Send(layout, QCCM_P_EXCHANGEINTERNALPARAM, 0, As<DWORD>(layout) ^ 0x1234) == 0x1234);
    CHECK(Send(layout, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(0, QCCIP_SET), 5) == 0);
    CHECK(Send(layout, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(0, 0xFFFF)) == 1);
    {
        const ExpectAssertions expected{"Unrecognised indent value"};
        CHECK(Send(layout, QCCM_P_EXCHANGEINTERNALPARAM, MAKEWPARAM(0, 7)) == 1);
    }
    CHECK(LayoutManager::IsLayoutManager(layout));
    CHECK(!LayoutManager::IsLayoutManager(parent.Add("Edit", 0, "", {0, 0, 10, 10}, 300)));
    CHECK(Send(layout, QCCM_P_GETQCLASS) == QWC_ZoLayoutManager);
    CHECK(Send(layout, QCCM_P_GETQCLASSVERSION) == 0x20000);
    CHECK(Send(layout, QCCM_P_GETBUILDTYPE) == QCCBT_ANSI);
    DestroyWindow(layout);
}

TEST_CASE_FIXTURE(LayoutFixture, "no block is left behind")
{
    const auto life = [&] {
        const HWND layout = AddLayout(parent);
        const SIZE client = Client();
        const HWND one = Child("Edit", ES_MULTILINE, {10, 10, client.cx - 10, client.cy - 10});
        Grow(10, 10);
        Grow(-10, -10);
        DestroyWindow(layout);
        DestroyWindow(one);
    };
    life();
    const LeakCheck blocks;
    life();
}

TEST_CASE("kinds of control keep to their default edges")
{
    const ParentWindow parent;
    const struct {
        LPCSTR className;
        DWORD style;
        UINT anchors;
    } rows[] = {
        {"Static", SS_LEFT, 7},        {"Static", SS_BLACKRECT, 3},
        {"Static", SS_USERITEM, 3},    {"Static", SS_SIMPLE, 7},
        {"Static", SS_BITMAP, 3},      {"Static", SS_OWNERDRAW, 7},
        {"Button", BS_PUSHBUTTON, 3},  {"Button", BS_AUTOCHECKBOX, 7},
        {"Button", BS_GROUPBOX, 15},   {"Edit", 0, 7},
        {"Edit", ES_MULTILINE, 15},    {"ListBox", 0, 15},
        {"ScrollBar", SBS_VERT, 14},   {"ComboBox", 0, 15},
        {"ComboBox", CBS_DROPDOWN, 7}, {"msctls_progress32", 0, 7},
    };
    for (const auto& row : rows) {
        CAPTURE(row.className);
        CAPTURE(row.style);
        const HWND child = parent.Add(row.className, row.style, "", {0, 0, 10, 10}, 300);
        CHECK(LayoutManager::DefaultAnchors(LayoutManager::KindOf(child)) == row.anchors);
        DestroyWindow(child);
    }
}

namespace {

int laterSeen = 0;
WNDPROC beforeLater = nullptr;

LRESULT CALLBACK LaterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    laterSeen += message == WM_USER;
    return CallWindowProcA(beforeLater, window, message, wParam, lParam);
}

} // namespace

TEST_CASE_FIXTURE(LayoutFixture, "a subclass that came later is not cut off when the layout manager goes")
{
    HWND layout = AddLayout(parent);
    laterSeen = 0;
    beforeLater = As<WNDPROC>(SetWindowLongA(parent, GWL_WNDPROC, As<LONG>(&LaterProc)));
    DestroyWindow(layout);
    SendMessageA(parent, WM_USER, 0, 0);
    CHECK(laterSeen == 1);

    // A new layout manager takes the parent's subclass over.
    layout = AddLayout(parent);
    const SIZE client = Client();
    const HWND button = Child("Button", 0, {client.cx - 90, client.cy - 40, client.cx - 10, client.cy - 10});
    Grow(30, 20);
    CHECK(Place(button).right == client.cx + 20);
    SendMessageA(parent, WM_USER, 0, 0);
    CHECK(laterSeen == 2);
    DestroyWindow(layout);
    SetWindowLongA(parent, GWL_WNDPROC, As<LONG>(beforeLater));
}

TEST_CASE("a sibling that goes or changes its place while the siblings move leaves the others to be placed")
{
    REQUIRE(RegisterZoLayoutManager(GetModuleHandleA(nullptr)) > 0);
    constexpr int kSiblings = 4;
    struct Stack {
        Stack()
        {
            for (int i = 0; i < kSiblings; ++i)
                siblings[i] = parent.Add("Button", 0, "", {10, 10 + 60 * i, 382, 60 + 60 * i}, 201 + i);
        }

        std::array<RECT, kSiblings> Places() const
        {
            std::array<RECT, kSiblings> places{};
            for (int i = 0; i < kSiblings; ++i)
                places[i] = PlaceOf(siblings[i]);
            return places;
        }

        // The one that the parent holds lowest.
        HWND Lowest() const
        {
            HWND lowest = GetWindow(siblings[0], GW_HWNDLAST);
            while (!std::ranges::count(siblings, lowest))
                lowest = GetWindow(lowest, GW_HWNDPREV);
            return lowest;
        }

        void Grow() const
        {
            const RECT outer = WindowRect(parent);
            SetWindowPos(parent, nullptr, 0, 0, GetRectWidth(outer) + 100, GetRectHeight(outer) + 60,
                         SWP_NOMOVE | SWP_NOZORDER);
        }

        ParentWindow parent{{.style = WS_POPUP | WS_VISIBLE | WS_CAPTION, .rect = {40, 40, 440, 340}}};
        const OwnedWindow layout{
            CreateWindowA(WC_ZOLAYOUTMANAGERA, "", WS_CHILD, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr)};
        std::array<HWND, kSiblings> siblings{};
    };

    std::array<RECT, kSiblings> before{}, due{};
    {
        const Stack quiet;
        before = quiet.Places();
        quiet.Grow();
        due = quiet.Places();
        for (int i = 0; i < kSiblings; ++i)
            REQUIRE(due[i] != before[i]);
    }

    enum Mischief { kDestroysItself, kGoesToBottom, kLowestToTop };
    for (const Mischief mischief : {kDestroysItself, kGoesToBottom, kLowestToTop}) {
        for (const int arrival : {1, 2}) {
            CAPTURE(mischief);
            CAPTURE(arrival);
            const Stack stack;
            int arrivals = 0;
            HWND gone = nullptr;
            const auto act = [&](HWND sibling) {
                if (mischief == kDestroysItself)
                    DestroyWindow(gone = sibling);
                const HWND moved = mischief == kLowestToTop ? stack.Lowest() : sibling;
                if (mischief != kDestroysItself)
                    SetWindowPos(moved, mischief == kGoesToBottom ? HWND_BOTTOM : HWND_TOP, 0, 0, 0, 0,
                                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            };
            std::vector<std::unique_ptr<MessageSpy>> spies;
            bool growing = false;
            for (const HWND sibling : stack.siblings) {
                spies.push_back(std::make_unique<MessageSpy>(sibling, [&, sibling](UINT message, WPARAM, LPARAM) {
                    if (growing && message == WM_WINDOWPOSCHANGED && ++arrivals == arrival)
                        act(sibling);
                    return Answer{};
                }));
            }
            growing = true;
            stack.Grow();
            growing = false;
            for (int i = 0; i < kSiblings; ++i) {
                CAPTURE(i);
                if (stack.siblings[i] != gone)
                    CHECK(PlaceOf(stack.siblings[i]) == due[i]);
            }
        }
    }
}
