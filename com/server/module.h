#pragma once

#include <windows.h>

// The state of the loaded library. It may be unloaded while neither count is above 0.
struct ServerModule {
    HINSTANCE handle;
    CRITICAL_SECTION lock; // keeps a factory from being made while the counts are read
    LONG serverLocks;
    LONG liveObjects;
};

inline constinit ServerModule serverModule{};
