// Functions on memory from any source.
#include <brenvik/memory.h>

#include <brenvik/runtime.h>
#include <incpriv/assertion.h>
#include <incpriv/cast.h>
#include <incpriv/platform_version.h>

namespace {

constexpr UINT_PTR kReferenceAddress = 4;

// Where an application's own memory may lie: from the lowest address up to, and not including, the end.
struct AddressRange {
    UINT_PTR lowest;
    UINT_PTR end;
};

constexpr AddressRange kNtApplicationRange{0x10000, 0x7FFEFFFF};
constexpr AddressRange kWindows95ApplicationRange{0x400000, 0xBFFFFFFF}; // and its successors

bool IsApplicationAddress(UINT_PTR address)
{
    const AddressRange range = IsWindowsNT() ? kNtApplicationRange : kWindows95ApplicationRange;
    return address >= range.lowest && address < range.end;
}

void FillByBytes(BYTE* block, const void* pattern, UINT length, UINT patternLength)
{
    for (BYTE* next = block; length; --length, ++next)
        *next = static_cast<const BYTE*>(pattern)[As<UINT_PTR>(next) % patternLength];
}

} // namespace

int WINAPI Mem_Compare(const void* first, const void* second, UINT length) { return Rt_memcmp(first, second, length); }
void WINAPI Mem_Move(void* destination, const void* source, UINT length) { Rt_memmove(destination, source, length); }
void WINAPI Mem_Zero(void* block, UINT length) { Rt_memset(block, 0, length); }
void WINAPI Mem_Set(void* block, BYTE value, UINT length) { Rt_memset(block, value, length); }

void WINAPI Mem_Copy(void* destination, const void* source, UINT length)
{
    const UINT_PTR distance = As<UINT_PTR>(destination) - As<UINT_PTR>(source);
    if (distance < length || -distance < length) {
        ZO_FAIL("PtrByteDiff(pvDest, pcvSrc) >= (PtrDiff)cb || PtrByteDiff(pvDest, pcvSrc) <= -(PtrDiff)cb");
        ZO_FAIL("PtrByteDiff(pcvSrc, pvDest) >= (PtrDiff)cb || PtrByteDiff(pcvSrc, pvDest) <= -(PtrDiff)cb");
    }
    Rt_memcpy(destination, source, length);
}

void WINAPI Mem_SetPattern(void* block, DWORD pattern, UINT length)
{
    auto* next = static_cast<BYTE*>(block);
    const UINT headLength = -As<UINT_PTR>(block) % sizeof(pattern);
    if (length > headLength) {
        FillByBytes(next, &pattern, headLength, sizeof(pattern));
        next += headLength;
        for (length -= headLength; length >= sizeof(pattern); length -= sizeof(pattern), next += sizeof(pattern))
            *reinterpret_cast<DWORD*>(next) = pattern;
    }
    FillByBytes(next, &pattern, length, sizeof(pattern));
}

void WINAPI Mem_SetPatternEx(void* block, const void* pattern, UINT length, UINT patternLength)
{
    if (patternLength != 0)
        FillByBytes(static_cast<BYTE*>(block), pattern, length, patternLength);
}

BOOL WINAPI Mem_IsBelowReference(const void* address, DWORD)
{
    return IsApplicationAddress(As<UINT_PTR>(address)) && As<UINT_PTR>(address) <= kReferenceAddress;
}

BOOL WINAPI Mem_IsAboveReference(const void* address, DWORD)
{
    return IsApplicationAddress(As<UINT_PTR>(address)) && As<UINT_PTR>(address) >= kReferenceAddress;
}

int WINAPI IsValidMemory(const void* address, UINT length, UINT flags)
{
    if (!(flags & (ZOIVMF_READ | ZOIVMF_WRITE | ZOIVMF_EXECUTE)))
        return -1;
    if ((flags & ZOIVMF_READ) && IsBadReadPtr(address, length))
        return 0;
    if ((flags & ZOIVMF_WRITE) && IsBadWritePtr(const_cast<void*>(address), length))
        return 0;
    return !(flags & ZOIVMF_EXECUTE) || !IsBadCodePtr(As<FARPROC>(address));
}
