// Where the tracer's settings come from. Nothing here is locked: words are read and written whole, and the store comes
// and goes only while libraries start and end.
#pragma once

#include <hoskel/trace.h>

struct TraceStoreTable {
    decltype(&Trace_SetClsFlags) setClassFlags;
    decltype(&Trace_GetClsFlags) getClassFlags;
    decltype(&Trace_SetDWord) setWord;
    decltype(&Trace_GetDWord) getWord;
};

inline constexpr TraceStoreTable kLocalSettings{Trace_SetClsFlags, Trace_GetClsFlags, Trace_SetDWord, Trace_GetDWord};

// The local routines, or the remote store's while that is in use.
inline constinit TraceStoreTable traceSettings = kLocalSettings;
