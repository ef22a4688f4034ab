// Assertions. A broken precondition is reported and processing goes on, in every build.
//
// A source file whose reports must carry a unit name defines ZO_UNIT before its first include.
#pragma once

#include <brenvik/diagnostics.h>

#ifdef ZO_UNIT
#define ZO_SOURCE_FILE __FILE__ " [" ZO_UNIT "]"
#else
#define ZO_SOURCE_FILE __FILE__
#endif

// Off in the fast build, which skips the checks that scan a whole heap or table.
inline constexpr bool kFullChecks = ZO_FULL_CHECKS;

[[gnu::always_inline]] inline bool ReportUnless(bool holds, LPCSTR file, UINT line, LPCSTR text)
{
    if (!holds) [[unlikely]]
        Dbg_AssertionFailed(file, line, text);
    return holds;
}

// Reports the text when the condition is false, and yields the condition: if (!ZO_ASSERT(list, "NULL != pl")) return;
// The texts are part of the libraries' behaviour, which is why they are not made from the conditions.
#define ZO_ASSERT(condition, text) ReportUnless(static_cast<bool>(condition), ZO_SOURCE_FILE, __LINE__, text)

// Reports the text unconditionally.
#define ZO_FAIL(text) static_cast<void>(Dbg_AssertionFailed(ZO_SOURCE_FILE, __LINE__, text))

// The body of an export that is reserved but has no implementation, up to its failure result.
#define ZO_NOT_IMPLEMENTED(name) (Trace_PrintfA(name " - not yet implemented!\n"), ZO_FAIL("0"))
