// The mode: the type of the value being edited, the options that go with it, and the format mask.
#include "edit_cell.h"

#include <algorithm>

namespace {

constexpr DWORD kTypes[] = {0,          QCCIT_LONG,     QCCIT_DOUBLE,   QCCIT_STRING,   QCCIT_TIME,
                            QCCIT_DATE, QCCIT_DATETIME, QCCIT_TIMEDATE, QCCIT_DURATION, ECM_CALLBACK};
constexpr DWORD kOptions = ECM_VALIDATEONKILLFOCUS | ECM_NOSECONDS | ECM_LOWERCASE | ECM_UPPERCASE | ECM_NOVALIDATE;

bool IsValidMode(DWORD mode) { return std::ranges::count(kTypes, mode & ~kOptions); }

} // namespace

// Setting some of the type's bits can leave one that does not exist, which counts as none.
int EditCell::Type() const { return IsValidMode(nMode) ? nMode & ECM_TYPEMASK : 0; }

DWORD EditCell::SetMode(DWORD mode)
{
    if (IsValidMode(mode))
        return std::exchange(nMode, mode);
    Trace_PrintfA("QECM_SETMODE: ignoring invalid mode %04X!\n", mode);
    return nMode;
}

DWORD EditCell::SetModeBits(DWORD mask, DWORD bits)
{
    const DWORD previous = nMode & mask;
    if (IsValidMode(bits))
        nMode = (nMode & ~mask) | (bits & mask);
    else
        Trace_PrintfA("QECM_SETMODE: ignoring invalid mode mask %04X!\n", bits);
    return previous;
}

LRESULT EditCell::SetFormatMask(LPCSTR mask)
{
    if (mask)
        return qs::Assign(hmstrFormat, mask);
    hmstrFormat.Reset();
    return TRUE;
}
