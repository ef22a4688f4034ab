// Ordinals that have no function behind them, and stay exported so that programs which bind them still load.
#include <incpriv/assertion.h>

namespace {

int NotYetImplemented()
{
    ZO_FAIL("not_yet_implemented");
    return 0;
}

} // namespace

extern "C" {

void WINAPI Reserved81() {}
void WINAPI Reserved82() {}
int WINAPI Reserved109(DWORD, DWORD, DWORD, DWORD) { return NotYetImplemented(); }
int WINAPI Reserved111(DWORD, DWORD, DWORD, DWORD) { return NotYetImplemented(); }
int WINAPI Reserved134(DWORD, DWORD, DWORD, DWORD) { return 0; }
int WINAPI Reserved135(DWORD, DWORD, DWORD, DWORD) { return 0; }

} // extern "C"
