// Bringing libraries and their sub-libraries up and down.
#pragma once

#include <windows.h>

#include <span>

// Each library defines this. The common entry point has run the static initialisers and written the trace line.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void* reserved);

// A row of an initialisation table. A negative result of its initialiser is a failure.
struct LibInitEntry {
    using Init = int WINAPI();
    using InitWithModule = int WINAPI(HINSTANCE module);
    using Term = void WINAPI();

    constexpr LibInitEntry() = default;
    constexpr LibInitEntry(Init* init, Term* term, LPCSTR message = nullptr) : init{init}, term{term}, message{message}
    {}
    constexpr LibInitEntry(InitWithModule* init, Term* term, LPCSTR message = nullptr)
        : initWithModule{init}, term{term}, message{message}
    {}

    Init* init = nullptr;
    InitWithModule* initWithModule = nullptr;
    Term* term = nullptr;
    LPCSTR message = nullptr;
};

using LibInitTable = std::span<const LibInitEntry>;

// Runs the rows in order and returns the last result. When a row fails, the rows before it are undone in reverse, and
// its result and message are stored through the pointers that are given.
int LibInitTable_Run(LibInitTable table, HINSTANCE module = nullptr, int* failure = nullptr, LPCSTR* message = nullptr);

// Calls the terminators, last row first.
void LibInitTable_Undo(LibInitTable table);

// Process attach after Dbg_Initialise: runs the table with assertions held back. When a row fails its message is
// traced, the diagnostics are uninitialised and the result is FALSE.
BOOL Library_Attach(LibInitTable table, HINSTANCE module);

// Process detach: undoes the table with assertions held back, and uninitialises the diagnostics.
void Library_Detach(LibInitTable table);

// The record of something that is initialised once and then counted. The first call must not race with another.
struct ApiInitInfo {
    using Init = int(void** data, UINT* count);
    using Uninit = void(void* data, UINT count);

    BOOL initialised;
    LONG cRefs;
    void* pvData;
    UINT count;
    Uninit* uninit;
};

// The first call returns the result of `init` (1 without one), later calls 0. A failure leaves the record unused.
int InitOnce_Initialise(ApiInitInfo& record, void* data, UINT count, ApiInitInfo::Init* init,
                        ApiInitInfo::Uninit* uninit);
void InitOnce_Uninitialise(ApiInitInfo& record);
