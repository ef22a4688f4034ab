// The status bar.
//
// A layout cuts the areas from the right end of the client area in a fixed order and keeps their rectangles, by which
// painting, the hit tests and the tray's tooltip then go; it lays the progress bar over its area and repaints the
// whole bar. The bar follows its parent through a subclass of the parent (parent.cpp), which one bar at a time uses
// and which outlives it. Until the end of WM_CREATE the style copy is 0, the creation style stands in for it, and
// nothing is laid out.
#pragma once

#include <controls/core/control.h>
#include <controls/core/control_text.h>
#include <controls/core/item_vector.h>
#include <controls/core/tooltip.h>
#include <incpriv/gdi.h>
#include <lumret/status_bar.h>

#include <array>

inline constexpr int kAreaCount = 8;
inline constexpr UINT_PTR kClockTimer = 1999;
inline constexpr UINT kSecondsInterval = 1000;
inline constexpr UINT kMinutesInterval = 30000;
inline constexpr int kLeastProgressWidth = 80; // and the width that the progress bar's area starts with

// Whether the user's time format shows seconds.
bool ClockShowsSeconds();

// "CAPS" and the others, for a valid id.
LPCSTR IndicatorLabel(UINT id);

SIZE TrayIconSize();

// The sunken frame round an area.
void DrawFrame(HDC dc, const RECT& area);

class StatusBar : public WindowRecord {
public:
    using WindowRecord::WindowRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Moves the bar to its edge of the parent, as its placement says.
    void FollowParent() const;

private:
    enum Placement { kNoPlacement, kBottom, kTop, kKeepVertical };

    struct Indicator {
        UINT id;
        bool on;
    };

    // A custom area. No message sets the width, so it is always 0, and the area is never drawn.
    struct Area {
        int width = 0;
        HQSTRINGA text = nullptr; // or LPSTR_TEXTCALLBACKA
    };

    // Rectangles of the last layout; those of areas that were left out are empty.
    struct Layout {
        RECT grip, tray, clock, progress, main;
        std::array<RECT, QSBI_COUNT> indicators;
        std::array<RECT, kAreaCount> areas;
    };

    struct Borders {
        int horizontal, vertical, gap;
    };

    bool Has(DWORD bits) const { return (style ? style : creationStyle) & bits; }
    bool ShowsGrip() const;
    bool ShowsTray() const { return Has(QSBS_TRAY) && tray.Count() > 0; }
    bool ShowsProgress() const;

    // procedure.cpp
    LRESULT OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT OnNcCreate(const CREATESTRUCTA& creation, WPARAM wParam);
    LRESULT OnCreate(const CREATESTRUCTA& creation);
    LRESULT OnDestroy();
    LRESULT OnNcDestroy();
    LRESULT OnStyleChanging(int index, STYLESTRUCT& change) const;
    LRESULT OnStyleChanged(int index, const STYLESTRUCT& change);
    LRESULT OnWindowPosChanging(WINDOWPOS& position, WPARAM wParam);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    LRESULT SetMinimumHeight(int height);
    void AdoptDialogFont();

    // texts.cpp
    LRESULT SetMainText(LPCSTR text);
    bool IsValidArea(WPARAM index) const;
    LRESULT SetAreaText(WPARAM index, LPCSTR text);
    LRESULT GetAreaText(WPARAM index, LPSTR buffer) const;
    LRESULT GetBorders(int* target) const;
    LRESULT SetBorders(const int* source);

    // layout.cpp
    void LayOut();
    int MeasureMinimumHeight(HFONT measured) const;
    SIZE Extent(LPCSTR text, int length) const;

    // paint.cpp
    LRESULT OnEraseBackground(HDC dc) const;
    LRESULT OnPaint(HDC dc) const;
    void Paint(HDC dc) const;
    void DrawGrip(HDC dc) const;
    void DrawMainText(HDC dc) const;
    bool IsOnGrip(POINT point) const;
    LRESULT OnNcHitTest(LPARAM lParam);
    LRESULT OnSetCursor() const;
    LRESULT OnNcLeftButtonDown(WPARAM wParam, LPARAM lParam);

    // indicators.cpp
    LRESULT SetIndicator(WPARAM id, bool on);
    LRESULT RemoveIndicator(WPARAM id);
    void DrawIndicators(HDC dc) const;
    int ClockWidth() const;
    void DrawClock(HDC dc) const;
    void StartClock() const;
    LRESULT OnTimer();
    LRESULT InvalidateClock(bool erase) const;
    void OpenDateTimeSettings() const;

    // tray.cpp
    LRESULT InsertTrayItem(WPARAM index, const QSBTrayItem* item);
    LRESULT SetTrayItem(WPARAM index, const QSBTrayItem* item);
    LRESULT GetTrayItem(WPARAM index) const;
    LRESULT DeleteTrayItem(WPARAM index);
    int TrayWidth() const;
    int TrayItemAt(POINT point) const;
    void DrawTray(HDC dc) const;
    void CreateTooltip();
    void UpdateTipArea() const;
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseButton(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(NMHDR* header);
    void SupplyTip(NMHDR& header) const;

    // progress.cpp
    bool CreateProgress();
    LRESULT ShowProgress(bool show);
    LRESULT SetProgressWidth(int width);
    void PlaceProgress() const;

    DWORD style = 0;
    DWORD creationStyle = 0;
    Placement placement = kNoPlacement;
    bool creating = false;
    HWND followed = nullptr; // the parent whose subclass moves the bar

    ItemVector<QSBTrayItem> tray;
    Tooltip tooltip{*this};
    int tooltipItem = -1;

    bool showsSeconds = false;
    UINT clockInterval = kSecondsInterval;

    std::array<Indicator, QSBI_COUNT> indicators{};
    int indicatorCount = 0;

    HWND progress = nullptr;
    int progressWidth = kLeastProgressWidth;

    std::array<Area, kAreaCount> areas{};
    ControlText mainText{hwnd, false, 0};

    HFONT font = nullptr;
    GdiObject<HFONT> ownFont; // a font that was made for the bar, when no window had one
    int minimumHeight = 0;

    Layout layout{};
    Borders borders{2, 1, 2};
};

// The parent's subclass, which moves the bar with it: parent.cpp. FALSE when the parent already has a bar that follows
// it.
bool JoinParent(HWND parent, HWND bar);
void LeaveParent(HWND parent, HWND bar);

// Not exported: the bar has no wide form. It says so, and returns 0.
int WINAPI InitialiseZoStatusBarW(HINSTANCE module);

// The rows of the library's initialisation table.
int WINAPI ZoStatusBar_Initialise(HINSTANCE module);
void WINAPI ZoStatusBar_Uninitialise();
