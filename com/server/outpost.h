#pragma once

#include <ole2.h>

// Two pages outside the library's image, for the calls that may still arrive when the library has gone.
//
// The thread that loads the library is left with a timer, and its apartment with a class object. No other thread can
// kill the one or revoke the other, yet any thread may unload the library. So the timer enters through the outpost,
// and a class object that COM still holds at the end is handed over to it.
class Outpost {
public:
    // Has the calling thread run `callback` once, from its message loop, with the library held for the length of it.
    void StartTimer(void (*callback)());

    // The library is going. Takes over a reference on the class object, and frees the pages unless they are needed.
    void Close(IUnknown* classObject, bool onTimerThread);

private:
    struct Pages;

    Pages* pages = nullptr;
};
