// Where the words and the lines of a text begin and end.
#include <brenvik/text.h>

#include <incpriv/chars.h>

#include <climits>
#include <span>

namespace {

// Empty when the caller only counts.
using Pairs = std::span<TextIndexPair>;

bool IsInWord(int character) { return character != ' ' && character != '\t'; }

// The length is the end that may be read: a word that reaches it ends there, whatever follows in memory.
template <class Char>
UINT FindWords(const Char* text, int length, Pairs pairs, UINT)
{
    UINT count = 0;
    for (int index = 0; index < length && (pairs.empty() || count < pairs.size()); ++index) {
        if (!IsInWord(text[index]))
            continue;
        const int begin = index;
        while (index < length && IsInWord(text[index]))
            ++index;
        if (!pairs.empty())
            pairs[count] = {begin, index};
        ++count;
    }
    return count;
}

// 0 when no line break starts here.
template <class Char>
int BreakLength(const Char* text, int remaining, UINT flags)
{
    if (text[0] == '\r')
        return remaining > 1 && text[1] == '\n' ? 2 : (flags & TEXT_LINE_CR) != 0;
    return text[0] == '\n' && (flags & TEXT_LINE_LF);
}

template <class Char>
UINT FindLines(const Char* text, int length, Pairs pairs, UINT flags)
{
    UINT breaks = 0;
    for (int begin = 0; pairs.empty() || breaks < pairs.size(); ++breaks) {
        int end = begin;
        while (end < length && !BreakLength(text + end, length - end, flags))
            ++end;
        if (!pairs.empty())
            pairs[breaks] = {begin, end};
        if (end == length)
            break;
        begin = end + BreakLength(text + end, length - end, flags);
    }
    return breaks + 1;
}

template <class Char>
UINT GetIndexes(UINT (*find)(const Char*, int, Pairs, UINT), const Char* text, int length, TextIndexPair* pairs,
                UINT pairCount, UINT flags, DWORD reserved)
{
    if (!text || reserved != 0 || !pairs != !pairCount)
        return TEXT_BAD_ARGUMENTS;
    // A count of 0 reads nothing: it holds no words and one empty line. Otherwise the terminator or the count,
    // whichever comes first, ends the text, and a text that starts with its terminator has no lines either.
    if (length != 0) {
        length = rt::Length(text, length < 0 ? INT_MAX : length);
        if (length == 0)
            return 0;
    }
    return find(text, length, {pairs, pairCount}, flags);
}

} // namespace

UINT WINAPI Text_GetWordIndexesA(LPCSTR text, int length, TextIndexPair* pairs, UINT count, UINT flags, DWORD reserved)
{
    return GetIndexes(FindWords, text, length, pairs, count, flags, reserved);
}

UINT WINAPI Text_GetWordIndexesW(LPCWSTR text, int length, TextIndexPair* pairs, UINT count, UINT flags, DWORD reserved)
{
    return GetIndexes(FindWords, text, length, pairs, count, flags, reserved);
}

UINT WINAPI Text_GetLineIndexesA(LPCSTR text, int length, TextIndexPair* pairs, UINT count, UINT flags, DWORD reserved)
{
    return GetIndexes(FindLines, text, length, pairs, count, flags, reserved);
}

UINT WINAPI Text_GetLineIndexesW(LPCWSTR text, int length, TextIndexPair* pairs, UINT count, UINT flags, DWORD reserved)
{
    return GetIndexes(FindLines, text, length, pairs, count, flags, reserved);
}
