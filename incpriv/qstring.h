// Counted strings and text conversion for code that is written once for both character sets.
#pragma once

#include <brenvik/qstring.h>
#include <brenvik/text.h>
#include <incpriv/chars.h>
#include <incpriv/owner.h>

// Owns one reference to a counted string, and reads as its text: QString<Char> name{qs::Create(text)};
template <class Char>
using QString = Owner<Char*, QSTRING_DestroyA>;

// The functions of <brenvik/qstring.h>. The rest are reached as ZO_AW(Char, QSTRING_InsertAt).
namespace qs {

template <class Char>
Char* Create(const Char* text, int room = 0)
{
    return ZO_AW(Char, QSTRING_Create)(text, room);
}

// An empty string for the caller to write into, before it calls Update.
template <class Char>
Char* CreateEmpty(int room)
{
    return Create<Char>(ZO_TEXT(Char, ""), room);
}

template <class Char>
Char* Dup(const Char* string, int room = 0)
{
    return ZO_AW(Char, QSTRING_Dup)(string, room);
}

template <class Char>
Char* Recreate(Char* target, const std::type_identity_t<Char>* source, int room = 0)
{
    return ZO_AW(Char, QSTRING_Recreate)(target, source, room);
}

template <class Char>
Char* Append(Char* target, const std::type_identity_t<Char>* text, int count = 0)
{
    return ZO_AW(Char, QSTRING_Append)(target, text, count);
}

template <class Char>
Char* Load(UINT id, HINSTANCE module)
{
    return ZO_AW(Char, QSTRING_Load)(nullptr, id, module);
}

inline void Destroy(HQSTRING string) { QSTRING_DestroyA(string); }
inline int Length(HQSTRING string) { return QSTRING_GetLengthA(string); }
inline int Get(LPCSTR string, int size, LPSTR buffer) { return QSTRING_GetA(string, size, buffer); }
inline int Get(LPCWSTR string, int size, LPWSTR buffer) { return QSTRING_GetW(string, size, buffer); }
inline int Update(HQSTRINGA string) { return QSTRING_UpdateA(string); }
inline int Update(HQSTRINGW string) { return QSTRING_UpdateW(string); }

// Hands an owner the result of a function that took its string as the target. A NULL result leaves it as it was.
template <class Char>
bool Adopt(QString<Char>& owner, Char* result)
{
    if (result) {
        owner.Release();
        owner.Reset(result);
    }
    return result;
}

// Change an owned string, which may be NULL. The text is not NULL; false means that memory ran out and nothing changed.
template <class Char>
bool Assign(QString<Char>& owner, const std::type_identity_t<Char>* text, int room = 0)
{
    return Adopt(owner, Recreate(owner.Get(), text, room));
}

template <class Char>
bool Append(QString<Char>& owner, const std::type_identity_t<Char>* text, int count = 0)
{
    return Adopt(owner, Append(owner.Get(), text, count));
}

// The text in the character set `To`: itself when it already is, or else the thread's scratch string, which the next
// conversion overwrites. NULL for NULL and when memory runs out.
template <class To, class From>
const To* Convert(const From* text)
{
    if constexpr (std::is_same_v<To, From>)
        return text;
    else
        return Pick<To>(Text_WideToAnsi, Text_AnsiToWide)(nullptr, text, -1);
}

// A new string that holds the text in the character set `To`. NULL for NULL and when memory runs out.
template <class To, class From>
To* CreateConverted(const From* text)
{
    return Create(Convert<To>(text));
}

} // namespace qs
