// The hex view.
//
// The control shows a block that it may own (data.cpp), arranged in lines of items whose count follows from the font
// and the client area (layout.cpp). The scroll bar's position is the first line shown, and every layout starts again
// at 0. Painting formats only the lines that are visible, and never reads at or beyond the block's last byte, whatever
// the scroll position. Showing the scroll bar resizes the window, which lays it out again from inside the layout: that
// nested layout's values stand, and it does not hide the bar that is being shown.
#pragma once

#include "control_base.h"

#include <lumret/hex_view.h>

// How the bytes of a layout fall into lines.
struct LineInfo {
    int charWidth = 0;
    int lineHeight = 0;
    int itemsPerLine = 0; // characters or digits for the text-only and the continuous display
    int itemWidth = 0;
    int lines = 0; // whole lines in the height
};

class HexView : public ControlBase {
public:
    explicit HexView(HWND hwnd);

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool OnFontChanged(HFONT font) override;
    void OnTextColourChanged(COLORREF previous, COLORREF colour) override;
    COLORREF SetItemTextColour(int item, COLORREF colour) override;
    void OnBkColourChanged(COLORREF previous, COLORREF colour) override;
    void OnStyleChanged(const STYLESTRUCT& change) override;
    void OnExStyleChanged(const STYLESTRUCT& change) override;
    void OnStyleChanging(STYLESTRUCT& change) override;
    void OnCustomDataChanged(LPARAM previous, LPARAM value) override;
    void DoPaint(HDC dc) override;

private:
    DWORD Comparable(DWORD windowStyle) const override;

    bool Has(DWORD bits) const { return style & bits; }
    UINT GroupCode() const { return style & QHVS_GROUPMASK; }
    bool HasData() const { return data.pv && data.cb; }

    // procedure.cpp
    LRESULT OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCreate(const CREATESTRUCTA& creation);
    LRESULT OnCreate(const CREATESTRUCTA& creation);
    LRESULT OnDestroy();
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnRelayed(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnClick();
    LRESULT SetMetrics(const HexViewMetrics* values);
    LRESULT GetMetrics(HexViewMetrics* values) const;
    LRESULT GetData(HexViewData* description) const;

    // data.cpp
    bool SetData(const HexViewData& description);
    void ReleaseData();

    // layout.cpp
    RECT DrawingArea() const;
    LineInfo ComputeLineInfo(HDC dc, int width, int height) const;
    LineInfo CurrentLineInfo() const;
    void Layout();
    void HideScrollBars() const;
    int BytesPerLine(const LineInfo& info) const;

    // paint.cpp
    LRESULT OnPrint(HDC dc, LPARAM options) const;
    void DrawFocus(HDC dc) const;
    void DrawWindowText(HDC dc, const RECT& area) const;
    void DrawContinuous(HDC dc, const RECT& area, const LineInfo& info) const;
    void DrawCharacters(HDC dc, const RECT& area, const LineInfo& info, int perLine) const;
    void DrawItems(HDC dc, const RECT& area, const LineInfo& info) const;
    void DrawItemsAndText(HDC dc, const RECT& area, const LineInfo& info) const;

    // scroll.cpp
    LRESULT OnVScroll(WPARAM wParam);
    LRESULT OnKeyDown(WPARAM key);
    void ScrollTo(LONGLONG position);

    // clipboard.cpp
    LRESULT CopyToClipboard(UINT flags, LPCSTR separator) const;
    HRESULT CopyText(UINT content, LPCSTR separator, int separatorLength) const;
    HRESULT CopyBinary(UINT content) const;
    UINT CopiedBytesPerLine() const;

    // file.cpp
    template <class Char>
    LRESULT LoadFile(const Char* path);

    HexViewData data{};
    HexViewMetrics metrics{4, 2, 2, 2, 4};
    int linesPerPage = 0;
    const UINT clipboardFormat;
    bool showingBar = false; // the layout is showing the scroll bar
};
