#include "fixture.h"

namespace {

Container List(std::string_view letters)
{
    return Filled(SimpleList_Create, std::string{letters.rbegin(), letters.rend()});
}

// A callback that, at each item whose letter it names, removes the item that lies `offset` places on (0 its own), or
// runs the inner walk over the whole list.
struct Walk {
    HSIMPCONT list;
    std::string_view at;
    int offset;
    Walk* inner = nullptr;
    std::string seen = {};
};

BOOL WINAPI RemoveWhileProcessed(void* item, void* walk, UINT);

void Remove(Walk& walk, const void* item)
{
    walk.seen += LetterOf(item);
    if (walk.at.find(LetterOf(item)) == std::string_view::npos)
        return;
    if (walk.inner) {
        SimpleContainer_ProcessItems(walk.list, nullptr, nullptr, RemoveWhileProcessed, walk.inner);
        return;
    }
    const void* target = item;
    for (int i = 0; i < walk.offset; ++i)
        target = SimpleContainer_NextItem(walk.list, target);
    SimpleContainer_RemoveItems(walk.list, target, 1);
}

BOOL WINAPI RemoveWhileProcessed(void* item, void* walk, UINT)
{
    Remove(*static_cast<Walk*>(walk), item);
    return TRUE;
}

int WINAPI RemoveWhileCompared(const void* item, const void* walk, UINT)
{
    Remove(*static_cast<Walk*>(const_cast<void*>(walk)), item);
    return 1;
}

BOOL WINAPI RemoveWhileQueried(const void* item, void* walk, UINT)
{
    Remove(*static_cast<Walk*>(walk), item);
    return FALSE;
}

} // namespace

TEST_CASE("a list appends at its front in reverse order, and does not count")
{
    const Container list = List("");
    CHECK(Find(list, 'a') == SIMPCONT_ERROR);
    CHECK(!SimpleContainer_RemoveItems(list, nullptr, 1));
    CHECK(LetterOf(SimpleContainer_AppendItems(list, Items{"abc"}, 3)) == 'c');
    SimpleContainer_AppendItems(list, Items{"d"}, 1);
    CHECK(Contents(list) == "dcba");
    CHECK(SimpleContainer_GetItemCount(list) == 0);

    const FailingAllocation failure;
    CHECK(SimpleContainer_AppendItems(list, Items{"e"}, 1) == SIMPCONT_ERROR);
    CHECK(Contents(list) == "dcba");
}

TEST_CASE("a list's walks end with NULL, and take the end marker as their end")
{
    const Container list = List("abc");
    void* end = SimpleContainer_GetEnd(list);
    CHECK(end == SIMPCONT_EMPTY);
    CHECK(!Find(list, 'x', nullptr, end));
    CHECK(SimpleContainer_IsEndOrError(list, Find(list, 'x')));
    CHECK(!Find(list, 'c', nullptr, Find(list, 'c')));
    CHECK(!SimpleContainer_NextItem(list, Find(list, 'c')));
    CHECK(SimpleContainer_QueryItem(list, nullptr, end, IsLetter, As<void*>('b')) == Find(list, 'b'));

    std::string letters;
    CHECK(SimpleContainer_ProcessItems(list, Find(list, 'b'), end, Collect, &letters) == 2);
    CHECK(letters == "bc");
}

TEST_CASE("a list walk goes on after a callback that removes the item it was given or the next")
{
    enum { kOwn, kNext, kNested };
    const struct {
        const char* name;
        int removal;
        std::string_view at, seen, left, destroyed;
    } rows[] = {
        {"its own", kOwn, "ace", "abcde", "bd", "ace"},
        {"the next", kNext, "ac", "ace", "ace", "bd"},
        {"the next of an inner walk's first, which both walks go to", kNested, "a", "acde", "acde", "b"},
    };
    // Whether the walk went to the end, and counted every item that it saw where it counts.
    const struct {
        const char* name;
        bool (*walks)(HSIMPCONT list, Walk& walk);
    } kinds[] = {
        {"processed",
         [](HSIMPCONT list, Walk& walk) {
             return SimpleContainer_ProcessItems(list, nullptr, nullptr, RemoveWhileProcessed, &walk) ==
                    int(walk.seen.size());
         }},
        {"compared",
         [](HSIMPCONT list, Walk& walk) {
             return !SimpleContainer_FindItem(list, nullptr, nullptr, &walk, RemoveWhileCompared);
         }},
        {"queried",
         [](HSIMPCONT list, Walk& walk) {
             return !SimpleContainer_QueryItem(list, nullptr, nullptr, RemoveWhileQueried, &walk);
         }},
    };
    for (const auto& row : rows) {
        for (const auto& kind : kinds) {
            CAPTURE(row.name);
            CAPTURE(kind.name);
            const Container list = List("abcde");
            Walk inner{list, "a", 1};
            Walk walk{list, row.at, row.removal == kNext ? 1 : 0, row.removal == kNested ? &inner : nullptr};
            CHECK(kind.walks(list, walk));
            CHECK(walk.seen == row.seen);
            if (row.removal == kNested)
                CHECK(inner.seen == row.seen);
            CHECK(Contents(list) == row.left);
            CHECK(Destroyed() == row.destroyed);
        }
    }
}

TEST_CASE("a list removes and replaces from a position on")
{
    const Container list = List("abcde");
    CHECK(SimpleContainer_RemoveItems(list, Find(list, 'b'), 1) == Find(list, 'c'));
    CHECK(SimpleContainer_RemoveItems(list, Find(list, 'a'), 1) == Find(list, 'c'));
    CHECK(!SimpleContainer_RemoveItems(list, Find(list, 'e'), 1));
    CHECK(SimpleContainer_ReplaceItems(list, Find(list, 'c'), Items{"vwxyz"}, 5) == 2);
    CHECK(Contents(list) == "vw");
    CHECK(SimpleContainer_RemoveItems(list, nullptr, 1) == SIMPCONT_EMPTY);
    CHECK(Destroyed() == "baecdvw");
    SimpleContainer_AppendItems(list, Items{"n"}, 1);
    CHECK(Contents(list) == "n");
}

TEST_CASE("a list refuses foreign positions and the vector's functions")
{
    const Container list = List("abc");
    const DebugOutput output;
    const ExpectAssertions expected{"pcvAt == NULL || !SimpleContainer_IsEndOrError(container, "
                                    "SimpleContainer_FindItem(container, NULL, NULL, pcvAt, NULL))",
                                    "type == IContainerV::Vector", "0", "type == IContainerV::Vector", "0"};
    CHECK(SimpleContainer_RemoveItems(list, Items{"b"}, 1) == SIMPCONT_ERROR);
    CHECK(SimpleVector_GetItem(list, 0) == SIMPCONT_ERROR);
    CHECK(SimpleVector_Resize(list, 0, nullptr, TRUE) == -1);
    CHECK(output.Contains("QLSmpLst"));
    CHECK(output.Contains("SimpleVector_GetItem called for non-vector container 0x"));
    CHECK(Contents(list) == "abc");
}
