// What lies in front of a counted string's characters, and the operations on it. All of them need Section::Strings.
#pragma once

#include <base/memory/stable_source.h>
#include <brenvik/qstring.h>
#include <incpriv/chars.h>
#include <incpriv/locks.h>

#include <algorithm>
#include <climits>

enum CharacterType : UINT { kAnsiType, kWideType };

template <class Char>
inline constexpr CharacterType kTypeOf = kIsWide<Char> ? kWideType : kAnsiType;

struct QSTRINGX {
    static constexpr UINT kTypeShift = 4;
    static constexpr UINT kTypeMask = 0xF;

    UINT size; // of the character area, in bytes; the block may be larger
    int len;
    UINT flags;
    int refs;
    HQSTRING self;
    HQSTRING* hmEntry; // its slot in the string map

    template <class Char = void>
    Char* Characters()
    {
        return reinterpret_cast<Char*>(this + 1);
    }

    UINT Type() const { return flags >> kTypeShift & kTypeMask; }

    // The most characters that the character area holds in front of their terminator.
    template <class Char>
    int Room() const
    {
        return static_cast<int>(std::min<UINT>(size / sizeof(Char) - 1, INT_MAX));
    }
};
ZO_PIN_LAYOUT(sizeof(QSTRINGX) == 24);

// The tests of _ZoAssertQStringX.
enum StringTests : UINT {
    _None = 0,
    _Read = 0x001,
    _Self = 0x002,
    _Refs = 0x004,
    _Length = 0x008,
    _Size = 0x010,
    _Write = 0x020,
    _Type = 0x040,
    _Alloc = 0x100,
    _Entry = 0x200,
    _All = ~0u,
};

// Whether the header passes the tests; the debugger is told of the first that fails. NULL passes.
bool _ZoAssertQStringX(QSTRINGX* string, UINT tests);

// The two assertions that most functions make: of a string, and of a handle that must be a string or NULL.
#define ZO_ASSERT_STRING(string) ZO_ASSERT(_ZoAssertQStringX(string, _All), "_ZoAssertQStringX(lpstr,_All)")
#define ZO_ASSERT_HANDLE(handle, name)                                                                                 \
    ZO_ASSERT(_ZoAssertQStringX(__String_From_HANDLE_Null(handle), _All),                                              \
              "_ZoAssertQStringX(__String_From_HANDLE_Null(" name "),_All)")

// The place of the header, unchecked.
inline QSTRINGX* __String_From_HANDLE_Null(HQSTRING handle) { return handle ? As<QSTRINGX*>(handle) - 1 : nullptr; }

// The header of a live string, and silently NULL for any other pointer. A string that fails the tests is reported, and
// still returned. The Raw form also reports a NULL handle.
QSTRINGX* _String_From_HANDLE(HQSTRING handle, UINT tests);
QSTRINGX* _String_From_HANDLE_Raw(HQSTRING handle, UINT tests);

bool _SQSTRING_CanWriteToBufferX(const QSTRINGX* string);
void _String_AddRef(QSTRINGX* string);
void _String_Release(QSTRINGX* string);

// Makes a string, or reuses an unshared one, with `room` characters (0: as many as the text has), and puts `length`
// characters of the text into it (negative: all that fit). The text may be the string's own characters, which then
// stay. NULL when memory runs out, which leaves the string as it was, and for no string, no text and no room.
template <class Char>
QSTRINGX* _String_Realloc(QSTRINGX* string, const Char* text, int room, int length);

template <class Char>
Char* HandleOf(QSTRINGX* string)
{
    return string ? string->Characters<Char>() : nullptr;
}

// `count` characters of a text that will be put into the string, which may be NULL.
template <class Char>
StableSource<Char> SourceFor(QSTRINGX* string, const Char* text, int count)
{
    return {text, ArrayBytes<Char>(count), HandleOf<Char>(string), string ? string->size : 0};
}
