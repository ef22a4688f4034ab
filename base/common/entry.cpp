// The entry point of every library, in place of the compiler's start-up code.
#include <incpriv/library.h>
#include <incpriv/trace.h>

extern "C" void (*__CTOR_LIST__[])();

namespace {

// They run before any sub-library is up, so they must not allocate.
void RunStaticInitialisers()
{
    int last = 0;
    while (__CTOR_LIST__[last + 1])
        ++last;
    for (int i = last; i > 0; --i)
        __CTOR_LIST__[i]();
}

} // namespace

extern "C" BOOL WINAPI DllEntry(HINSTANCE module, DWORD reason, void* reserved)
{
    // A refused load is followed by a detach notification, although the failure has undone everything already.
    static bool attached;

    if (reason == DLL_PROCESS_ATTACH)
        RunStaticInitialisers();
    Trace_DllEvent(ZO_LIBRARY_NAME ".dll", module, reason, reserved, ZO_LOAD_ADDRESS);
    if (reason == DLL_PROCESS_ATTACH)
        return attached = DllMain(module, reason, reserved);
    return attached ? DllMain(module, reason, reserved) : TRUE;
}
