// Judging typed characters. A number has to be let through while it is still incomplete.
#include "edit_cell.h"

#include <controls/core/value_parsers.h>

#include <algorithm>

namespace {

constexpr BYTE kEscape = 0x1B;
constexpr BYTE kDelete = 0x7F;

struct Keystroke {
    char typed;
    char* text; // with room for one more character
    int length;
    int start; // of the selection
    int caret; // its end
};

constexpr bool IsSign(char character) { return character == '+' || character == '-'; }
constexpr bool IsDigitOrEnd(char character) { return !character || IsDecimalDigit(character); }

Keystroke MakeKeystroke(HWND edit, char typed, char* text, int length)
{
    int first = 0;
    int second = 0;
    SendMessageA(edit, EM_GETSEL, As<WPARAM>(&first), As<LPARAM>(&second));
    return {typed, text, length, std::clamp(std::min(first, second), 0, length),
            std::clamp(std::max(first, second), 0, length)};
}

// Turns the text into what it would become.
void Apply(Keystroke& key)
{
    memmove(key.text + key.start + 1, key.text + key.caret, key.length - key.caret + 1);
    key.text[key.start] = key.typed;
    key.length += 1 - (key.caret - key.start);
}

// The x of "0x" is let through, but no hexadecimal letters.
bool FitsLong(const Keystroke& key)
{
    if (IsSign(key.typed))
        return key.caret == 0 && IsDigitOrEnd(key.text[0]);
    if (key.typed == 'x' || key.typed == 'X') {
        const int zero = IsSign(key.text[0]) ? 1 : 0;
        return key.caret == zero + 1 && key.text[zero] == '0';
    }
    return IsDecimalDigit(key.typed);
}

// An exponent needs its sign before it takes a digit.
bool DigitFitsDouble(const Keystroke& key)
{
    if (key.caret == 0)
        return key.length < 2 || IsDecimalDigit(key.text[0]);
    return !IsCharAlphaA(key.text[key.caret - 1]);
}

// Whether the text, with the keystroke applied, is a double or on its way to being one.
bool MayBecomeDouble(const Keystroke& key)
{
    LPCSTR stop;
    ParseDouble(key.text, &stop);
    if (!*stop)
        return true;

    const bool letter = IsExponentLetter(key.typed);
    if (letter && std::count_if(key.text, key.text + key.length, IsExponentLetter) > 1)
        return false;
    if (!stop[1] && !letter)
        return key.length == 1;
    if (!stop[1])
        return stop == key.text + key.start && key.start > 0 && (IsDecimalDigit(stop[-1]) || stop[-1] == '.');

    const bool opensExponent = IsExponentLetter(stop[0]) && (IsSign(stop[1]) || stop[1] == '.');
    const bool opensFraction = IsSign(stop[0]) && stop[1] == '.';
    return (opensExponent || opensFraction) && IsDigitOrEnd(stop[2]);
}

bool FitsDouble(Keystroke key)
{
    if (IsDecimalDigit(key.typed))
        return DigitFitsDouble(key);
    if (!IsSign(key.typed) && key.typed != '.' && !(IsExponentLetter(key.typed) && key.caret > 0))
        return false;
    Apply(key);
    return MayBecomeDouble(key);
}

bool FitsType(int type, const Keystroke& key)
{
    if (type == QCCIT_LONG)
        return FitsLong(key);
    if (type == QCCIT_DOUBLE)
        return FitsDouble(key);
    if (type & _ECM_FILETIME)
        Trace_PrintfA("No parsing in current version of EditCell\n");
    ZO_ASSERT(type != 0, "0");
    return true;
}

WPARAM ConvertCase(DWORD mode, WPARAM character)
{
    const auto single = As<LPSTR>(LOBYTE(character));
    if (mode & ECM_UPPERCASE)
        return LOBYTE(As<WPARAM>(CharUpperA(single)));
    if (mode & ECM_LOWERCASE)
        return LOBYTE(As<WPARAM>(CharLowerA(single)));
    return character;
}

} // namespace

LRESULT EditCell::OnChar(WPARAM character, LPARAM lParam) const
{
    return (nMode & ECM_NOVALIDATE) || Accept(character) ? ToEdit(WM_CHAR, character, lParam) : 0;
}

// These may replace the character that they accept.
bool EditCell::Accept(WPARAM& character) const
{
    const BYTE code = LOBYTE(character);
    if (code == '\t' || code == kEscape)
        return false;
    if (code == '\r')
        return ReturnMakesLine();
    return code < ' ' || code == kDelete || AcceptPrintable(character);
}

bool EditCell::AcceptPrintable(WPARAM& character) const
{
    const Text text = CopyText();
    if (!text.characters)
        return false;

    const BYTE code = LOBYTE(character);
    const Keystroke key = MakeKeystroke(hwnd, code, text.characters, text.length);
    character = ConvertCase(nMode, character);
    if (Type() == ECM_CALLBACK ? AskParent(key.typed, key.caret, character) : FitsType(Type(), key))
        return true;

    Trace_PrintfA("%s: Invalid keypress (%d) '%c'. Current text length = %d\n", WC_ZOEDITCELLA, code, code,
                  text.length);
    Command(ECN_INVALIDKEY);
    return false;
}

bool EditCell::AskParent(char typed, int caret, WPARAM& character) const
{
    EditCellCharInfo info{Header(QECNM_CHARKEYPRESS), caret, typed};
    if (Notify(info.hdr))
        return false;
    if (info.character != typed)
        character = static_cast<BYTE>(info.character);
    return true;
}
