#include "outpost.h"

#include <base/common/late_bound/late_bound.h>

#include <algorithm>
#include <utility>

// The code that is copied to the first page. It finds the members of Outpost::Pages on the second from its own address.
asm(R"(
    .text
    .intel_syntax noprefix
    .set KILL_TIMER, 0x1000
    .set HOLD_MODULE, 0x1004
    .set FREE_MODULE, 0x1008
    .set TIMER_CALLBACK, 0x100C
    .set TIMER_ID, 0x1010
    .set HOLD_FROM_ADDRESS, 4

_outpostOnTimer:
    push ebx
    call 1f
1:  pop ebx
    and ebx, ~0xFFF
    push dword ptr [ebx + TIMER_ID]
    push 0
    call [ebx + KILL_TIMER]
    push 0
    push esp
    push dword ptr [ebx + TIMER_CALLBACK]
    push HOLD_FROM_ADDRESS
    call [ebx + HOLD_MODULE]
    test eax, eax
    jz 3f
    mov eax, [ebx + TIMER_CALLBACK]
    test eax, eax
    jz 2f
    call eax
2:  push dword ptr [esp]
    call [ebx + FREE_MODULE]
3:  mov dword ptr [ebx + TIMER_ID], 0
    pop eax
    pop ebx
    ret 16

_outpostQueryInterface:
    mov eax, [esp + 12]
    mov dword ptr [eax], 0
    mov eax, 0x80004002 # E_NOINTERFACE
    ret 12
_outpostCount:
    mov eax, 1
    ret 4
_outpostCreateInstance:
    mov eax, [esp + 16]
    mov dword ptr [eax], 0
    mov eax, 0x80080008 # CO_E_SERVER_STOPPING
    ret 16
_outpostLockServer:
    xor eax, eax
    ret 8
_outpostEnd:
    .att_syntax
)");

extern "C" const BYTE outpostOnTimer[], outpostQueryInterface[], outpostCount[], outpostCreateInstance[],
    outpostLockServer[], outpostEnd[];

namespace {

constinit LateBoundModule user32{"USER32.DLL"};

} // namespace

struct Outpost::Pages {
    BYTE code[0x1000];
    decltype(&KillTimer) killTimer;
    decltype(&GetModuleHandleExA) holdModule;
    decltype(&FreeLibrary) freeModule;
    void (*volatile callback)(); // NULL once the library has gone
    volatile UINT_PTR timer;     // 0 once the timer's call has ended
    const BYTE* deadFactory[5];  // the methods of an IClassFactory that makes nothing

    const BYTE* CopyOf(const BYTE* label) const { return code + (label - outpostOnTimer); }
};

void Outpost::StartTimer(void (*callback)())
{
    static_assert(offsetof(Pages, killTimer) == 0x1000 && offsetof(Pages, timer) == 0x1010);

    // The addresses must be the system's own, not those of import stubs in this library.
    const HMODULE kernel32 = GetModuleHandleA("KERNEL32.DLL");
    const auto setTimer = As<decltype(&SetTimer)>(user32.Resolve("SetTimer"));
    pages = static_cast<Pages*>(VirtualAlloc(nullptr, sizeof(Pages), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!pages)
        return;
    std::copy(outpostOnTimer, outpostEnd, pages->code);
    pages->killTimer = As<decltype(&KillTimer)>(user32.Resolve("KillTimer"));
    pages->holdModule = As<decltype(&GetModuleHandleExA)>(GetProcAddress(kernel32, "GetModuleHandleExA"));
    pages->freeModule = As<decltype(&FreeLibrary)>(GetProcAddress(kernel32, "FreeLibrary"));
    pages->callback = callback;
    std::ranges::transform(std::initializer_list<const BYTE*>{outpostQueryInterface, outpostCount, outpostCount,
                                                              outpostCreateInstance, outpostLockServer},
                           pages->deadFactory, [&](const BYTE* label) { return pages->CopyOf(label); });

    DWORD protection;
    if (!setTimer || !pages->killTimer || !pages->holdModule ||
        !VirtualProtect(pages->code, sizeof(pages->code), PAGE_EXECUTE_READ, &protection)) {
        VirtualFree(std::exchange(pages, nullptr), 0, MEM_RELEASE);
        return;
    }
    FlushInstructionCache(GetCurrentProcess(), pages->code, sizeof(pages->code));
    pages->timer = setTimer(nullptr, 0, 0, As<TIMERPROC>(pages->code));
}

void Outpost::Close(IUnknown* classObject, bool onTimerThread)
{
    classObject->AddRef();
    const bool heldByOthers = classObject->Release() > 1;
    if (!heldByOthers)
        classObject->Release();
    if (!pages)
        return;

    pages->callback = nullptr;
    if (heldByOthers)
        *reinterpret_cast<const void**>(classObject) = pages->deadFactory;

    // A timer that cannot be killed on its own thread is in the middle of its call, and is what unloads the library.
    const bool timerIsOver = onTimerThread && (!pages->timer || pages->killTimer(nullptr, pages->timer));
    if (timerIsOver && !heldByOthers)
        VirtualFree(pages, 0, MEM_RELEASE);
}
