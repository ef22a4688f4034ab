#include <galdry/com_window.h>

#include <incpriv/chars.h>
#include <incpriv/window.h>

namespace {

UINT QueryMessage()
{
    static UINT message;
    if (!message)
        message = RegisterWindowMessageA(COMWND_QUERY_MESSAGE);
    return message;
}

template <class Char>
HWND CreateAndQuery(DWORD exStyle, const Char* className, const Char* title, DWORD style, const RECT* rect, HWND parent,
                    HMENU menu, HINSTANCE module, void* parameter, const IID* iid, void** result)
{
    const POINT corner = rect ? POINT{rect->left, rect->top} : POINT{CW_USEDEFAULT, CW_USEDEFAULT};
    const SIZE size = rect ? SIZE{GetRectWidth(*rect), GetRectHeight(*rect)} : SIZE{CW_USEDEFAULT, CW_USEDEFAULT};
    OwnedWindow window{ZO_AW(Char, CreateWindowEx)(exStyle, className, title, style, corner.x, corner.y, size.cx,
                                                   size.cy, parent, menu, module, parameter)};
    return window && result && FAILED(ComWnd_Query(window, iid, result)) ? nullptr : window.Release();
}

} // namespace

HRESULT WINAPI ComWnd_Query(HWND window, const IID* iid, void** result)
{
    if (!IsWindow(window) || !iid || !result)
        return E_INVALIDARG;

    ComWndQuery query{*iid, nullptr, S_OK};
    const bool answered = SendMessageA(window, QueryMessage(), COMWND_QUERY_WPARAM, As<LPARAM>(&query));
    *result = answered ? query.pointer : nullptr;
    return answered ? query.hr : E_NOINTERFACE;
}

BOOL WINAPI ComWnd_HandleQuery(UINT message, WPARAM wParam, LPARAM lParam, IUnknown* object, BOOL* succeeded)
{
    auto* query = As<ComWndQuery*>(lParam);
    if (message != QueryMessage() || wParam != COMWND_QUERY_WPARAM || !object || !query)
        return FALSE;

    query->hr = object->QueryInterface(query->iid, &query->pointer);
    if (succeeded)
        *succeeded = SUCCEEDED(query->hr);
    return TRUE;
}

HWND WINAPI ComWnd_CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, const RECT* rect,
                                   HWND parent, HMENU menu, HINSTANCE module, void* parameter, const IID* iid,
                                   void** result)
{
    return CreateAndQuery(exStyle, className, title, style, rect, parent, menu, module, parameter, iid, result);
}

HWND WINAPI ComWnd_CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR title, DWORD style, const RECT* rect,
                                   HWND parent, HMENU menu, HINSTANCE module, void* parameter, const IID* iid,
                                   void** result)
{
    return CreateAndQuery(exStyle, className, title, style, rect, parent, menu, module, parameter, iid, result);
}
