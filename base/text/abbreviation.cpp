#include <brenvik/text.h>

#include <brenvik/memory.h>
#include <incpriv/chars.h>

#include <algorithm>
#include <optional>

namespace {

constexpr int kDots = 3;

// The result: so many characters from the start of the text, dots, and characters from its end.
struct Shape {
    int head;
    int dots;
    int tail;
};

template <class Char>
std::optional<Shape> ShapeFor(int length, int size, int room, int place)
{
    if (length <= room)
        return Shape{length, 0, 0};
    if (size <= kDots)
        return Shape{0, room, 0};

    const int kept = room - kDots;
    if (place == ZO_AW(Char, TEXT_DOTS_END))
        return Shape{kept, kDots, 0};
    if (place == ZO_AW(Char, TEXT_DOTS_START))
        return Shape{0, kDots, kept};
    if (place != TEXT_DOTS_MIDDLE)
        return std::nullopt;

    // Four unterminated characters show more without dots.
    if (size == kDots + 1 && room == size)
        return Shape{room, 0, 0};
    return Shape{kept / 2, kDots, kept - kept / 2};
}

template <class Char>
int Abbreviate(Char* destination, int size, const Char* text, int length, UINT flags)
{
    if (size <= 0)
        return size < 0 ? -1 : 0;
    if (length < 0)
        length = ZO_AW(Char, lstrlen)(text);

    const bool terminated = !(flags & TEXT_NO_TERMINATOR);
    const auto shape = ShapeFor<Char>(length, size, size - terminated, flags & TEXT_DOTS_MASK);
    if (!shape)
        return -1;

    const auto [head, dots, tail] = *shape;
    Mem_Move(destination, text, head * sizeof(Char));
    Mem_Move(destination + head + dots, text + length - tail, tail * sizeof(Char));
    std::fill_n(destination + head, dots, Char{'.'});
    if (terminated)
        destination[head + dots + tail] = 0;
    return head + dots + tail;
}

} // namespace

int WINAPI Text_AbbreviateA(LPSTR destination, int size, LPCSTR text, int length, UINT flags)
{
    return Abbreviate(destination, size, text, length, flags);
}

int WINAPI Text_AbbreviateW(LPWSTR destination, int size, LPCWSTR text, int length, UINT flags)
{
    return Abbreviate(destination, size, text, length, flags);
}
