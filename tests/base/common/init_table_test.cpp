#include <incpriv/library.h>
#include <incpriv/trace.h>
#include <tests/support/debug_output.h>

namespace {

std::string calls;

template <char kName, int kResult>
int WINAPI Init()
{
    calls += kName;
    return kResult;
}

template <char kName>
void WINAPI Term()
{
    calls += {'~', kName};
}

int WINAPI InitWithModule(HINSTANCE module) { return module == GetModuleHandleA(nullptr) ? 2 : -9; }

constexpr LibInitEntry kTable[] = {
    {Init<'a', 0>, Term<'a'>, "first"},  {InitWithModule, Term<'b'>, "second"}, {},
    {Init<'c', -5>, Term<'c'>, "third"}, {Init<'d', 0>, Term<'d'>, "fourth"},
};

} // namespace

TEST_CASE("a failing row undoes the earlier ones in reverse")
{
    calls.clear();
    int failure = 0;
    LPCSTR message = "";
    CHECK(LibInitTable_Run(kTable, GetModuleHandleA(nullptr), &failure, &message) == -5);
    CHECK(calls == "ac~b~a");
    CHECK(failure == -5);
    CHECK(std::string{message} == "third");
}

TEST_CASE("a table that succeeds gives its last result, and is undone last row first")
{
    calls.clear();
    CHECK(LibInitTable_Run({}) == 0);
    CHECK(LibInitTable_Run(std::span{kTable, 3}, GetModuleHandleA(nullptr)) == 2);
    LibInitTable_Undo(kTable);
    CHECK(calls == "a~d~c~b~a");
}

TEST_CASE("a refused attach traces the row's message and lets reports through again")
{
    const DebugOutput output;
    CHECK(!Library_Attach(kTable, GetModuleHandleA(nullptr)));
    CHECK(output.Text() == "third\n");
    const ExpectAssertions expected{"heard"};
    Dbg_AssertionFailed("", 0, "heard");
}

TEST_CASE("a one-time record counts, and a failed first call leaves it unused")
{
    static int uninitialised;
    const auto uninit = [](void*, UINT count) { uninitialised += count; };
    ApiInitInfo record{};

    CHECK(InitOnce_Initialise(
              record, nullptr, 1, [](void**, UINT*) { return -1; }, uninit) == -1);
    CHECK(record.cRefs == 0);
    InitOnce_Uninitialise(record);

    CHECK(InitOnce_Initialise(record, &record, 10, nullptr, uninit) == 1);
    CHECK(InitOnce_Initialise(record, nullptr, 100, nullptr, uninit) == 0);
    InitOnce_Uninitialise(record);
    CHECK(uninitialised == 0);
    InitOnce_Uninitialise(record);
    CHECK(uninitialised == 10);
    CHECK(record.pvData == nullptr);
}

TEST_CASE("a Windows error is traced with the system's text, when there is one")
{
    const DebugOutput output;
    Trace_Win32Error(ERROR_ACCESS_DENIED);
    Trace_Win32Error(0x2FFFFFFF);
    Trace_Win32Error(ERROR_BAD_EXE_FORMAT); // its text has an insert
    REQUIRE(output.Lines().size() == 1);
    CHECK(output.Text().starts_with(" Win32 Error: 5 - Access"));
    CHECK(output.Text().ends_with("\r\n\n"));
}
