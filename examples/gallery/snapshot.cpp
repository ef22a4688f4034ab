#include "snapshot.h"

#include <gdiplus.h>

namespace {

constexpr CLSID kPngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

void FinishPainting(HWND window)
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageA(&message);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

HBITMAP Capture(HWND window)
{
    RECT area;
    GetClientRect(window, &area);

    const HDC source = GetDCEx(window, nullptr, DCX_CACHE);
    const HDC memory = CreateCompatibleDC(source);
    const HBITMAP bitmap = CreateCompatibleBitmap(source, area.right, area.bottom);
    SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.right, area.bottom, source, 0, 0, SRCCOPY);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return bitmap;
}

} // namespace

bool SaveSnapshot(HWND window, const std::filesystem::path& file)
{
    ULONG_PTR token;
    if (const Gdiplus::GdiplusStartupInput input; Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return false;

    FinishPainting(window);
    const HBITMAP picture = Capture(window);
    const bool saved = Gdiplus::Bitmap{picture, nullptr}.Save(file.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
    DeleteObject(picture);
    Gdiplus::GdiplusShutdown(token);
    return saved;
}
