#pragma once

#include <windows.h>

// The bytes of a circular buffer, with a guard behind them. It knows nothing of threads.
struct Ring {
    static constexpr UINT kGuardSize = 16;

    // `area` has `allocated` bytes, and room for the guard behind them. The flags are only kept.
    Ring(BYTE* area, UINT capacity, UINT allocated, DWORD flags);

    UINT Free() const { return siCurrent - siUsed; }

    // The callers have seen to it that there is enough space, or data.
    void Write(const BYTE* data, UINT count);
    void Peek(UINT offset, UINT count, void* destination) const;
    void Consume(UINT count);

    void CheckInvariants() const;
    bool IsGuardIntact() const;

    const UINT siMin;
    const UINT siMax;
    const UINT siCurrent;
    UINT siUsed = 0;
    const UINT reservedCount = 0;
    const UINT siAlloc;
    const DWORD flags; // the buffer's creation flags, which the header that callers may read has here
    BYTE* const pyBegin;
    BYTE* const pyEnd;
    BYTE* pyActive; // the oldest byte
    BYTE* pyFree;   // where the next is written

private:
    BYTE* Advance(BYTE* position, UINT count) const;
    UINT BeforeEnd(const BYTE* position, UINT count) const;
};
