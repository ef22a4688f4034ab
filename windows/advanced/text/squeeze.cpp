#include "line.h"

#include <hoskel/text.h>
#include <incpriv/allocation.h>
#include <incpriv/window.h>
#include <windows/advanced/path_parts.h>

#include <algorithm>

namespace {

constexpr UINT kAlignment = DT_CENTER | DT_RIGHT;

template <class Char>
constexpr const Char* kEllipsis = ZO_TEXT(Char, "...");

template <class Char>
int EllipsisWidth(HDC dc)
{
    return MeasureLine(dc, kEllipsis<Char>).value_or(SIZE{}).cx;
}

template <class Char>
bool DrawEllipsis(HDC dc, const RECT& rect, UINT flags)
{
    return DrawLine(dc, kEllipsis<Char>, -1, rect, flags);
}

// Drops as many characters of average width as the text is too wide, and one more, until it fits with its ellipsis.
template <class Char>
bool DrawShortened(HDC dc, const Char* text, int length, int width, const RECT& rect, UINT flags)
{
    ZO_AW_TYPE(Char, TEXTMETRIC) metrics{};
    ZO_AW(Char, GetTextMetrics)(dc, &metrics);
    const int averageWidth = std::max<int>(metrics.tmAveCharWidth, 1);
    const int ellipsisWidth = EllipsisWidth<Char>(dc);
    const int room = GetRectWidth(rect);

    while (width > room) {
        length -= (width - room) / averageWidth + 1;
        const std::optional<SIZE> kept = length > 0 ? MeasureLine(dc, text, length) : std::nullopt;
        if (!kept)
            return false;
        width = kept->cx + ellipsisWidth;
    }

    RECT afterText = rect;
    OffsetRect(&afterText, width - ellipsisWidth, 0);
    return DrawLine(dc, text, length, rect, flags) && DrawEllipsis<Char>(dc, afterText, flags);
}

// Draws the drive at the left, the file at the right and what fits of the folder between them. Gives nothing when the
// text has no folder, or when drive and file leave no room for an ellipsis.
template <class Char>
std::optional<bool> DrawPath(HDC dc, const Char* text, int length, const RECT& rect, UINT flags)
{
    const DebugBlock<Char> path{ZO_ALLOC_ARRAY(Char, length + 1)};
    if (!path)
        return std::nullopt;
    rt::CopyTruncated<Char>(path, text, length + 1);
    PathParts<Char> parts{path};

    Char* folder = parts.folder;
    if (*folder == '\\')
        rt::Append(parts.drive, folder++, 1);
    if (!*folder)
        return std::nullopt;

    Char file[2 * ZO_MAX_COMPONENT] = {};
    if (Char& last = folder[rt::Length(folder) - 1]; last == '\\')
        std::swap(file[0], last);
    rt::Append(rt::Append(file, parts.name), parts.extension);

    const std::optional<SIZE> driveSize = MeasureLine(dc, parts.drive);
    const std::optional<SIZE> fileSize = MeasureLine(dc, file);
    if (!driveSize || !fileSize || GetRectWidth(rect) < driveSize->cx + EllipsisWidth<Char>(dc) + fileSize->cx)
        return std::nullopt;

    flags &= ~kAlignment;
    DrawLine(dc, parts.drive, -1, rect, flags);
    DrawLine(dc, file, -1, rect, flags | DT_RIGHT);
    const RECT between{rect.left + driveSize->cx, rect.top, rect.right - fileSize->cx, rect.bottom};
    return ZO_AW(Char, SqueezeWrite)(dc, folder, -1, &between, flags | DT_CENTER, nullptr);
}

template <class Char>
int CheckedLength(const Char* text, int length)
{
    if (length < 0)
        return rt::Length(text);
    const int available = rt::Length(text, length);
    ZO_ASSERT(length == available, "len <= (Int)StrLenA(pcszText)");
    return available;
}

template <class Char>
bool Squeeze(HDC dc, const Char* text, int length, const RECT* rect, UINT flags, SIZE* size)
{
    const bool isPath = flags & SQUEEZE_PATH;
    flags = WithSingleLine(flags & ~SQUEEZE_PATH);
    if (!text || length == 0 || !*text)
        return true;
    if (!dc || !rect || rect->right <= rect->left) {
        Trace_PrintfA("SqueezeWrite invalid parameter. One of hDC, lpcrc\n");
        return false;
    }

    // A text that cannot be measured counts as fitting.
    length = CheckedLength(text, length);
    const SIZE whole = MeasureLine(dc, text, length).value_or(SIZE{});
    if (size)
        *size = whole;
    if (whole.cx <= GetRectWidth(*rect))
        return DrawLine(dc, text, length, *rect, flags) || DrawEllipsis<Char>(dc, *rect, flags);

    if (isPath) {
        if (const std::optional<bool> drawn = DrawPath(dc, text, length, *rect, flags))
            return *drawn;
    }
    flags &= ~kAlignment;
    return DrawShortened(dc, text, length, whole.cx, *rect, flags) || DrawEllipsis<Char>(dc, *rect, flags);
}

} // namespace

BOOL WINAPI SqueezeWriteA(HDC dc, LPCSTR text, int length, const RECT* rect, UINT flags, SIZE* size)
{
    return Squeeze(dc, text, length, rect, flags, size);
}

BOOL WINAPI SqueezeWriteW(HDC dc, LPCWSTR text, int length, const RECT* rect, UINT flags, SIZE* size)
{
    return Squeeze(dc, text, length, rect, flags, size);
}
