// Many lives of every control that applications can create, which must leave nothing behind.
#include "controls.h"

#include <incpriv/gdi.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>
#include <tests/support/window.h>

#include <functional>

namespace {

// Each control kind runs through the same life, and the process's holdings are compared before and
// after 200 repeats of it. The table of kinds gives the class, style, text and a callback that
// puts the control to use. One parent window serves all kinds, and the fixtures the callbacks
// share are made before any count is taken. Each kind has its own baseline, taken after two
// warm-up lives.
constexpr int kLives = 200;

// What a process holds: heap blocks, GDI objects and kernel handles.
struct Holdings {
    // The initializers do the measuring, so constructing a Holdings takes a snapshot at that
    // moment.
    int blocks = LiveBlocks();
    int gdiObjects = LiveGdiObjects();
    int handles = LiveHandles();

    // Compares field by field, so a gain in one count cannot hide behind a loss in another.
    bool operator==(const Holdings&) const = default;
};

doctest::String toString(const Holdings& held)
{
    return ("blocks " + std::to_string(held.blocks) + ", GDI objects " + std::to_string(held.gdiObjects) +
            ", handles " + std::to_string(held.handles))
        .c_str();
}

// One control: how to make it and what to do with it before it is painted.
struct Kind {
    LPCSTR className;
    DWORD style;
    LPCSTR text;
    // A std::function, since some callbacks capture the test's image list or byte array by
    // reference; those must outlive the table.
    std::function<void(HWND)> use;
};

} // namespace

TEST_CASE("every control is made, used, painted and destroyed many times, and gives back all it took")
{
    RegisterControls();

    // Lives until the test ends, so it counts equally in both snapshots.
    const OwnedImageList images = SolidImages({RGB(0x33, 0x66, 0x99)});
    BYTE bytes[1000];
    // The cast keeps the low eight bits: i = 37 gives 259, stored as 3.
    for (int i = 0; i < 1000; ++i)
        bytes[i] = static_cast<BYTE>(i * 7);

    const Kind kinds[] = {
        {WC_ZOIMAGEBUTTONA, QIBS_3DFRAME | QIBS_TEXT | QIBS_TOOLTIP, "Go",
         [&](HWND button) {
             Send(button, QCCM_SETIMAGELIST, QIBI_NORMAL, images.Get());
             Send(button, QIBM_SETTOOLTIPTEXT, 0, "Tip");
             Send(button, BM_SETSTATE, TRUE);
             Send(button, BM_SETSTATE, FALSE);
         }},
        {WC_ZOBUTTONBOXA, WS_TABSTOP | QIBS_3DFRAME | QIBS_TEXT | QIBS_IMAGERIGHT, "Box",
         [](HWND box) { SetWindowTextA(box, "A longer caption"); }},
        {WC_ZOEDITBARA, QEBS_ADD | QEBS_EDIT | QEBS_DEL | QEBS_MOVE | QEBS_HOTTRACK, "Fruit",
         [](HWND bar) {
             Send(bar, QEBM_ENABLETOOLTIPS, TRUE);
             Send(bar, QEBM_SETTOOLTIPTEXT, QEBBID_ADD, "Add a fruit");
             Send(bar, QEBM_SETSTICKY, TRUE);
             SetWindowTextA(bar, "Fruit and nuts");
         }},
        {WC_ZOEDITCELLA, ES_AUTOHSCROLL, "",
         [](HWND cell) {
             SetWindowTextA(cell, "some text to edit");
             Send(cell, EM_SETSEL, 2, 6);
             Send(cell, WM_CHAR, 'x');
         }},
        {WC_ZOLISTBOXA, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_BORDER | WS_VSCROLL, "",
         [](HWND list) {
             for (const LPCSTR text : {"pear", "apple", "quince", "damson", "cherry", "fig", "lime", "plum"})
                 Send(list, LB_ADDSTRING, 0, text);
             // An index of -1 applies the selection to every row.
             Send(list, LB_SETSEL, TRUE, -1);
             Send(list, QLBM_SORTITEMS, 1);
             // Seven of the eight rows remain, so destruction has rows to release as well.
             Send(list, LB_DELETESTRING, 3);
         }},
        {ZO_LISTVIEW_CLASSA, LVS_REPORT | LVS_EDITLABELS | WS_BORDER, "",
         [](HWND list) {
             CHECK(FillAndSortListView(list) == 5);
             CHECK(ListViewText(list, 0, 0) == "quince"); // the price, descending
         }},
        {WC_ZOHEXVIEWA, WS_VSCROLL, "",
         [&](HWND view) {
             HexViewData data{QHVDF_COPY, bytes, sizeof bytes};
             CHECK(Send(view, QHVM_SETDATA, 0, &data) == 1);
         }},
        {WC_ZOHYPERLINKA, 0, "A link",
         [](HWND link) {
             Send(link, QHLM_SETURL, 0, "https://example.com/");
             Send(link, QHLM_SETTIPTEXT, 0, "Opens the page");
         }},
        {WC_ZOPROGRESSA, 0, "",
         [](HWND bar) {
             Send(bar, QPCM_SETRANGE, 0, 200);
             Send(bar, QPCM_SETPOS, 120);
             Send(bar, QPCM_SETTEXTSTYLE, QPCS_POSRANGE);
             Send(bar, QPCM_SETTEXTA, 0, "Copying");
         }},
        {WC_ZOSTATUSBARA, QSBS_PROGRESS | QSBS_CLOCK | QSBS_SIZEGRIP, "Ready",
         [](HWND bar) {
             Send(bar, QSBM_SETINDICATOR, QSBI_CAPS, TRUE);
             Send(bar, QSBM_SETINDICATOR, QSBI_NUM, TRUE);
             Send(bar, QSBM_SHOWPROGRESS, TRUE);
             Send(bar, QSBM_SETAREATEXT, 0, "Reading");
         }},
    };

    // Visible, because Windows does not paint the children of a hidden window.
    const ParentWindow parent{{.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE}};
    for (const Kind& kind : kinds) {
        const std::string name = kind.className;
        CAPTURE(name);
        const auto live = [&] {
            const HWND control = parent.Add(kind.className, kind.style, kind.text);
            REQUIRE(control);
            kind.use(control);
            // RDW_UPDATENOW has the painting done before the call returns, not at some later pump.
            RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            CaptureClient(control);
            PumpMessages();
            DestroyWindow(control);
            // Handles what the destruction left in the queue before anything is counted.
            PumpMessages();
        };
        // The system keeps what it makes on first use; once, a GDI object came with the second life instead.
        live();
        live();
        const Holdings before;
        // A handle count of zero on both sides would compare equal and prove nothing.
        REQUIRE(before.handles > 0);
        for (int life = 0; life < kLives; ++life)
            live();
        // The temporary takes the second snapshot. One block kept per life would show here as 200
        // more.
        CHECK(Holdings{} == before);
    }
}
