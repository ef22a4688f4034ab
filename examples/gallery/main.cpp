// One window with every control. Given a file name, the program writes a picture of that window and ends.
#include "panel.h"
#include "snapshot.h"

#include <algorithm>
#include <iterator>
#include <numeric>

namespace {

constexpr char kFrameClass[] = "Gallery";
constexpr char kPanelClass[] = "GalleryPanel";
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The third is wide enough for the hex view's lines of sixteen bytes and their characters, beside its scroll bar.
constexpr int kColumnWidths[] = {300, 330, 440};
constexpr int kRowHeights[] = {116, 140, 220};
constexpr int kColumns = std::size(kColumnWidths);
constexpr int kRows = std::size(kRowHeights);
constexpr int kGap = 16;
constexpr int kHeadingHeight = 26;
constexpr int kRuleOffset = 17;
constexpr int kStatusHeight = 24;

std::vector<std::unique_ptr<Panel>> panels;

int ColumnStart(int column) { return std::accumulate(kColumnWidths, kColumnWidths + column, kGap + column * kGap); }

int RowStart(int row) { return std::accumulate(kRowHeights, kRowHeights + row, kGap + row * (kHeadingHeight + kGap)); }

Place PlaceOf(Slot slot)
{
    if (slot == Slot::StatusBar)
        return {0, RowStart(kRows), ColumnStart(kColumns), kStatusHeight};
    const int column = static_cast<int>(slot) % kColumns;
    const int row = static_cast<int>(slot) / kColumns;
    return {ColumnStart(column), RowStart(row) + kHeadingHeight, kColumnWidths[column], kRowHeights[row]};
}

void PaintHeadings(HWND frame)
{
    LOGFONTA description;
    GetObjectA(GalleryFont(), sizeof description, &description);
    description.lfWeight = FW_BOLD;
    const HFONT bold = CreateFontIndirectA(&description);

    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(frame, &paint);
    const HGDIOBJ previous = SelectObject(dc, bold);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (const PanelEntry* entry : PanelEntry::All()) {
        if (entry->slot == Slot::StatusBar)
            continue;
        const Place place = PlaceOf(entry->slot);
        RECT heading{place.x, place.y - kHeadingHeight, place.x + place.width, place.y};
        DrawTextA(dc, entry->heading, -1, &heading, DT_SINGLELINE | DT_NOPREFIX);
        heading.top += kRuleOffset;
        DrawEdge(dc, &heading, EDGE_ETCHED, BF_TOP);
    }
    SelectObject(dc, previous);
    EndPaint(frame, &paint);
    DeleteObject(bold);
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: PaintHeadings(frame); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(frame, message, wParam, lParam);
    }
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const auto panel = reinterpret_cast<Panel*>(GetWindowLongPtrA(window, GWLP_USERDATA))) {
        if (const auto answer = panel->OnMessage(message, wParam, lParam))
            return *answer;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterWindowClass(HINSTANCE module, LPCSTR name, WNDPROC procedure)
{
    const WNDCLASSA description{.lpfnWndProc = procedure,
                                .hInstance = module,
                                .hIcon = LoadIconA(nullptr, IDI_APPLICATION),
                                .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                                .hbrBackground = GetSysColorBrush(COLOR_BTNFACE),
                                .lpszClassName = name};
    RegisterClassA(&description);
}

HWND CreateGallery(HINSTANCE module)
{
    RegisterWindowClass(module, kFrameClass, FrameProc);
    RegisterWindowClass(module, kPanelClass, PanelProc);

    RECT size{0, 0, ColumnStart(kColumns), RowStart(kRows) + kStatusHeight};
    AdjustWindowRect(&size, kFrameStyle, FALSE);
    const HWND frame = CreateWindowA(kFrameClass, "Lumret controls", kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                     size.right - size.left, size.bottom - size.top, nullptr, nullptr, module, nullptr);
    if (!frame)
        return nullptr;

    // The order of creation is the tab order.
    std::ranges::sort(PanelEntry::All(), {}, &PanelEntry::slot);
    for (const PanelEntry* entry : PanelEntry::All()) {
        const auto [x, y, width, height] = PlaceOf(entry->slot);
        const HWND window =
            CreateWindowExA(WS_EX_CONTROLPARENT, kPanelClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width,
                            height, frame, nullptr, module, nullptr);
        panels.push_back(entry->make(window));
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(panels.back().get()));
    }
    return frame;
}

void RunUntilClosed(HWND frame)
{
    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;) {
        if (!IsDialogMessageA(frame, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

} // namespace

void Say(const std::string& text)
{
    for (const auto& panel : panels)
        panel->OnStatus(text);
}

int WINAPI WinMain(HINSTANCE module, HINSTANCE, LPSTR, int)
{
    const HWND frame = CreateGallery(module);
    if (!frame)
        return 1;
    ShowWindow(frame, SW_SHOWNORMAL);

    bool succeeded = true;
    if (__argc > 1) {
        succeeded = SaveSnapshot(frame, __argv[1]);
        DestroyWindow(frame);
    } else {
        RunUntilClosed(frame);
    }
    panels.clear();
    return succeeded ? 0 : 1;
}
