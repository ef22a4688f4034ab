#include <lumret/image_button.h>

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE || (message == WM_COMMAND && wParam == MAKEWPARAM(IDOK, BN_CLICKED)))
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE module, HINSTANCE previous, LPSTR arguments, int show)
{
    InitialiseZoImageButtonA(module);
    RegisterClassA(&(WNDCLASSA){0, Procedure, 0, 0, module, 0, 0, GetSysColorBrush(COLOR_BTNFACE), 0, "Hello"});
    HWND window = CreateWindowA("Hello", "Hello", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 90, 90, 240, 140, 0, 0, module, 0);
    HWND button = CreateWindowA(WC_ZOIMAGEBUTTONA, "Goodbye", WS_CHILD | WS_VISIBLE | QIBS_TEXT | QIBS_IMAGELEFT, 50,
                                30, 130, 48, window, (HMENU)IDOK, module, 0);
    SendMessageA(button, WM_SETICON, ICON_BIG, (LPARAM)LoadIconA(0, IDI_INFORMATION));
    for (MSG message; GetMessageA(&message, 0, 0, 0) > 0;)
        DispatchMessageA(&message);
    return !DestroyWindow(window);
}
