// Each line is measured once, and broken between words by the widths of its leading parts.
#include "line.h"

#include <brenvik/text.h>
#include <hoskel/text.h>
#include <incpriv/allocation.h>
#include <incpriv/platform_version.h>

#include <algorithm>
#include <climits>
#include <span>

static_assert(QPRGF_BREAKONLF == TEXT_LINE_LF && QPRGF_BREAKONCR == TEXT_LINE_CR);

namespace {

// The lines or the words of a text.
class Pieces {
public:
    template <class Split, class Char>
    Pieces(Split split, const Char* text, int length, UINT flags) : count{split(text, length, nullptr, 0, flags, 0)}
    {
        if (count == 0)
            return;
        pairs.Reset(ZO_ALLOC_ARRAY(TextIndexPair, count));
        if (!pairs)
            return;
        split(text, length, pairs, count, flags, 0);
    }

    // False when memory was short.
    explicit operator bool() const { return count == 0 || pairs; }
    std::span<const TextIndexPair> All() const { return {pairs.Get(), pairs ? count : 0}; }

private:
    UINT count;
    DebugBlock<TextIndexPair> pairs;
};

class Paragraph {
public:
    Paragraph(HDC dc, int maxWidth, DWORD flags) : dc{dc}, maxWidth{maxWidth}, flags{flags} {}

    // Reads nothing at or beyond the length, or the terminator when that comes first. A line break at the end starts
    // no further line; a length of 0 is one empty line.
    template <class Char>
    SIZE Measure(const Char* text, int length)
    {
        const Pieces lines{ZO_AW(Char, Text_GetLineIndexes), text, length, flags};
        const int textEnd = rt::Length(text, length < 0 ? INT_MAX : length);
        for (const auto& [begin, end] : lines.All()) {
            if ((begin == textEnd && begin != 0) || !AddLine(text + begin, end - begin))
                break;
        }
        return size;
    }

private:
    void AddRow(LONG width, LONG height) { size = {std::max(size.cx, width), size.cy + height}; }

    // False when the line cannot be measured.
    template <class Char>
    bool AddLine(const Char* line, int length)
    {
        if (length == 0) {
            AddRow(0, MeasureLine(dc, ZO_TEXT(Char, " ")).value_or(SIZE{}).cy);
            return true;
        }

        // widths[n] is the width of the first n characters.
        const DebugBlock<int> block{ZO_ALLOC_ARRAY(int, length + 1)};
        int* widths = block;
        SIZE whole;
        if (!widths || !ZO_AW(Char, GetTextExtentExPoint)(dc, line, length, 0, nullptr, widths + 1, &whole))
            return false;
        widths[0] = 0;

        if (widths[length] <= maxWidth || (flags & QPRGF_NOBREAKONSPACE)) {
            AddRow(widths[length], whole.cy);
            return true;
        }
        const Pieces words{ZO_AW(Char, Text_GetWordIndexes), line, length, flags};
        if (words)
            AddBrokenLine(words.All(), widths, whole.cy);
        return static_cast<bool>(words);
    }

    // A row takes its first word, however wide, and then those that end before the maximum. Only the first row keeps
    // its leading blanks.
    void AddBrokenLine(std::span<const TextIndexPair> words, const int* widths, int height)
    {
        if (words.empty())
            AddRow(0, height);
        for (size_t i = 0; i < words.size(); ++i) {
            const int left = i == 0 ? 0 : widths[words[i].begin];
            while (i + 1 < words.size() && widths[words[i + 1].end] - left < maxWidth)
                ++i;
            AddRow(widths[words[i].end] - left, height);
        }
    }

    HDC dc;
    int maxWidth;
    DWORD flags;
    SIZE size{};
};

template <class Char>
BOOL CalcSize(HDC dc, const Char* text, int length, int maxWidth, DWORD flags, SIZE* size)
{
    const SIZE measured =
        ZO_ASSERT(text, "lpsz != NULL") ? Paragraph{dc, maxWidth, flags}.Measure(text, length) : SIZE{};
    if (size)
        *size = measured;
    return TRUE;
}

} // namespace

BOOL WINAPI CalcParagraphSizeA(HDC dc, LPCSTR text, int length, int maxWidth, DWORD flags, SIZE* size)
{
    return CalcSize(dc, text, length, maxWidth, flags, size);
}

BOOL WINAPI CalcParagraphSizeW(HDC dc, LPCWSTR text, int length, int maxWidth, DWORD flags, SIZE* size)
{
    if (IsWindowsNT() || !text)
        return CalcSize(dc, text, length, maxWidth, flags, size);

    // Windows 9x measures ANSI text only. Converting all of it keeps the widths in step with double-byte characters.
    const LPCSTR ansi = Text_WideToAnsi(nullptr, text, std::max(length, -1));
    return CalcSize(dc, ansi ? ansi : "", length == 0 ? 0 : -1, maxWidth, flags, size);
}
