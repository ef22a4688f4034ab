#include "ring.h"

#include <brenvik/memory.h>
#include <incpriv/assertion.h>

#include <algorithm>

namespace {

constexpr char kGuard[Ring::kGuardSize + 1] = "[CircularBuffer]";
constexpr BYTE kFreshByte = 0xFF;
constexpr BYTE kConsumedByte = 0xDD;

} // namespace

Ring::Ring(BYTE* area, UINT capacity, UINT allocated, DWORD flags)
    : siMin{capacity}, siMax{capacity}, siCurrent{capacity}, siAlloc{allocated}, flags{flags}, pyBegin{area},
      pyEnd{area + capacity}, pyActive{area}, pyFree{area}
{
    Mem_Set(area, kFreshByte, allocated);
    Mem_Copy(pyEnd, kGuard, kGuardSize);
}

// How many of the bytes from this position lie before the end; the rest wrap round.
UINT Ring::BeforeEnd(const BYTE* position, UINT count) const { return std::min<UINT>(count, pyEnd - position); }

BYTE* Ring::Advance(BYTE* position, UINT count) const
{
    const UINT toEnd = pyEnd - position;
    return count < toEnd ? position + count : pyBegin + (count - toEnd);
}

void Ring::Write(const BYTE* data, UINT count)
{
    const UINT first = BeforeEnd(pyFree, count);
    Mem_Copy(pyFree, data, first);
    Mem_Copy(pyBegin, data + first, count - first);
    pyFree = Advance(pyFree, count);
    siUsed += count;
}

void Ring::Peek(UINT offset, UINT count, void* destination) const
{
    const BYTE* start = Advance(pyActive, offset);
    const UINT first = BeforeEnd(start, count);
    Mem_Copy(destination, start, first);
    Mem_Copy(static_cast<BYTE*>(destination) + first, pyBegin, count - first);
}

void Ring::Consume(UINT count)
{
    const UINT first = BeforeEnd(pyActive, count);
    Mem_Set(pyActive, kConsumedByte, first);
    Mem_Set(pyBegin, kConsumedByte, count - first);
    pyActive = Advance(pyActive, count);
    siUsed -= count;
    if (siUsed == 0)
        pyActive = pyFree = pyBegin;
}

bool Ring::IsGuardIntact() const { return Mem_Compare(pyEnd, kGuard, kGuardSize) == 0; }

void Ring::CheckInvariants() const
{
    ZO_ASSERT(pyBegin < pyEnd, "buffer->pyBegin < buffer->pyEnd");
    ZO_ASSERT(pyBegin <= pyActive, "buffer->pyBegin <= buffer->pyActive");
    ZO_ASSERT(pyActive <= pyEnd, "buffer->pyActive <= buffer->pyEnd");
    ZO_ASSERT(pyBegin <= pyFree, "buffer->pyBegin <= buffer->pyFree");
    ZO_ASSERT(pyFree <= pyEnd, "buffer->pyFree <= buffer->pyEnd");
    ZO_ASSERT(siMin <= siMax, "buffer->siMin <= buffer->siMax");
    ZO_ASSERT(siMin <= siCurrent, "buffer->siMin <= buffer->siCurrent");
    ZO_ASSERT(siMin <= siAlloc, "buffer->siMin <= buffer->siAlloc");
    ZO_ASSERT(siUsed <= siCurrent, "buffer->siUsed <= buffer->siCurrent");
    ZO_ASSERT(siUsed <= siMax, "buffer->siUsed <= buffer->siMax");
    ZO_ASSERT(siUsed <= siAlloc, "buffer->siUsed <= buffer->siAlloc");
    ZO_ASSERT(siCurrent <= siMax, "buffer->siCurrent <= buffer->siMax");
    ZO_ASSERT(siCurrent <= siAlloc, "buffer->siCurrent <= buffer->siAlloc");
    ZO_ASSERT(siMax <= siAlloc, "buffer->siMax <= buffer->siAlloc");
}
