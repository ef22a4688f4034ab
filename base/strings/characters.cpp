// Reading and changing the characters of a counted string one by one.
#define ZO_UNIT "QLStrPrv"
#include "string_header.h"

#include <algorithm>

namespace {

// The index that a position stands for; -1, after a message, when the string has no such character.
int IndexOf(LPCSTR operation, HQSTRING handle, int position)
{
    const QSTRINGX* string = _String_From_HANDLE(handle, _All);
    if (!string) {
        Trace_PrintfA("Q-String %s failure: invalid string (%p)\n", operation, handle);
        return -1;
    }
    ZO_ASSERT(string->len >= 0, "lpstr->len >= 0");
    const int index = position < 0 ? position + string->len : position;
    if (index >= 0 && index < string->len)
        return index;
    Trace_PrintfA("Q-String %s failure: index (%d) invalid!\n", operation, index);
    return -1;
}

bool IsCaseChange(int character) { return character == QSTRING_CHAR_UPPER || character == QSTRING_CHAR_LOWER; }

template <class Char>
auto CaseFunction(int change)
{
    return change == QSTRING_CHAR_UPPER ? ZO_AW(Char, CharUpper) : ZO_AW(Char, CharLower);
}

template <class Char>
Char Narrowed(int character)
{
    ZO_ASSERT(HIWORD(character) == 0, "HIWORD(c) == 0");
    return static_cast<Char>(character);
}

// Lets `edit` write into the string, or into a copy of it when it is shared.
template <class Char, class Edit>
BOOL EditUnique(Char*& handle, Edit edit)
{
    QSTRINGX* string = _String_From_HANDLE(ZO_AW(Char, QSTRING_MakeUnique)(handle), _All);
    if (!string)
        return FALSE;
    edit(string->Characters<Char>(), string->len);
    ZO_ASSERT_STRING(string);
    QSTRING_DestroyA(std::exchange(handle, string->Characters<Char>()));
    return TRUE;
}

template <class Char>
Char CharAt(const Char* handle, int position)
{
    const SyncLockScope lock{Section::Strings};
    const int index = IndexOf("CharAt", handle, position);
    return index < 0 ? 0 : handle[index];
}

template <class Char>
BOOL SetAt(Char** handle, int position, int character)
{
    const SyncLockScope lock{Section::Strings};
    const int index = ZO_ASSERT(handle, "pxstr") ? IndexOf("SetAt", *handle, position) : -1;
    return index >= 0 && EditUnique(*handle, [&](Char* characters, int& length) {
               Char& place = characters[index];
               place = IsCaseChange(character)
                           ? As<Char>(CaseFunction<Char>(character)(As<Char*>(static_cast<WORD>(place))))
                           : Narrowed<Char>(character);
               if (place == 0)
                   length = index;
           });
}

template <class Char>
BOOL SetAll(Char** handle, int character)
{
    const SyncLockScope lock{Section::Strings};
    if (!ZO_ASSERT(handle, "pxstr") || !_String_From_HANDLE(*handle, _All))
        return FALSE;
    if (IsCaseChange(character))
        return EditUnique(*handle, [&](Char* characters, int) { CaseFunction<Char>(character)(characters); });

    const Char fill = Narrowed<Char>(character);
    return fill && EditUnique(*handle, [&](Char* characters, int length) { std::fill_n(characters, length, fill); });
}

} // namespace

CHAR WINAPI QSTRING_CharAtA(LPCSTR string, int position) { return CharAt(string, position); }
WCHAR WINAPI QSTRING_CharAtW(LPCWSTR string, int position) { return CharAt(string, position); }
BOOL WINAPI QSTRING_SetAtA(HQSTRINGA* string, int position, int character)
{
    return SetAt(string, position, character);
}
BOOL WINAPI QSTRING_SetAtW(HQSTRINGW* string, int position, int character)
{
    return SetAt(string, position, character);
}
BOOL WINAPI QSTRING_SetAllA(HQSTRINGA* string, int character) { return SetAll(string, character); }
BOOL WINAPI QSTRING_SetAllW(HQSTRINGW* string, int character) { return SetAll(string, character); }
