// The range, the position and the steps.
#include "progress.h"

#include <algorithm>
#include <climits>

// The position in thousandths of the range, rounded as MulDiv does, but in 64 bits so that no range overflows.
int Progress::Proportion() const
{
    const LONGLONG span = LONGLONG{to} - from;
    if (span == 0)
        return 0;
    const LONGLONG scaled = (LONGLONG{position} - from) * kProportionScale;
    const LONGLONG rounded = (scaled < 0 ? scaled - span / 2 : scaled + span / 2) / span;
    return static_cast<int>(std::clamp<LONGLONG>(rounded, -INT_MAX, INT_MAX));
}

LRESULT Progress::SetRange(LONG newFrom, LONG newTo)
{
    if (newTo < newFrom)
        return FALSE;
    from = newFrom;
    to = newTo;
    position = std::clamp(position, from, to);
    Invalidate();
    return TRUE;
}

// The system's bar answers with the previous range's low words, or 0 when it refuses the new one.
LRESULT Progress::SetRangeInWords(LONG newFrom, LONG newTo)
{
    const LRESULT previous = MAKELONG(LOWORD(from), LOWORD(to));
    return SetRange(newFrom, newTo) ? previous : 0;
}

LRESULT Progress::GetRange(bool lower, PBRANGE* range) const
{
    if (range)
        *range = {from, to};
    return lower ? from : to;
}

// Neither bound moves the position, which may so lie outside the range.
LRESULT Progress::SetFrom(LONG value)
{
    const LONG previous = std::exchange(from, value);
    to = std::max(to, from);
    if (previous != from)
        Invalidate();
    return previous;
}

LRESULT Progress::SetTo(LONG value)
{
    const LONG previous = std::exchange(to, value);
    from = std::min(from, to);
    if (previous != to)
        Invalidate();
    return previous;
}

LRESULT Progress::SetPosition(LONG value) { return SetAndRepaint(position, std::clamp(value, from, to)); }

// Past either end the bar starts again: at `from` when the bar counts up, at `to` when the increment says it counts
// down, whichever way this one step went.
LRESULT Progress::Step(LONG delta)
{
    const LONGLONG next = LONGLONG{position} + (delta ? delta : increment);
    position = next < from || next > to ? (increment >= 0 ? from : to) : static_cast<LONG>(next);
    Invalidate();
    return TRUE;
}

template <class Value>
LRESULT Progress::SetAndRepaint(Value& member, Value value)
{
    const Value previous = std::exchange(member, value);
    if (previous != value)
        Invalidate();
    return previous;
}

template LRESULT Progress::SetAndRepaint(LONG&, LONG);
