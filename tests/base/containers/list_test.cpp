#include "fixture.h"

namespace {

Container List(std::string_view letters)
{
    return Filled(SimpleList_Create, std::string{letters.rbegin(), letters.rend()});
}

struct Walk {
    HSIMPCONT list;
    std::string seen;
};

BOOL WINAPI RemoveEveryOther(void* item, void* walked, UINT)
{
    auto& walk = *static_cast<Walk*>(walked);
    walk.seen += LetterOf(item);
    if (walk.seen.size() % 2)
        SimpleContainer_RemoveItems(walk.list, item, 1);
    return TRUE;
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

TEST_CASE("a list walk goes on after a callback that removes the item it was given")
{
    const Container list = List("abcde");
    Walk walk{list};
    CHECK(SimpleContainer_ProcessItems(list, nullptr, nullptr, RemoveEveryOther, &walk) == 5);
    CHECK(walk.seen == "abcde");
    CHECK(Contents(list) == "bd");
    CHECK(Destroyed() == "ace");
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
