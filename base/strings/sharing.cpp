// Making, sharing, assigning and releasing counted strings.
#define ZO_UNIT "QLStrPrv"
#include "string_header.h"

#include <algorithm>

namespace {

// Hands out counted strings by raising a reference count where the wanted room allows it, and by
// copying otherwise. Dup, Recreate and Assign first look the source up: a recognised string may be
// shared, while plain text is measured and copied by _String_Realloc. Recreate and Assign both run
// through Replace, which also gives up the target's reference once it is replaced. Share, CopyInto
// and Replace rely on their callers to hold Section::Strings.
bool IsRoomValid(int room)
{
    if (room >= 0)
        return true;
    Trace_PrintfA("Attempt to create QSTRING with negative length (%ld)!\n", room);
    ZO_FAIL("0");
    return false;
}

// A string of length 5 can be shared for room 0 or 5. Room 8 needs a larger area and room 3 a cut
// copy.
bool CanShare(const QSTRINGX* source, int room) { return source && (room == 0 || room == source->len); }

template <class Char>
Char* Share(QSTRINGX* string)
{
    _String_AddRef(string);
    return string->Characters<Char>();
}

// `length` characters of the text, or for -1 all that it has up to the room.
template <class Char>
Char* Create(const Char* text, int room, int length = -1)
{
    const SyncLockScope lock{Section::Strings};
    if (!IsRoomValid(room))
        return nullptr;
    // With no text, a room above 0 gives an empty string, while room 0 gives NULL.
    QSTRINGX* string = _String_Realloc(nullptr, text, room, length);
    if constexpr (kFullChecks)
        ZO_ASSERT_STRING(string);
    return HandleOf<Char>(string);
}

template <class Char>
Char* Dup(const Char* text, int room)
{
    const SyncLockScope lock{Section::Strings};
    if (!IsRoomValid(room))
        return nullptr;
    ZO_ASSERT_HANDLE(text, "xstrSrc");
    QSTRINGX* source = _String_From_HANDLE(text, _All);
    if (!source)
        return Create(text, room);
    return CanShare(source, room) ? Share<Char>(source) : Create(text, room, source->len);
}

// A shared target is released only once its replacement exists.
template <class Char>
Char* CopyInto(QSTRINGX* target, const Char* text, int room, int length)
{
    // _String_Realloc works only on an unshared string, so for a shared target it is passed NULL
    // and makes a new one.
    const bool shared = target && target->refs > 1;
    QSTRINGX* result = _String_Realloc(shared ? nullptr : target, text, room, length);
    ZO_ASSERT_STRING(result);
    // NULL for no text and no room is the wanted result, so the target is still released. Any
    // other NULL is a failure, and the caller keeps its target.
    if (shared && (result || (!text && room == 0)))
        _String_Release(target);
    return HandleOf<Char>(result);
}

// What Recreate and Assign differ in.
struct Assignment {
    // What a lookup asserts about the header; whether the handle is recognised doesn't depend on
    // it.
    UINT tests;
    bool copiesForSharedTarget;
};

template <class Char>
Char* Replace(Char* handle, const Char* text, int room, Assignment how)
{
    QSTRINGX* source = _String_From_HANDLE(text, how.tests);
    // A string assigned to itself must keep its count as it is: releasing it first could free it.
    if (CanShare(source, room) && (!handle || handle == text))
        return handle ? handle : Share<Char>(source);

    QSTRINGX* target = _String_From_HANDLE(handle, how.tests);
    if (!CanShare(source, room) || (how.copiesForSharedTarget && target && target->refs > 1))
        return CopyInto(target, text, room, source ? source->len : -1);

    ZO_ASSERT(source->len >= 0, "lpstrSrc->len >= 0");
    // Equal handles have returned above, so source and target differ and this release can't free
    // the source.
    if (target)
        _String_Release(target);
    Char* result = Share<Char>(source);
    ZO_ASSERT(_ZoAssertQStringX(source, _All), "_ZoAssertQStringX(lpstrSrc,_All)");
    return result;
}

template <class Char>
Char* Recreate(Char* target, const Char* source, int room)
{
    const SyncLockScope lock{Section::Strings};
    // A negative room counts as 0, the whole text, where Assign refuses it.
    return Replace(target, source, std::max(room, 0), {.tests = _None, .copiesForSharedTarget = false});
}

template <class Char>
Char* Assign(Char* target, const Char* source, int room)
{
    const SyncLockScope lock{Section::Strings};
    if (!IsRoomValid(room))
        return nullptr;
    ZO_ASSERT_HANDLE(source, "xstrSrc");
    return Replace(target, source, room, {.tests = _All, .copiesForSharedTarget = true});
}

template <class Char>
Char* MakeUnique(Char* handle)
{
    const SyncLockScope lock{Section::Strings};
    QSTRINGX* string = _String_From_HANDLE(handle, _All);
    if (!string)
        return nullptr;
    // An unshared string comes back with a second reference, so the caller must still release its
    // own, just as after a copy.
    return _SQSTRING_CanWriteToBufferX(string) ? Share<Char>(string) : Create<Char>(handle, string->len, string->len);
}

} // namespace

void WINAPI QSTRING_DestroyA(HQSTRING handle)
{
    if (!handle)
        return;
    const SyncLockScope lock{Section::Strings};
    const bool sound = ZO_ASSERT_HANDLE(handle, "hstr");
    // A handle that passed the assertion is looked up without running the tests again.
    if (QSTRINGX* string = _String_From_HANDLE(handle, sound ? _None : _All))
        _String_Release(string);
}

BOOL WINAPI QSTRING_IsUnique(HQSTRING handle)
{
    const SyncLockScope lock{Section::Strings};
    const QSTRINGX* string = _String_From_HANDLE_Raw(handle, _All);
    // NULL and unrecognised handles count as not unique.
    return string && string->refs == 1;
}

void WINAPI QSTRING_DestroyW(HQSTRING string) { QSTRING_DestroyA(string); }
BOOL WINAPI QSTRING_IsUniqueW(HQSTRING string) { return QSTRING_IsUnique(string); }

HQSTRINGA WINAPI QSTRING_CreateA(LPCSTR text, int room) { return Create(text, room); }
HQSTRINGW WINAPI QSTRING_CreateW(LPCWSTR text, int room) { return Create(text, room); }
HQSTRINGA WINAPI QSTRING_CreateFromA(LPCSTR text) { return Create(text, 0); }
HQSTRINGW WINAPI QSTRING_CreateFromW(LPCWSTR text) { return Create(text, 0); }
HQSTRINGA WINAPI QSTRING_DupA(LPCSTR source, int room) { return Dup(source, room); }
HQSTRINGW WINAPI QSTRING_DupW(LPCWSTR source, int room) { return Dup(source, room); }
HQSTRINGA WINAPI QSTRING_RecreateA(HQSTRINGA target, LPCSTR source, int room) { return Recreate(target, source, room); }
HQSTRINGW WINAPI QSTRING_RecreateW(HQSTRINGW target, LPCWSTR source, int room)
{
    return Recreate(target, source, room);
}
HQSTRINGA WINAPI QSTRING_AssignA(HQSTRINGA target, LPCSTR source, int room) { return Assign(target, source, room); }
HQSTRINGW WINAPI QSTRING_AssignW(HQSTRINGW target, LPCWSTR source, int room) { return Assign(target, source, room); }
HQSTRINGA WINAPI QSTRING_MakeUniqueA(HQSTRINGA string) { return MakeUnique(string); }
HQSTRINGW WINAPI QSTRING_MakeUniqueW(HQSTRINGW string) { return MakeUnique(string); }
