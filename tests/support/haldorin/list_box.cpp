// The tests' list-box module: both initialisers register Lumret's own list box, which is already loaded.
#include <incpriv/cast.h>

namespace {

constexpr WORD kInitialiseZoListBoxA = 12;

int RegisterListBox(HINSTANCE module)
{
    using Initialiser = int(WINAPI*)(HINSTANCE);
    const HMODULE lumret = GetModuleHandleA("Lumret.dll");
    const auto initialise =
        As<Initialiser>(lumret ? GetProcAddress(lumret, MAKEINTRESOURCEA(kInitialiseZoListBoxA)) : nullptr);
    return initialise ? initialise(module) : 0;
}

} // namespace

extern "C" int WINAPI InitialiseZoListBoxA(HINSTANCE module) { return RegisterListBox(module); }
extern "C" int WINAPI InitialiseZoListBoxW(HINSTANCE module) { return RegisterListBox(module); }
