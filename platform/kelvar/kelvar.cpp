// Our stand-in names every interface by its identifier in braces.
#include "kelvar.h"

int WINAPI Kelvar_GetName(DWORD kind, const IID* iid, char* buffer, DWORD size)
{
    if (kind != kKelvarInterfaceName || !iid || !buffer || size < sizeof("{00000000-0000-0000-0000-000000000000}"))
        return 0;
    const BYTE* tail = iid->Data4;
    return wsprintfA(buffer, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", iid->Data1, iid->Data2, iid->Data3,
                     tail[0], tail[1], tail[2], tail[3], tail[4], tail[5], tail[6], tail[7]);
}
