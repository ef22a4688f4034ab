// Containers of two-byte items, written as texts: each letter stands for an item that holds it twice.
#pragma once

#include <brenvik/container.h>
#include <incpriv/owner.h>
#include <tests/support/memory.h>

using Container = Owner<HSIMPCONT, SimpleContainer_Destroy>;

struct Items : std::vector<WORD> {
    Items(std::string_view letters)
    {
        reserve(1);
        for (const char letter : letters)
            push_back(MAKEWORD(letter, letter));
    }
    operator const void*() const { return data(); }
};

inline char LetterOf(const void* item)
{
    const auto* bytes = static_cast<const char*>(item);
    return bytes[0] == bytes[1] ? bytes[0] : '?';
}

// The letters of the items that were destroyed since it was last asked.
inline std::string destroyedLetters;
inline std::string Destroyed() { return std::exchange(destroyedLetters, {}); }

inline void WINAPI NoteDestroyed(void* item, UINT) { destroyedLetters += LetterOf(item); }
inline BOOL WINAPI IsLetter(const void* item, void* letter, UINT) { return LetterOf(item) == As<char>(letter); }

// Collects the letters up to a full stop.
inline BOOL WINAPI Collect(void* item, void* letters, UINT)
{
    return LetterOf(item) != '.' && (*static_cast<std::string*>(letters) += LetterOf(item), TRUE);
}

inline std::string Contents(HSIMPCONT container)
{
    std::string letters;
    void* item = SimpleContainer_NextItem(container, nullptr);
    for (; !SimpleContainer_IsEndOrError(container, item); item = SimpleContainer_NextItem(container, item))
        letters += LetterOf(item);
    return letters;
}

inline void* Find(HSIMPCONT container, char letter, const void* begin = nullptr, const void* end = nullptr)
{
    return SimpleContainer_FindItem(container, begin, end, Items{{&letter, 1}}, nullptr);
}

inline Container Filled(decltype(&SimpleVector_Create) create, std::string_view letters)
{
    Container container{create(nullptr, sizeof(WORD), nullptr, NoteDestroyed, nullptr, nullptr, nullptr)};
    SimpleContainer_AppendItems(container, Items{letters}, letters.size());
    Destroyed();
    return container;
}
