/*
 * Turns what the process writes to the debugger, and its breakpoints, into test results. A
 * vectored exception handler passes each text to OnLine, which appends it to one shared record
 * under a critical section. A DebugOutput is only a start index into that record, so several can
 * overlap. An unexpected assertion or break fails the running test unless an AssertionLog lives.
 * After FailOnLeakReports nothing is recorded any more, and a line that looks like a leak report
 * ends the process.
 */
#include "debug_output.h"

#include <incpriv/owner.h>

#include <atomic>

namespace {

constexpr std::string_view kAssertionMark = " : Assertion failed: ";

// Never destroyed: the libraries still write after the program's static objects have gone.
struct Record {
    Record() { InitializeCriticalSection(&section); }

    CRITICAL_SECTION section;
    Strings lines;
};

Record& TheRecord()
{
    static Record* record = new Record;
    return *record;
}

// Not a LockScope, whose assertion would make every test program import Brenvik.
auto LockRecord()
{
    EnterCriticalSection(&TheRecord().section);
    return ScopeExit{[] { LeaveCriticalSection(&TheRecord().section); }};
}

std::atomic<int> assertionLogs;
std::atomic<bool> leaksAreFatal;

// The expression of an assertion report; empty for any other line.
std::string ExpressionOf(const std::string& line)
{
    if (line == kDebugBreak)
        return line;
    const size_t mark = line.find(kAssertionMark);
    if (mark == std::string::npos)
        return {};
    const size_t start = mark + kAssertionMark.size();
    // The last character, the line break, is left out: "a.c : Assertion failed: x > 0\n" gives "x
    // > 0".
    return line.substr(start, line.size() - 1 - start);
}

void EndProcessIfLeakReport(std::string_view line)
{
    if (line.find("Outstanding") == line.npos && line.find(" leak") == line.npos)
        return;
    DWORD written;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line.data(), line.size(), &written, nullptr);
    // Ends the process at once with a failing exit code, whatever result main is about to return
    // or has returned.
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
}

void OnLine(const char* text)
{
    // By now the test run is over, so the line must not reach FAIL_CHECK below.
    if (leaksAreFatal)
        return EndProcessIfLeakReport(text);

    const auto lock = LockRecord();
    const std::string& line = TheRecord().lines.emplace_back(text);
    if (assertionLogs == 0 && !ExpressionOf(line).empty())
        FAIL_CHECK("unexpected report: " << line);
}

LONG WINAPI OnException(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode == static_cast<DWORD>(DBG_PRINTEXCEPTION_C)) {
        // OutputDebugStringA raises this exception with the text's address as its second
        // parameter. Continuing makes the raise return, so the writer goes on as if a debugger had
        // taken the text.
        OnLine(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    if (record.ExceptionCode == EXCEPTION_BREAKPOINT) {
        OnLine(kDebugBreak);
        // Resumes behind the one-byte int 3 instruction; resuming on it would raise the same break
        // again without end.
        exception->ContextRecord->Eip = reinterpret_cast<DWORD>(record.ExceptionAddress) + 1;
        return EXCEPTION_CONTINUE_EXECUTION;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void WatchDebugOutput()
{
    // Creates the record now, so that the handler does not have to do it in the middle of an
    // exception.
    TheRecord();
    AddVectoredExceptionHandler(TRUE, OnException);
}

void FailOnLeakReports() { leaksAreFatal = true; }

DebugOutput::DebugOutput() { Clear(); }

void DebugOutput::Clear()
{
    const auto lock = LockRecord();
    // Only this object's start moves. The lines stay, because an older DebugOutput may still refer
    // to them.
    first = TheRecord().lines.size();
}

Strings DebugOutput::Lines() const
{
    const auto lock = LockRecord();
    return {TheRecord().lines.begin() + first, TheRecord().lines.end()};
}

std::string DebugOutput::Text() const
{
    std::string text;
    for (const std::string& line : Lines())
        text += line;
    return text;
}

// A count and not a flag, so that an inner log can end while an outer one still allows reports.
AssertionLog::AssertionLog() { ++assertionLogs; }
AssertionLog::~AssertionLog() { --assertionLogs; }

Strings AssertionLog::Expressions() const
{
    Strings expressions;
    for (const std::string& line : output.Lines()) {
        if (std::string expression = ExpressionOf(line); !expression.empty())
            expressions.push_back(std::move(expression));
    }
    return expressions;
}

// The log is a member, so it still lives during this comparison and ends after it.
ExpectAssertions::~ExpectAssertions() { CHECK(log.Expressions() == expected); }
