/*
 * Starts the built hello program as a process of its own, waits for its button, presses it by
 * message and expects the exit code 0.
 */
#include <lumret/image_button.h>
#include <tests/support/window.h>

TEST_CASE("a program built against the installed tree shows its button, and ends when that is clicked")
{
    STARTUPINFOA startup{sizeof(startup)};
    PROCESS_INFORMATION started;
    REQUIRE(CreateProcessA("hello\\build\\hello.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &started));
    const KernelHandle process{started.hProcess}, thread{started.hThread};
    // Ends the program also when a REQUIRE leaves the test early.
    const ScopeExit end{[&] { TerminateProcess(process, EXIT_FAILURE); }};

    HWND button = nullptr;
    REQUIRE(PumpUntil([&] {
        // Window and button appear some time after the start, so both are looked up anew on every
        // try.
        const HWND window = FindWindowA("Hello", nullptr);
        button = window ? FindWindowExA(window, nullptr, WC_ZOIMAGEBUTTONA, nullptr) : nullptr;
        return button != nullptr;
    }));
    PostMessageA(button, BM_SETSTATE, TRUE, 0);
    PostMessageA(button, BM_SETSTATE, FALSE, 0);

    DWORD exitCode = STILL_ACTIVE;
    CHECK(PumpUntil([&] { return GetExitCodeProcess(process, &exitCode) && exitCode != STILL_ACTIVE; }));
    CHECK(exitCode == 0);
}
