#pragma once

#include <incpriv/chars.h>

// What follows the first "&", with no rule for "&&"; 0 when there is nothing.
template <class Char>
Char MnemonicOf(const Char* text)
{
    const Char* prefix = rt::Find(text, '&');
    return prefix ? prefix[1] : 0;
}

template <class Char>
Char UpperCase(Char character)
{
    Char text[] = {character, 0};
    return *ZO_AW(Char, CharUpper)(text);
}

template <class Char>
bool HasMnemonic(const Char* text, Char mnemonic, bool ignoreCase)
{
    const Char own = MnemonicOf(text);
    return own && (own == mnemonic || (ignoreCase && UpperCase(own) == UpperCase(mnemonic)));
}
