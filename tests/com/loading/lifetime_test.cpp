// This program does not import Dostal, so that it can load and unload it. Each case has a thread, and so an apartment,
// of its own.
#include <dostal/collections.h>
#include <incpriv/com_ptr.h>
#include <tests/support/debug_output.h>
#include <tests/support/thread.h>

namespace {

constexpr char kDostal[] = "Dostal.dll";

// Asks COM without changing anything.
bool ThreadHasApartment()
{
    // S_FALSE means that the thread already had a single-threaded apartment, S_OK that this call
    // has just made one. The CoUninitialize below balances either.
    const HRESULT result = CoInitialize(nullptr);
    CoUninitialize();
    return result == S_FALSE;
}

HRESULT CreateCollection(CLSCTX context)
{
    // Released on return, so no object from the library outlives the call.
    ComPtr<ICollUnknown> collection;
    return CoCreateInstance(CLSID_EnumUnknown, nullptr, context, IID_ICollUnknown, collection.PutVoid());
}

// Dispatches the timers that come due before a new and slower one, and returns how many did.
int RunTimers()
{
    // The 100 ms timer marks the end of the wait: its message stops the loop without being
    // dispatched or counted.
    const UINT_PTR last = SetTimer(nullptr, 0, 100, nullptr);
    int count = 0;
    for (MSG message; GetMessageA(&message, nullptr, WM_TIMER, WM_TIMER) && message.wParam != last; ++count)
        DispatchMessageA(&message);
    KillTimer(nullptr, last);
    // KillTimer leaves messages already queued, so they are drained here, and those of the marker
    // are not counted.
    for (MSG message; PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE); count += message.wParam != last)
        DispatchMessageA(&message);
    return count;
}

} // namespace

TEST_CASE("loading brings COM up and offers EnumUnknown, and unloading undoes both")
{
    // Unloads once with the library's timer still pending and once after it has run.
    for (const bool pumps : {false, true}) {
        CAPTURE(pumps);
        Thread{[&] {
            LoadedModule dostal{LoadLibraryA(kDostal)};
            // The refusal shows that loading has already put this thread into a single-threaded
            // apartment.
            CHECK(CoInitializeEx(nullptr, COINIT_MULTITHREADED) == RPC_E_CHANGED_MODE);
            CHECK(CreateCollection(CLSCTX_INPROC_SERVER) == S_OK);
            if (pumps) {
                CHECK(RunTimers() == 1);
                // Checked only after the timer has run.
                CHECK(CreateCollection(CLSCTX_LOCAL_SERVER) == S_OK);
                CHECK(CreateCollection(CLSCTX_INPROC_SERVER) == S_OK);
            }

            dostal.Reset();
            CHECK(!GetModuleHandleA(kDostal));
            CHECK(RunTimers() == 0);
            CHECK(!ThreadHasApartment());
        }};
    }
}

TEST_CASE("unloading on another thread leaves that thread's COM alone, and nothing that calls into the library")
{
    Thread{[] {
        const HMODULE dostal = LoadLibraryA(kDostal);
        Thread{[&] {
            CoInitialize(nullptr);
            FreeLibrary(dostal);
            CHECK(ThreadHasApartment());
            CoUninitialize();
        }};
        CHECK(!GetModuleHandleA(kDostal));

        // Wine swallows a fault in a timer procedure, so it has to be seen on its way.
        static bool faulted;
        const Owner<void*, RemoveVectoredExceptionHandler> watch{
            AddVectoredExceptionHandler(TRUE, [](EXCEPTION_POINTERS* exception) WINAPI -> LONG {
                faulted |= exception->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION;
                // Only watches: the exception goes on to whoever would have handled it.
                return EXCEPTION_CONTINUE_SEARCH;
            })};
        // The timer belongs to this thread and outlived the unloading on the other one. It must
        // come once, without faulting, and not again.
        CHECK(RunTimers() == 1);
        CHECK(RunTimers() == 0);
        CHECK(FAILED(CreateCollection(CLSCTX_INPROC_SERVER)));
        // Loading brought COM up on this thread and the unloading elsewhere left it so, which
        // makes the balancing call fall to the test.
        CoUninitialize();
        CHECK(!faulted);
    }};
}

TEST_CASE("a later thread is not taken for the one that loaded the library and has ended")
{
    // Windows may give the second thread the id of the first, so an id alone does not identify the
    // loader.
    HMODULE dostal;
    Thread{[&] { dostal = LoadLibraryA(kDostal); }};
    Thread{[&] {
        CoInitialize(nullptr);
        FreeLibrary(dostal);
        CHECK(ThreadHasApartment());
        CoUninitialize();
    }};
}

TEST_CASE("a thread that is in the multithreaded apartment loads the library and stays there")
{
    Thread{[] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // The temporary unloads the library at the end of this check, so the next line covers both
        // loading and unloading.
        CHECK(LoadedModule{LoadLibraryA(kDostal)});
        CHECK(CoInitialize(nullptr) == RPC_E_CHANGED_MODE);
        CoUninitialize();
    }};
}

TEST_CASE("the process can end while the class is offered to others")
{
    // Left loaded on purpose until the process ends. The cases that expect GetModuleHandleA to
    // find nothing therefore have to run before this one.
    REQUIRE(LoadLibraryA(kDostal));
    CHECK(RunTimers() == 1);
}
