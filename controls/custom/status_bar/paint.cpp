// Painting, and the size grip.
#include "status_bar.h"

#include <galdry/paint.h>
#include <hoskel/text.h>

namespace {

constexpr int kGripStep = 4;
constexpr int kTextIndent = 2;

void Line(HDC dc, POINT from, POINT to)
{
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

} // namespace

void DrawFrame(HDC dc, const RECT& area)
{
    Draw3dRect(dc, &area, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT), 1);
}

LRESULT StatusBar::OnEraseBackground(HDC dc) const
{
    const RECT client = ClientRect(hwnd);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    return TRUE;
}

LRESULT StatusBar::OnPaint(HDC dc) const
{
    if (dc)
        Paint(dc);
    else
        Paint(PaintDc{hwnd});
    return 0;
}

void StatusBar::Paint(HDC dc) const
{
    if (!Alive())
        return;
    const Selection selection{dc, font};
    const BackModeScope backMode{dc, TRANSPARENT};
    if (ShowsGrip())
        DrawGrip(dc);
    if (ShowsTray())
        DrawTray(dc);
    if (Has(QSBS_CLOCK))
        DrawClock(dc);
    DrawIndicators(dc);
    if (!IsRectEmpty(&layout.progress))
        DrawFrame(dc, layout.progress);
    DrawMainText(dc);
}

// Diagonal ridges, three lines each, from the bottom right corner up as far as the height allows.
void StatusBar::DrawGrip(HDC dc) const
{
    const auto [left, top, right, bottom] = layout.grip;
    int ridges = 4;
    while (ridges > 0 && kGripStep * ridges > bottom - top)
        --ridges;

    const GdiObject shadow{CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW))};
    const GdiObject highlight{CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT))};
    for (int ridge = 0; ridge < ridges; ++ridge) {
        const int step = kGripStep * ridge;
        const struct {
            HPEN pen;
            int offset;
        } lines[] = {{shadow, 3}, {shadow, 4}, {highlight, 5}};
        for (const auto& [pen, offset] : lines) {
            const Selection selection{dc, pen};
            Line(dc, {right - offset - step, bottom - 2}, {right - 1, bottom - offset - 1 - step});
        }
    }
}

void StatusBar::DrawMainText(HDC dc) const
{
    const QString<CHAR> text = mainText.Snapshot<CHAR>();
    if (!Alive())
        return;
    if (const int length = qs::Length(text.Get()); length > 0) {
        RECT area = layout.main;
        area.left += kTextIndent;
        const TextColourScope colour{dc, GetSysColor(COLOR_BTNTEXT)};
        SqueezeWriteA(dc, text, length, &area, DT_VCENTER | DT_SINGLELINE, nullptr);
    }
    if (!Has(QSBS_NOTEXTFRAME))
        DrawFrame(dc, layout.main);
}

// On the grip's lower right half.
bool StatusBar::IsOnGrip(POINT point) const
{
    const RECT& grip = layout.grip;
    return ShowsGrip() && PtInRect(&grip, point) &&
           (point.x - grip.left) + (point.y - grip.top) >= (GetRectWidth(grip) + GetRectHeight(grip)) / 2;
}

LRESULT StatusBar::OnNcHitTest(LPARAM lParam)
{
    POINT point = UnpackPoint(lParam);
    ScreenToClient(hwnd, &point);
    return IsOnGrip(point) ? HTBOTTOMRIGHT : Default(WM_NCHITTEST, 0, lParam);
}

LRESULT StatusBar::OnSetCursor() const
{
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(hwnd, &point);
    SetCursor(LoadCursorA(nullptr, IsOnGrip(point) ? IDC_SIZENWSE : IDC_ARROW));
    return 0;
}

// Left to the default procedure, the grip would size the bar rather than the parent.
LRESULT StatusBar::OnNcLeftButtonDown(WPARAM wParam, LPARAM lParam)
{
    if (wParam == HTBOTTOMRIGHT)
        return SendToParent(WM_NCLBUTTONDOWN, wParam, lParam);
    return Default(WM_NCLBUTTONDOWN, wParam, lParam);
}
