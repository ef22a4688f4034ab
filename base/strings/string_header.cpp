#define ZO_UNIT "QLStrPrv"
#include "string_header.h"
#include "string_map.h"

#include <incpriv/allocators.h>

#include <algorithm>

namespace {

constexpr int kLargestRoom = 0x3FFFFFFF;

// A larger block is given back when its string shrinks.
constexpr UINT kLargestKeptSize = 0x4000;

template <class... Values>
bool Complain(LPCSTR format, Values... values)
{
    Trace_PrintfA(format, values...);
    return false;
}

bool TestIdentity(QSTRINGX* string, UINT tests)
{
    if ((tests & _Read) && IsBadReadPtr(string, sizeof(*string)))
        return Complain("Q-String bad read pointer: %08X\n", string);

    const HQSTRING handle = string->Characters();
    if (((tests & _Self) && string->self != handle) ||
        ((tests & _Entry) && (!string->hmEntry || *string->hmEntry != handle)))
        return Complain("Q-String bad self-reference: %08X, %08X, %08X\n", string, string->self, handle);
    if ((tests & _Refs) && string->refs < 1)
        return Complain("Q-String bad reference count: %08X, %08X\n", string, string->refs);
    return true;
}

// The tests that read every character, and the probe of the whole character area, take time in proportion to the
// string. The fast build leaves them out, so that recognising a string costs the same at any length; it still probes
// the header.
constexpr UINT kScanningTests = _Length | _Size;

UINT ProbedBytes(const QSTRINGX* string) { return sizeof(*string) + (kFullChecks ? string->size : 0); }

bool TestCharacters(QSTRINGX* string, UINT tests)
{
    if constexpr (!kFullChecks)
        tests &= ~kScanningTests;
    if (tests & kScanningTests) {
        const bool wide = string->Type() == kWideType;
        const int measured = wide ? lstrlenW(string->Characters<WCHAR>()) : lstrlenA(string->Characters<char>());
        if ((tests & _Length) && string->len != measured)
            return Complain("Q-String bad length: %08X, %ld; measured %ld\n", string, string->len, measured);
        if ((tests & _Size) && string->size < measured * (wide ? sizeof(WCHAR) : sizeof(char)) + 1)
            return Complain("Q-String bad size: %08X, %ld\n", string, string->size);
    }
    if ((tests & _Write) && IsBadWritePtr(string, ProbedBytes(string)))
        return Complain("Q-String bad read pointer: %08X, %08X\n", string, string->size);
    return true;
}

bool TestType(QSTRINGX* string, UINT tests)
{
    return !(tests & _Type) || string->Type() <= kWideType ||
           Complain("Q-String bad type: %08X, %d\n", string, string->Type());
}

bool TestBlock(QSTRINGX* string, UINT tests)
{
    if (!(tests & _Alloc))
        return true;
    const UINT blockSize = Mem_GetSizeDbg(ZO_SOURCE_FILE, __LINE__, string);
    const UINT needed = sizeof(*string) + string->size;
    return blockSize >= needed ||
           Complain("Q-String bad memory allocation size: %08X, mem-block (%d)< (string-alloc) %d\n", string, blockSize,
                    needed);
}

bool _String_IsKnown(QSTRINGX* string, UINT tests)
{
    if (!string || IsBadReadPtr(string, sizeof(*string)) || string->self != string->Characters())
        return false;
    const StringMap* map = StringMap_Access(0);
    if (!map || !map->Holds(string->self, string->hmEntry))
        return false;
    ZO_ASSERT(_ZoAssertQStringX(string, tests), "!bRet || _ZoAssertQStringX((LPQSTRINGX)lpstr,dwTestFlags)");
    return true;
}

// The tests are left out for a string that has just passed them all.
void _String_Free(QSTRINGX* string, bool sound)
{
    if (!sound) {
        ZO_ASSERT(_ZoAssertQStringX(string, _All & ~_Refs), "_ZoAssertQStringX(lpstr,_All & ~_Refs)");
        const QSTRINGX* known = _String_From_HANDLE_Raw(string->self, _All & ~(_Entry | _Refs));
        ZO_ASSERT(known && known->hmEntry == string->hmEntry,
                  "_String_From_HANDLE_Raw(hmstr, _All & ~(_Entry|_Refs))->hmEntry == hmEntry");
    }
    StringMap_Access(0)->Remove(string->self, string->hmEntry);
    ZO_FREE(string);
}

// The most characters' bytes that the string's block holds, which may be more than its character area.
UINT BlockRoom(QSTRINGX* string)
{
    const UINT block = Mem_GetSizeDbg(ZO_SOURCE_FILE, __LINE__, string);
    return block == kNoSize || block < sizeof(*string) ? 0 : block - sizeof(*string);
}

// A string that grows gets a block half as large again as its area was, so that growing it a little at a time moves
// it a number of times that grows with the logarithm of its length, not with its length. Its area stays the size asked
// for: that is the room that callers see. Short of memory for the larger block, it gets the size asked for.
QSTRINGX* Grow(QSTRINGX* old, UINT size)
{
    if (size <= BlockRoom(old))
        return old;
    const UINT ahead = old->size + old->size / 2;
    if (ahead > size && ahead <= kLargestRoom * sizeof(WCHAR)) {
        if (auto* grown = static_cast<QSTRINGX*>(ZO_REALLOC(old, sizeof(QSTRINGX) + ahead)))
            return grown;
    }
    return static_cast<QSTRINGX*>(ZO_REALLOC(old, sizeof(QSTRINGX) + size));
}

// Makes a string's block fit a smaller area; a small block is kept as it is.
QSTRINGX* Shrink(QSTRINGX* old, UINT size)
{
    return old->size <= kLargestKeptSize ? old : static_cast<QSTRINGX*>(ZO_REALLOC(old, sizeof(QSTRINGX) + size));
}

// Gives a new or existing string a character area of this size, and a slot that holds its handle.
QSTRINGX* Provide(QSTRINGX* old, UINT size)
{
    StringMap* map = StringMap_Access(0);
    if (!map)
        return nullptr;
    QSTRINGX* string = !old               ? static_cast<QSTRINGX*>(ZO_ALLOC(sizeof(QSTRINGX) + size))
                       : size > old->size ? Grow(old, size)
                                          : Shrink(old, size);
    if (!string)
        return nullptr;

    string->size = size;
    string->self = string->Characters();
    if (old) {
        *string->hmEntry = string->self;
    } else if (!(string->hmEntry = map->Add(string->self))) {
        ZO_FREE(string);
        return nullptr;
    }
    return string;
}

} // namespace

bool _ZoAssertQStringX(QSTRINGX* string, UINT tests)
{
    if (!string || tests == _None)
        return true;
    if (!TestIdentity(string, tests) || !TestCharacters(string, tests))
        return false;
    const bool typeIsKnown = TestType(string, tests);
    return TestBlock(string, tests) && typeIsKnown;
}

QSTRINGX* _String_From_HANDLE(HQSTRING handle, UINT tests)
{
    QSTRINGX* string = __String_From_HANDLE_Null(handle);
    return _String_IsKnown(string, tests) ? string : nullptr;
}

QSTRINGX* _String_From_HANDLE_Raw(HQSTRING handle, UINT tests)
{
    ZO_ASSERT(handle, "hstr");
    return _String_From_HANDLE(handle, tests);
}

bool _SQSTRING_CanWriteToBufferX(const QSTRINGX* string) { return ZO_ASSERT(string, "lpstr") && string->refs == 1; }

void _String_AddRef(QSTRINGX* string)
{
    ZO_ASSERT_STRING(string);
    ++string->refs;
}

void _String_Release(QSTRINGX* string)
{
    const bool sound = ZO_ASSERT_STRING(string);
    if (--string->refs == 0)
        _String_Free(string, sound);
}

template <class Char>
QSTRINGX* _String_Realloc(QSTRINGX* string, const Char* text, int room, int length)
{
    ZO_ASSERT(!string || string->refs == 1, "!lpstr || lpstr->refs == 1");
    ZO_ASSERT_STRING(string);
    if (!ZO_ASSERT(room >= 0, "cchLen >= 0") || (!string && !text && room == 0))
        return nullptr;

    const bool inPlace = text && text == HandleOf<Char>(string);
    if (!text)
        length = 0;
    else if (length < 0)
        length = inPlace ? string->len : rt::Length(text, room ? room : INT_MAX);
    room = room ? room : length;
    length = std::min(length, room);
    if (length < 0 || room > kLargestRoom)
        return nullptr;

    const auto source = SourceFor(inPlace ? nullptr : string, text, length);
    string = source.Failed() ? nullptr : Provide(string, (room + 1) * sizeof(WCHAR));
    if (!string)
        return nullptr;

    string->len = length;
    string->flags = kTypeOf<Char> << QSTRINGX::kTypeShift;
    string->refs = 1;
    if (!inPlace)
        rt::CopyPadded(string->Characters<Char>(), source.Get(), length);
    string->Characters<Char>()[length] = 0;
    if constexpr (kFullChecks) {
        ZO_ASSERT(_ZoAssertQStringX(string, _All & ~(_Length | _Size)),
                  "_ZoAssertQStringX(lpstr,_All & ~(_Length|_Size))");
    }
    return string;
}

template QSTRINGX* _String_Realloc(QSTRINGX*, LPCSTR, int, int);
template QSTRINGX* _String_Realloc(QSTRINGX*, LPCWSTR, int, int);
