// Appending, inserting and replacing: each takes a run of characters out of a counted string and puts a text there.
#define ZO_UNIT "QLStrPrv"
#include "string_header.h"

#include <algorithm>

namespace {

// Edits a counted string by putting a text in place of a run of characters. Append, InsertAt and
// ReplaceAt work out the run and the text's length; Splice makes the change, in a new string if
// the old one is shared or plain text. Replace searches for occurrences and passes each to
// ReplaceAt. The handle can change, so callers must go on with the one returned or stored through
// their pointer.
constexpr int kNoLimit = -1;

// Splice doesn't check these: neither may be negative, and the run must end within the old length.
// A count of 0 is a plain insertion.
struct Run {
    int position;
    int count;
};

// `string` is the header of `old`, or NULL when that is a plain text. Returns the handle to go on with, or NULL with
// nothing changed. Only a replacement that does not lengthen an unshared string leaves its room as it is.
template <class Char>
Char* Splice(QSTRINGX* string, const Char* old, int oldLength, Run run, const Char* text, int textLength)
{
    // Summed in 64 bits and cut to INT_MAX, which is beyond the largest room, so _String_Realloc
    // returns NULL instead of getting an overflowed length.
    const int newLength = std::min<LONGLONG>(LONGLONG{oldLength} - run.count + textLength, INT_MAX);
    QSTRINGX* own = string && string->refs == 1 ? string : nullptr;
    // The text may lie inside the string itself, so its source is set up before the block or the
    // characters move.
    const auto source = SourceFor(own, text, textLength);
    if (source.Failed())
        return nullptr;

    const bool fits = own && run.count > 0 && newLength <= oldLength;
    // The room covers the longer of the two lengths, because the whole old text is copied first
    // and its tail moved afterwards.
    QSTRINGX* result = fits ? own : _String_Realloc(own, old, std::max(newLength, oldLength), oldLength);
    if (!result)
        return nullptr;
    ZO_ASSERT(_ZoAssertQStringX(result, _All & ~(_Length | _Size)),
              "_ZoAssertQStringX(lpstr,_All & ~(_Length | _Size))");
    ZO_ASSERT(_SQSTRING_CanWriteToBufferX(result), "_SQSTRING_CanWriteToBufferX(lpstr)");

    Char* characters = result->Characters<Char>();
    Char* place = characters + run.position;
    // Putting "XYZ" over run {1, 2} of "abcdef" moves "def" from 3 to 4, then writes at 1, giving
    // "aXYZdef". The tail goes first, or the longer text would overwrite it.
    if (run.count != textLength)
        Mem_Move(place + textLength, place + run.count, (oldLength - run.position - run.count) * sizeof(Char));
    Mem_Move(place, source.Get(), textLength * sizeof(Char));
    characters[newLength] = 0;
    result->len = newLength;
    // Released only now that nothing more can fail and its characters are copied.
    if (string && !own)
        _String_Release(string);
    return characters;
}

template <class Char>
Char* Append(Char* target, const Char* text, int count)
{
    const SyncLockScope lock{Section::Strings};
    if (!target || !text)
        return ZO_AW(Char, QSTRING_Recreate)(target, text, count);

    QSTRINGX* string = _String_From_HANDLE(target, _All);
    const int length = string ? string->len : rt::Length(target);
    Char* result = Splice(string, target, length, {length, 0}, text, rt::Length(text, count > 0 ? count : INT_MAX));
    ZO_ASSERT_HANDLE(result, "hstr");
    return result;
}

template <class Char>
int InsertAt(Char** handle, int position, const Char* text, int count)
{
    const SyncLockScope lock{Section::Strings};
    ZO_ASSERT(count > 0, "cch>0");
    if (!ZO_ASSERT(handle, "pxstr"))
        return -1;
    QSTRINGX* string = _String_From_HANDLE(*handle, _All);
    if (!string || !text) {
        Trace_PrintfA("Q-String InsertAt failure: invalid string (%p), or invalid source\n", *handle);
        return -1;
    }

    ZO_ASSERT(string->len >= 0, "lpstr->len >= 0");
    // A negative position counts from the end: with length 5, -1 becomes 4, in front of the last
    // character, while -6 becomes -1 and is refused.
    if (position < 0)
        position += string->len;
    if (position < 0 || position > string->len) {
        Trace_PrintfA("Q-String InsertAt failure: insert position (%d) out of range\n", position);
        return -1;
    }
    if (count <= 0)
        return string->len;

    Char* result = Splice(string, *handle, string->len, {position, 0}, text, rt::Length(text, count));
    if (!result)
        return -1;
    *handle = result;
    ZO_ASSERT_HANDLE(result, "hstr");
    return __String_From_HANDLE_Null(result)->len;
}

template <class Char>
QSTRINGX* RecogniseForReplacing(Char** handle)
{
    if (!ZO_ASSERT(handle, "NULL != phstr"))
        return nullptr;
    QSTRINGX* string = _String_From_HANDLE(*handle, _All);
    if (!string)
        Trace_PrintfA("Q-String Replace failure: invalid string (%p)\n", *handle);
    return string;
}

template <class Char>
int ReplaceAt(Char** handle, int position, int count, const Char* text, int textLength)
{
    const SyncLockScope lock{Section::Strings};
    QSTRINGX* string = RecogniseForReplacing(handle);
    if (!string)
        return -1;

    ZO_ASSERT(string->len >= 0, "lpstr->len >= 0");
    if (position < 0)
        position += string->len;
    // A negative count takes everything from the position on: length 5 and position 3 give 2. A
    // position past the end gives a negative count, refused below.
    if (count < 0)
        count = static_cast<UINT>(string->len) - position;
    // This comes before the range test and inserts nothing, so an empty run can't serve as an
    // insertion.
    if (count == 0)
        return 0;
    // Compared with the difference, since position + count could overflow.
    if (position < 0 || count < 0 || count > string->len - position) {
        Trace_PrintfA("Q-String ReplaceAt failure: replace position (%d) + length (%d) out of range\n", position,
                      count);
        return -1;
    }

    if (!text || textLength < 0)
        textLength = text ? rt::Length(text) : 0;
    Char* result = Splice(string, *handle, string->len, {position, count}, text, textLength);
    if (!result)
        return -1;
    *handle = result;
    string = __String_From_HANDLE_Null(result);
    ZO_ASSERT_STRING(string);
    return string->len;
}

template <class Char>
int ReplaceOccurrences(Char** handle, const Char* oldText, const Char* newText, int limit)
{
    const int oldLength = rt::Length(oldText);
    const int newLength = rt::Length(newText);
    if (oldLength == 0)
        return 0; // an empty text is never replaced

    // Searching from the beginning would find the same occurrence for ever. Otherwise the search goes on where an
    // occurrence that takes in some of the new text could begin: the string in front of that holds none.
    const bool resume = limit == kNoLimit && rt::FindPart(newText, oldText);
    int replaced = 0;
    for (int start = 0; limit == kNoLimit || replaced < limit; ++replaced) {
        const Char* found = rt::FindPart(*handle + start, oldText);
        if (!found)
            break;
        // An index stays valid when ReplaceAt moves the string; the pointer may not.
        const int position = found - *handle;
        // A replacement that empties the string returns 0, so only a negative result is a failure.
        // Replacements already made stay.
        if (ReplaceAt(handle, position, oldLength, newText, newLength) < 0)
            return -1;
        // Replacing "ab" with nothing in "aabb" finds it at 1 and leaves "ab"; going back to 1 - 2
        // + 1 = 0 finds the one just formed.
        start = resume ? position + newLength : std::max(position - oldLength + 1, 0);
    }
    return replaced;
}

template <class Char>
int Replace(Char** handle, const Char* oldText, const Char* newText, int limit)
{
    const SyncLockScope lock{Section::Strings};
    if (!ZO_ASSERT(oldText, "NULL != strOld"))
        oldText = ZO_TEXT(Char, "");
    if (!ZO_ASSERT(newText, "NULL != strNew"))
        newText = ZO_TEXT(Char, "");
    QSTRINGX* string = RecogniseForReplacing(handle);
    if (!string)
        return -1;

    // The texts may lie in the string that changes under them. Their terminators are included
    // because ReplaceOccurrences measures them again.
    const auto oldSource = SourceFor(string, oldText, rt::Length(oldText) + 1);
    const auto newSource = SourceFor(string, newText, rt::Length(newText) + 1);
    if (oldSource.Failed() || newSource.Failed())
        return -1;
    return ReplaceOccurrences(handle, oldSource.Get(), newSource.Get(), limit);
}

} // namespace

HQSTRINGA WINAPI QSTRING_AppendA(HQSTRINGA target, LPCSTR text, int count) { return Append(target, text, count); }
HQSTRINGW WINAPI QSTRING_AppendW(HQSTRINGW target, LPCWSTR text, int count) { return Append(target, text, count); }

int WINAPI QSTRING_InsertAtA(HQSTRINGA* string, int position, LPCSTR text, int count)
{
    return InsertAt(string, position, text, count);
}

int WINAPI QSTRING_InsertAtW(HQSTRINGW* string, int position, LPCWSTR text, int count)
{
    return InsertAt(string, position, text, count);
}

int WINAPI QSTRING_ReplaceAtA(HQSTRINGA* string, int position, int count, LPCSTR text, int textLength)
{
    return ReplaceAt(string, position, count, text, textLength);
}

int WINAPI QSTRING_ReplaceAtW(HQSTRINGW* string, int position, int count, LPCWSTR text, int textLength)
{
    return ReplaceAt(string, position, count, text, textLength);
}

// A limit of -1 means no limit; any other value below 1 replaces nothing.
int WINAPI QSTRING_ReplaceA(HQSTRINGA* string, LPCSTR oldText, LPCSTR newText, int limit)
{
    return Replace(string, oldText, newText, limit);
}

int WINAPI QSTRING_ReplaceW(HQSTRINGW* string, LPCWSTR oldText, LPCWSTR newText, int limit)
{
    return Replace(string, oldText, newText, limit);
}
