// Reading counted strings, and taking note of what a caller wrote into one.
#define ZO_UNIT "QLStrPrv"
#include "string_header.h"

#include <algorithm>

namespace {

const QSTRINGX* RecogniseForReading(HQSTRING handle)
{
    QSTRINGX* string = _String_From_HANDLE(handle, _All);
    ZO_ASSERT_STRING(string);
    return string;
}

template <class Char>
int Get(const Char* handle, int size, Char* buffer)
{
    const SyncLockScope lock{Section::Strings};
    const QSTRINGX* string = _String_From_HANDLE(handle, _All);
    if (!string) {
        Trace_PrintfA("Cannot get QSTRING: string (%08X) is null or invalid!\n", handle);
        return -1;
    }
    if (size == 0) {
        if (buffer)
            rt::Copy(buffer, handle);
        return string->len;
    }

    const bool terminated = size < 0;
    const int room = terminated ? -(size + 1) : size;
    if (buffer) {
        rt::CopyPadded(buffer, handle, room);
        if (terminated)
            buffer[room] = 0;
    }
    return std::min(room, string->len);
}

// Without a stated length it takes the measured one. The recorded length always lies between 0 and the room, with a
// terminator there, since every edit and every copy goes by it: a stated length outside that range is cut to its
// nearer end, and the terminator is written.
template <class Char>
int Update(Char* handle, const int* stated = nullptr)
{
    const SyncLockScope lock{Section::Strings};
    QSTRINGX* string = _String_From_HANDLE(handle, _All & ~_Length);
    ZO_ASSERT(_ZoAssertQStringX(string, _All & ~_Length), "_ZoAssertQStringX(lpstr,_All & ~_Length)");
    if (!string) {
        Trace_PrintfA("Cannot update QSTRING: string (%08X) is null or invalid!\n", handle);
        return -1;
    }

    const int room = string->Room<Char>();
    int length = stated ? *stated : rt::Length(handle, room);
    if constexpr (kFullChecks) {
        if (stated)
            ZO_ASSERT(length == rt::Length(handle, room), "len == (int)xName(StrLen)(lpstr->xName(_buff))");
    }
    string->len = length = std::clamp(length, 0, room);
    handle[length] = 0;
    ZO_ASSERT_STRING(string);
    return length;
}

} // namespace

int WINAPI QSTRING_GetLengthA(HQSTRING handle)
{
    const SyncLockScope lock{Section::Strings};
    const QSTRINGX* string = RecogniseForReading(handle);
    return string ? string->len : -1;
}

UINT WINAPI QSTRING_GetSizeA(HQSTRING handle)
{
    const SyncLockScope lock{Section::Strings};
    const QSTRINGX* string = RecogniseForReading(handle);
    return string ? string->size : 0;
}

int WINAPI QSTRING_GetLengthW(HQSTRING string) { return QSTRING_GetLengthA(string); }
UINT WINAPI QSTRING_GetSizeW(HQSTRING string) { return QSTRING_GetSizeA(string); }

int WINAPI QSTRING_GetA(LPCSTR string, int size, LPSTR buffer) { return Get(string, size, buffer); }
int WINAPI QSTRING_GetW(LPCWSTR string, int size, LPWSTR buffer) { return Get(string, size, buffer); }
int WINAPI QSTRING_UpdateA(HQSTRINGA string) { return Update(string); }
int WINAPI QSTRING_UpdateW(HQSTRINGW string) { return Update(string); }
int WINAPI QSTRING_SetLengthA(HQSTRINGA string, int length) { return Update(string, &length); }
int WINAPI QSTRING_SetLengthW(HQSTRINGW string, int length) { return Update(string, &length); }
