#define ZO_UNIT "QORefCnt"
#include "object.h"

#include <platform/kelvar/kelvar.h>

void CheckFinalCount(LONG references)
{
    ZO_ASSERT(references == 1 || references == 0, "m_cRefs == CountClass::Count || (m_cRefs + 1) == CountClass::Count");
}

void TraceInterface(REFIID iid, bool found)
{
    char name[256] = {};
    const bool named = Kelvar_GetName(kKelvarInterfaceName, &iid, name, sizeof(name));
    OutputDebugStringA("IID: ");
    OutputDebugStringA(name);
    if (named)
        OutputDebugStringA(found ? " - succeeded" : " - failed");
    OutputDebugStringA("\r\n");
}
