// The text over the bar, by the text kind of the style.
#include "progress.h"

#include <fennor/number_text.h>

#include <cstdlib>

namespace {

// A negative proportion, from a position below the range, gets one sign in front of the whole number.
LPCSTR SignOf(int proportion) { return proportion < 0 ? "-" : ""; }

} // namespace

Progress::TextBuffer Progress::FormatText() const
{
    TextBuffer buffer{};
    const int p = Proportion();
    const int whole = std::abs(p);
    switch (Style() & QPCS_TEXTMASK) {
    case QPCS_POSITION: ltostr(position, buffer.data(), -static_cast<int>(buffer.size()), 0); break;
    case QPCS_POSRANGE:
        if (from)
            wsprintfA(buffer.data(), "%2ld/(%2ld-%2ld)", position, to, from);
        else
            wsprintfA(buffer.data(), "%2ld/%2ld", position - from, to - from);
        break;
    case QPCS_RELRANGE: wsprintfA(buffer.data(), "%2ld/%2ld", position - from, to - from); break;
    case QPCS_FRACTION: wsprintfA(buffer.data(), "%s%d.%02d", SignOf(p), whole / 1000, whole % 1000 / 10); break;
    case QPCS_PERCENT:
        if (Style() & QPCS_DECIMALS)
            wsprintfA(buffer.data(), "%s%d.%02d%%", SignOf(p), whole / 10, whole % 10 * 10);
        else
            wsprintfA(buffer.data(), "%d%%", p / 10);
        break;
    case QPCS_WINDOWTEXT:
    case QPCS_CALLBACKTEXT: text.GetTerminated(buffer.size(), buffer.data()); break;
    }
    return buffer;
}
