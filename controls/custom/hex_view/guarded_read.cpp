#include "guarded_read.h"

// The copy is one string instruction, which a fault stops with the count of bytes still to go in ECX, and the handler
// goes on after it. Nothing else is on the stack at that point, so the function returns as though the copy had ended.
asm(R"(
    .text
    .globl _HexView_GuardedCopy
_HexView_GuardedCopy:
    push %esi
    push %edi
    mov 12(%esp), %edi
    mov 16(%esp), %esi
    mov 20(%esp), %ecx
    cld
    .globl _HexView_GuardedRead
_HexView_GuardedRead:
    rep movsb
    .globl _HexView_GuardedResume
_HexView_GuardedResume:
    mov 20(%esp), %eax
    sub %ecx, %eax
    pop %edi
    pop %esi
    ret
)");

extern "C" const char HexView_GuardedRead[];
extern "C" const char HexView_GuardedResume[];

namespace {

LONG CALLBACK EndFailedRead(EXCEPTION_POINTERS* exception)
{
    const DWORD code = exception->ExceptionRecord->ExceptionCode;
    CONTEXT& context = *exception->ContextRecord;
    if ((code != EXCEPTION_IN_PAGE_ERROR && code != EXCEPTION_ACCESS_VIOLATION) ||
        context.Eip != reinterpret_cast<DWORD>(HexView_GuardedRead))
        return EXCEPTION_CONTINUE_SEARCH;
    context.Eip = reinterpret_cast<DWORD>(HexView_GuardedResume);
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace

ReadGuard::ReadGuard() : handler{AddVectoredExceptionHandler(TRUE, EndFailedRead)} {}
