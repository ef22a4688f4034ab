#include "fixture.h"

#include <incpriv/assertion.h>
#include <tests/support/thread.h>

#include <csetjmp>
#include <optional>
#include <set>

namespace {

constexpr char kPositionCheck[] = "pcvAt == NULL || !SimpleContainer_IsEndOrError(container, "
                                  "SimpleContainer_FindItem(container, NULL, NULL, pcvAt, NULL))";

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

// Walks within walks over the whole list, each starting the next at 'a', and the innermost removing 'b' there.
struct Nesting {
    static constexpr int kDeepest = 9;

    HSIMPCONT list;
    int depth = 0;
    std::vector<std::string> seen = std::vector<std::string>(kDeepest + 1);
};

BOOL WINAPI Nest(void* item, void* parameter, UINT)
{
    auto& nesting = *static_cast<Nesting*>(parameter);
    nesting.seen[nesting.depth] += LetterOf(item);
    if (LetterOf(item) != 'a')
        return TRUE;
    if (nesting.depth == Nesting::kDeepest) {
        SimpleContainer_RemoveItems(nesting.list, Find(nesting.list, 'b'), 1);
        return TRUE;
    }
    ++nesting.depth;
    SimpleContainer_ProcessItems(nesting.list, nullptr, nullptr, Nest, parameter);
    --nesting.depth;
    return TRUE;
}

// A compare callback that, at the first item, tells that it is there and waits to be let go on. It finds nothing.
struct Pause {
    HANDLE arrived;
    HANDLE goOn;
    bool paused = false;
};

int WINAPI PauseAtFirst(const void*, const void* key, UINT)
{
    auto& pause = *static_cast<Pause*>(const_cast<void*>(key));
    if (!std::exchange(pause.paused, true)) {
        SetEvent(pause.arrived);
        WaitForSingleObject(pause.goOn, 3'000);
    }
    return 1;
}

// Leaves the walk for good, as an exception would that the walk's frames do not know of.
std::jmp_buf escape;

BOOL WINAPI JumpOut(void*, void*, UINT) { std::longjmp(escape, 1); }

// Whether the callback jumped out of the walk.
bool WalkJumpedOut(HSIMPCONT list)
{
    if (setjmp(escape))
        return true;
    SimpleContainer_ProcessItems(list, nullptr, nullptr, JumpOut, nullptr);
    return false;
}

// An allocator whose freed blocks can no longer be touched at all: each block has pages of its own, which go with it.
struct PageAtor : IAtor {
    static constexpr UINT kHeader = 8;

    static LONG WINAPI AddRef(IAtor*) { return 1; }
    static LONG WINAPI Release(IAtor*) { return 1; }
    static void* WINAPI Alloc(IAtor*, UINT size)
    {
        auto* pages = static_cast<BYTE*>(VirtualAlloc(nullptr, kHeader + size, MEM_COMMIT, PAGE_READWRITE));
        if (!pages)
            return nullptr;
        *As<UINT*>(pages) = size;
        return pages + kHeader;
    }
    static void WINAPI Free(IAtor*, void* block) { VirtualFree(static_cast<BYTE*>(block) - kHeader, 0, MEM_RELEASE); }
    static UINT WINAPI GetSize(IAtor*, void* block) { return *As<UINT*>(static_cast<BYTE*>(block) - kHeader); }
    static constexpr IAtorVtbl kTable = {AddRef, Release, Alloc, nullptr, Free, GetSize, nullptr};

    PageAtor() : IAtor{&kTable} {}
};

// The blocks of the process heap that Brenvik takes while it lives and has not given back.
class ProcessHeapBlocks {
public:
    ProcessHeapBlocks() { live.clear(); }
    const std::set<void*>& Live() const { return live; }

private:
    static void* WINAPI Alloc(HANDLE heap, DWORD flags, SIZE_T size)
    {
        void* block = HeapAlloc(heap, flags, size);
        if (block && heap == GetProcessHeap())
            live.insert(block);
        return block;
    }
    static void* WINAPI ReAlloc(HANDLE heap, DWORD flags, void* block, SIZE_T size)
    {
        void* resized = HeapReAlloc(heap, flags, block, size);
        if (resized && live.erase(block))
            live.insert(resized);
        return resized;
    }
    static BOOL WINAPI Free(HANDLE heap, DWORD flags, void* block)
    {
        live.erase(block);
        return HeapFree(heap, flags, block);
    }

    static inline std::set<void*> live;
    const ImportPatch alloc{"Brenvik.dll", "HeapAlloc", Alloc};
    const ImportPatch realloc{"Brenvik.dll", "HeapReAlloc", ReAlloc};
    const ImportPatch free{"Brenvik.dll", "HeapFree", Free};
};

BOOL WINAPI DestroyList(void*, void* list, UINT)
{
    SimpleContainer_Destroy(static_cast<Container*>(list)->Release());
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

TEST_CASE("a list walk goes on after a callback that removes the item it was given, the next, or the walk's end")
{
    const struct {
        const char* name;
        int offset; // of the item removed from the one at hand
        bool nested;
        char end; // of the walk, or none
        std::string_view at, seen, left, destroyed;
    } rows[] = {
        {"its own", 0, false, 0, "ace", "abcde", "bd", "ace"},
        {"the next", 1, false, 0, "ac", "ace", "ace", "bd"},
        {"the next of an inner walk's first, which both walks go to", 1, true, 0, "a", "acde", "acde", "b"},
        {"the end, two on", 2, false, 'e', "c", "abcd", "abcdf", "e"},
        {"the end, which is the next", 1, false, 'e', "d", "abcd", "abcdf", "e"},
    };
    // Whether the walk went to its end, and counted every item that it saw where it counts.
    const struct {
        const char* name;
        bool (*walks)(HSIMPCONT list, const void* end, Walk& walk);
    } kinds[] = {
        {"processed",
         [](HSIMPCONT list, const void* end, Walk& walk) {
             return SimpleContainer_ProcessItems(list, nullptr, end, RemoveWhileProcessed, &walk) ==
                    int(walk.seen.size());
         }},
        {"compared",
         [](HSIMPCONT list, const void* end, Walk& walk) {
             return !SimpleContainer_FindItem(list, nullptr, end, &walk, RemoveWhileCompared);
         }},
        {"queried",
         [](HSIMPCONT list, const void* end, Walk& walk) {
             return !SimpleContainer_QueryItem(list, nullptr, end, RemoveWhileQueried, &walk);
         }},
    };
    for (const auto& row : rows) {
        for (const auto& kind : kinds) {
            CAPTURE(row.name);
            CAPTURE(kind.name);
            const Container list = List(row.end ? "abcdef" : "abcde");
            Walk inner{list, "a", 1};
            Walk walk{list, row.at, row.offset, row.nested ? &inner : nullptr};
            CHECK(kind.walks(list, row.end ? Find(list, row.end) : nullptr, walk));
            CHECK(walk.seen == row.seen);
            if (row.nested)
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

TEST_CASE("a list refuses the vector's functions")
{
    const Container list = List("abc");
    const DebugOutput output;
    const ExpectAssertions expected{"type == IContainerV::Vector", "0", "type == IContainerV::Vector", "0"};
    CHECK(SimpleVector_GetItem(list, 0) == SIMPCONT_ERROR);
    CHECK(SimpleVector_Resize(list, 0, nullptr, TRUE) == -1);
    CHECK(output.Contains("SimpleVector_GetItem called for non-vector container 0x"));
    CHECK(Contents(list) == "abc");
}

// Telling a foreign position among items takes a scan of the list, which only the checked build makes; an empty list
// refuses every position in both builds.
TEST_CASE("a list refuses a position that is not one of its items")
{
    // Laid out as a node of the list, so that a list that trusted the position would link to it or copy over it.
    struct {
        void* links[2] = {};
        WORD item = MAKEWORD('x', 'x');
    } foreign;
    for (const std::string_view letters : {"", "abc"}) {
        CAPTURE(letters);
        if (!kFullChecks && !letters.empty())
            continue;
        const Container list = List(letters);
        const DebugOutput output;
        const ExpectAssertions expected{kPositionCheck, kPositionCheck};
        CHECK(SimpleContainer_RemoveItems(list, &foreign.item, 1) == SIMPCONT_ERROR);
        CHECK(SimpleContainer_ReplaceItems(list, &foreign.item, Items{"n"}, 1) == -1);
        CHECK(output.Contains("QLSmpLst"));
        CHECK(Contents(list) == letters);
        CHECK(Destroyed().empty());
        CHECK(LetterOf(&foreign.item) == 'x');
    }
}

TEST_CASE("a removal moves on every walk of the thread that goes to the item, however deep they nest")
{
    const Container list = List("abcd");
    Nesting nesting{list};
    CHECK(SimpleContainer_ProcessItems(list, nullptr, nullptr, Nest, &nesting) == 3);
    CHECK(nesting.seen == std::vector<std::string>(Nesting::kDeepest + 1, "acd"));
    CHECK(Destroyed() == "b");
}

TEST_CASE("lookups in one list on two threads at once leave nothing of theirs in the list")
{
    // The first lookup ends while the second goes on, and its thread ends before the list changes.
    const Container list = List("abc");
    const auto event = [] { return KernelHandle{CreateEventA(nullptr, TRUE, FALSE, nullptr)}; };
    const KernelHandle firstIn = event(), secondIn = event(), firstOut = event();
    Pause first{firstIn, secondIn}, second{secondIn, firstOut};
    void* found[2] = {SIMPCONT_ERROR, SIMPCONT_ERROR};
    std::optional<Thread> firstThread{
        std::in_place, [&] { found[0] = SimpleContainer_FindItem(list, nullptr, nullptr, &first, PauseAtFirst); }};
    WaitForSingleObject(firstIn, 3'000);
    const Thread secondThread{
        [&] { found[1] = SimpleContainer_FindItem(list, nullptr, nullptr, &second, PauseAtFirst); }};
    firstThread.reset();
    SetEvent(firstOut);
    secondThread.Join();
    CHECK(found[0] == nullptr);
    CHECK(found[1] == nullptr);

    CHECK(SimpleContainer_RemoveItems(list, Find(list, 'b'), 1) == Find(list, 'c'));
    CHECK(Contents(list) == "ac");
    CHECK(Destroyed() == "b");
}

TEST_CASE("a walk that its callback leaves for good, or whose callback destroys the list, leaves nothing behind")
{
    SUBCASE("on a thread that then ends")
    {
        const Container list = List("abc");
        bool left = false;
        Thread{[&] { left = WalkJumpedOut(list); }};
        CHECK(left);
        CHECK(SimpleContainer_RemoveItems(list, Find(list, 'b'), 1) == Find(list, 'c'));
        CHECK(Contents(list) == "ac");
        Destroyed();
    }
    SUBCASE("and a walk on the same thread after it")
    {
        const Container list = List("abc");
        CHECK(WalkJumpedOut(list));
        std::string letters;
        CHECK(SimpleContainer_ProcessItems(list, nullptr, nullptr, Collect, &letters) == 3);
        CHECK(letters == "abc");
        CHECK(SimpleContainer_RemoveItems(list, Find(list, 'a'), 1) == Find(list, 'b'));
        CHECK(Contents(list) == "bc");
        Destroyed();
    }
    SUBCASE("a callback that destroys the list, whose memory then goes")
    {
        PageAtor pages;
        HATOR allocator;
        REQUIRE(AtorTable_Register(&pages, &allocator, nullptr) == 0);
        {
            const LeakCheck leaks;
            Container list{
                SimpleList_Create(allocator, sizeof(WORD), nullptr, NoteDestroyed, nullptr, nullptr, nullptr)};
            SimpleContainer_AppendItems(list, Items{"cba"}, 3);
            Destroyed();
            CHECK(SimpleContainer_ProcessItems(list, nullptr, nullptr, DestroyList, &list) == 1);
            CHECK(!list);
            CHECK(Destroyed() == "abc");
        }
        AtorTable_Unregister(allocator);
    }
}

TEST_CASE("a thread's lookups take memory only at its first walk and where walks nest deeper than ever before on it")
{
    {
        const Container list = List("abcd");
        Nesting nesting{list};
        CHECK(SimpleContainer_ProcessItems(list, nullptr, nullptr, Nest, &nesting) == 3);
        Destroyed();
    }
    const Container list = List("abcd");
    Nesting nesting{list};
    void* const items[] = {Find(list, 'c'), Find(list, 'd')};
    const FailingAllocation failure;
    CHECK(Find(list, 'c') == items[0]);
    CHECK(SimpleContainer_QueryItem(list, nullptr, nullptr, IsLetter, As<void*>('d')) == items[1]);
    CHECK(SimpleContainer_ProcessItems(list, nullptr, nullptr, Nest, &nesting) == 3);
    CHECK(Destroyed() == "b");
    CHECK(!failure.Struck());
}

TEST_CASE("a thread's walks leave no memory behind when the thread ends, even those that were left for good")
{
    const Container list = List("abcd");
    const ProcessHeapBlocks blocks;
    const std::function<void()> works[] = {
        [&] { CHECK(Find(list, 'b')); },
        [&] { CHECK(WalkJumpedOut(list)); },
        [&] {
            Nesting nesting{list};
            CHECK(SimpleContainer_ProcessItems(list, nullptr, nullptr, Nest, &nesting) == 3);
            CHECK(WalkJumpedOut(list));
        },
    };
    for (const auto& work : works)
        Thread{work};
    CHECK(blocks.Live().empty());
    CHECK(Destroyed() == "b");
}
