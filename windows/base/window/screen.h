#pragma once

#include <windows.h>

inline RECT ScreenRect() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

inline RECT WorkArea()
{
    RECT area;
    return SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0) ? area : ScreenRect();
}
