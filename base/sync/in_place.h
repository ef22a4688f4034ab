#pragma once

#include <windows.h>

#include <new>

// Static storage for an object whose life a sub-library's initialise and uninitialise decide.
template <class T>
class InPlace {
public:
    T* Construct() { return new (storage) T; }

private:
    alignas(8) BYTE storage[sizeof(T)];
};
