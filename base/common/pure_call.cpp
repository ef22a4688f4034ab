#include <brenvik/runtime.h>
#include <incpriv/last_resort_box.h>

void WINAPI Rt_purecall()
{
    ShowLastResortBox("A pure virtual function was called. This is a fatal error, and indicates a serious error in the "
                      "implementation of the application",
                      "PureCall", MB_TASKMODAL | MB_ICONSTOP);
    ExitProcess(1);
}
