// Owners of what GDI and USER32 hand out for painting.
#pragma once

#include <incpriv/owner.h>

#include <commctrl.h>

// const GdiObject brush{CreateSolidBrush(colour)}; declare it before the Selection that puts it into a device context.
template <class Handle>
struct GdiObject : Owner<Handle, DeleteObject> {
    GdiObject() = default;
    explicit GdiObject(Handle handle) : Owner<Handle, DeleteObject>{handle} {}
};

using OwnedMenu = Owner<HMENU, DestroyMenu>;
using OwnedIcon = Owner<HICON, DestroyIcon>;
using OwnedImageList = Owner<HIMAGELIST, ImageList_Destroy>;

// Keeps a pen, brush, font or bitmap selected into a device context. NULL selects nothing.
class [[nodiscard]] Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc{dc}, previous{object ? SelectObject(dc, object) : nullptr} {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection()
    {
        if (previous)
            SelectObject(dc, previous);
    }

    explicit operator bool() const { return previous; }

private:
    HDC dc;
    HGDIOBJ previous;
};

// Keeps one attribute of a device context at a value.
template <class Value, auto Set>
class [[nodiscard]] DcSetting {
public:
    DcSetting(HDC dc, Value value) : dc{dc}, previous{Set(dc, value)} {}
    DcSetting(const DcSetting&) = delete;
    DcSetting& operator=(const DcSetting&) = delete;
    ~DcSetting() { Set(dc, previous); }

private:
    HDC dc;
    Value previous;
};

using TextColourScope = DcSetting<COLORREF, SetTextColor>;
using BackColourScope = DcSetting<COLORREF, SetBkColor>;
using BackModeScope = DcSetting<int, SetBkMode>;

// Puts the whole state of a device context back: selections, colours, origins and clipping.
class [[nodiscard]] SavedDc {
public:
    explicit SavedDc(HDC dc) : dc{dc}, level{SaveDC(dc)} {}
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;
    ~SavedDc()
    {
        if (level)
            RestoreDC(dc, level);
    }

private:
    HDC dc;
    int level;
};

// The device context of a window's client area, of the whole window, or of the screen for NULL.
class WindowDc {
public:
    enum Area { kClient, kWholeWindow };

    explicit WindowDc(HWND window, Area area = kClient)
        : window{window}, dc{area == kClient ? GetDC(window) : GetWindowDC(window)}
    {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    ~WindowDc()
    {
        if (dc)
            ReleaseDC(window, dc);
    }

    operator HDC() const { return dc; }

private:
    HWND window;
    HDC dc;
};

// A memory device context that is compatible with another, or with the screen.
struct MemoryDc : Owner<HDC, DeleteDC> {
    explicit MemoryDc(HDC compatible = nullptr) : Owner{CreateCompatibleDC(compatible)} {}
};

// BeginPaint and EndPaint.
class PaintDc {
public:
    explicit PaintDc(HWND window) : window{window}, dc{BeginPaint(window, &paint)} {}
    PaintDc(const PaintDc&) = delete;
    PaintDc& operator=(const PaintDc&) = delete;
    ~PaintDc() { EndPaint(window, &paint); }

    operator HDC() const { return dc; }
    const RECT& Area() const { return paint.rcPaint; }
    const PAINTSTRUCT& Info() const { return paint; }

private:
    HWND window;
    PAINTSTRUCT paint{};
    HDC dc;
};

// Collects the painting of an area in a bitmap, in the target's own coordinates, and shows it at once when it ends.
// When there is no bitmap to be had, the painting goes straight to the target.
class OffScreenDc {
public:
    OffScreenDc(HDC target, const RECT& area)
        : target{target}, area{area}, bitmap{CreateCompatibleBitmap(target, area.right - area.left,
                                                                    area.bottom - area.top)},
          memory{target}, selection{memory, bitmap}
    {
        if (selection)
            SetWindowOrgEx(memory, area.left, area.top, nullptr);
    }
    ~OffScreenDc()
    {
        if (selection)
            BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, memory, area.left,
                   area.top, SRCCOPY);
    }

    operator HDC() const { return selection ? memory.Get() : target; }

private:
    HDC target;
    RECT area;
    GdiObject<HBITMAP> bitmap;
    MemoryDc memory;
    Selection selection;
};
