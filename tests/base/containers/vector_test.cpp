#include "fixture.h"

namespace {

Container Vector(std::string_view letters) { return Filled(SimpleVector_Create, letters); }
void* At(HSIMPCONT vector, int index) { return SimpleVector_GetItem(vector, index); }
int Capacity(HSIMPCONT vector) { return SimpleVector_Resize(vector, 0, nullptr, FALSE); }

void WINAPI CopyInUpperCase(void* place, const void* item, UINT) { *As<WORD*>(place) = *As<WORD*>(item) & 0xDFDF; }

} // namespace

TEST_CASE("a vector without an array answers with its markers")
{
    const Container vector = Vector("");
    CHECK(SimpleContainer_GetEnd(vector) == SIMPCONT_EMPTY);
    CHECK(At(vector, -1) == SIMPCONT_EMPTY);
    CHECK(At(vector, 0) == SIMPCONT_ERROR);
    CHECK(Find(vector, 'a') == SIMPCONT_ERROR);
    CHECK(SimpleContainer_RemoveItems(vector, nullptr, 0) == SIMPCONT_EMPTY);
    CHECK(SimpleContainer_RemoveItems(vector, nullptr, 1) == SIMPCONT_ERROR);
    CHECK(SimpleContainer_ProcessItems(vector, nullptr, nullptr, Collect, nullptr) == 0);

    const ExpectAssertions expected{"iItem == 0", "m_pv != NULL", "m_pv != NULL || pcvAt == NULL"};
    CHECK(At(vector, 1) == SIMPCONT_ERROR);
    CHECK(SimpleContainer_ReplaceItems(vector, SIMPCONT_ERROR, Items{"a"}, 1) == 0);
    SimpleVector_InsertItems(vector, SIMPCONT_ERROR, Items{"a"}, 1);
    CHECK(Contents(vector) == "a");
}

TEST_CASE("items are inserted in order, also when the array moves or is their source")
{
    const Container vector = Vector("abc");
    const std::string many(500, 'x');
    const void* first = SimpleVector_InsertItems(vector, At(vector, 1), Items{many}, many.size());
    CHECK(first == At(vector, 1));
    CHECK(Capacity(vector) == 503);
    SimpleVector_InsertItems(vector, At(vector, 2), At(vector, 0), 503);
    CHECK(Contents(vector) == "axa" + many + "bc" + many.substr(1) + "bc");

    const Container copying = Vector("abc");
    CHECK(!SimpleContainer_SetCopyFn(copying, CopyInUpperCase));
    SimpleVector_InsertItems(copying, At(copying, 1), Items{"xy"}, 2);
    SimpleVector_InsertItems(copying, At(copying, -7), Items{"z"}, 1);
    CHECK(Contents(copying) == "aXYbcZ");
    CHECK(SimpleContainer_GetItemCount(copying) == 6);
}

TEST_CASE("removed and replaced items are destroyed, and a run is cut at the end")
{
    const struct {
        int count;
        std::string left, destroyed;
    } rows[] = {{2, "ad", "bc"}, {0, "abcd", ""}, {5, "a", "bcd"}, {-1, "a", "bcd"}, {INT_MAX, "a", "bcd"}};
    for (const auto& [count, left, destroyed] : rows) {
        const Container vector = Vector("abcd");
        CHECK(SimpleContainer_RemoveItems(vector, At(vector, 1), count) == At(vector, 1));
        CHECK(Contents(vector) == left);
        CHECK(Destroyed() == destroyed);
    }

    const Container vector = Vector("abcd");
    CHECK(SimpleContainer_ReplaceItems(vector, At(vector, 2), Items{"vwxyz"}, 5) == 2);
    {
        const ExpectAssertions expected{"pcvItems != NULL"};
        CHECK(SimpleContainer_ReplaceItems(vector, At(vector, 1), nullptr, 1) == 1);
    }
    CHECK(Destroyed() == "cdb");
    CHECK(SimpleContainer_RemoveItems(vector, nullptr, 1) == SIMPCONT_EMPTY);
    CHECK(Destroyed() == std::string{"a\0vw", 4});
    CHECK(Capacity(vector) == 0);
}

TEST_CASE("walks keep to their range, and fall back on the container's callback")
{
    const Container vector = Vector("abc.d");
    CHECK(Find(vector, 'c') == At(vector, 2));
    CHECK(Find(vector, 'x') == SimpleContainer_GetEnd(vector));
    CHECK(Find(vector, 'a', At(vector, 1), At(vector, 3)) == At(vector, 3));

    std::string letters;
    {
        const ExpectAssertions expected{"pfnProcess != NULL", "pfnQuery != NULL", "begin <= end"};
        CHECK(SimpleContainer_ProcessItems(vector, nullptr, nullptr, nullptr, &letters) == -1);
        CHECK(SimpleContainer_QueryItem(vector, nullptr, nullptr, nullptr, nullptr) == SIMPCONT_ERROR);
        CHECK(Find(vector, 'a', At(vector, 3), At(vector, 1)) == SIMPCONT_ERROR);
    }
    SimpleContainer_SetProcessFn(vector, Collect);
    SimpleContainer_SetQueryFn(vector, IsLetter);
    CHECK(SimpleContainer_ProcessItems(vector, At(vector, 1), nullptr, nullptr, &letters) == 2);
    CHECK(letters == "bc");
    CHECK(SimpleContainer_QueryItem(vector, nullptr, nullptr, nullptr, As<void*>('d')) == At(vector, 4));
}

TEST_CASE("Resize reserves, fills and cuts")
{
    const struct {
        int count;
        bool fill, exact;
        int result, capacity;
        std::string contents, destroyed;
    } rows[] = {
        {10, false, false, 10, 10, "abc", ""},   {2, false, false, 4, 4, "abc", ""},
        {2, false, true, 2, 2, "ab", "c"},       {90, false, true, 90, 90, "abc", ""},
        {0, false, true, 0, 0, "", "abc"},       {5, true, false, 5, 5, "abcff", ""},
        {1, true, false, 1, 4, "abc", ""},       {1, true, true, 1, 1, "a", "bc"},
        {3, true, true, 4, 4, "abc", ""},        {-1, false, true, -1, 4, "abc", ""},
        {INT_MAX, true, true, -1, 4, "abc", ""},
    };
    for (const auto& [count, fill, exact, result, capacity, contents, destroyed] : rows) {
        INFO(count << " " << fill << " " << exact);
        const Container vector = Vector("abc");
        SimpleVector_Resize(vector, 4, nullptr, FALSE);
        CHECK(SimpleVector_Resize(vector, count, fill ? Items{"f"}.data() : nullptr, exact) == result);
        CHECK(Capacity(vector) == capacity);
        CHECK(Contents(vector) == contents);
        CHECK(Destroyed() == destroyed);
    }
}

TEST_CASE("a bad position or count, or a shortage of memory, leaves the vector as it was")
{
    const Container vector = Vector("abc");
    BYTE* first = static_cast<BYTE*>(At(vector, 0));
    const Items item{"x"};
    CHECK(SimpleContainer_AppendItems(vector, item, INT_MAX) == SIMPCONT_ERROR);
    CHECK(SimpleContainer_RemoveItems(vector, first + 1, 1) == SIMPCONT_ERROR);
    CHECK(SimpleContainer_RemoveItems(vector, first - 2, 1) == SIMPCONT_ERROR);
    CHECK(SimpleContainer_ReplaceItems(vector, first + 8, item, 1) == -1);
    {
        const FailingAllocation failure;
        CHECK(SimpleVector_InsertItems(vector, first, Items{std::string(99, 'x')}, 99) == SIMPCONT_ERROR);
    }

    const DebugOutput output;
    const ExpectAssertions expected{"iItems >= 0",
                                    "iItems > 0",
                                    "pcvAt == NULL || (pcvAt >= m_pv && pcvAt <= _GetItem(m_cont.m_cItems))",
                                    "iItem <= m_cont.m_cItems",
                                    "iItems > 0 || pcvItems == NULL",
                                    "pcvAt != NULL",
                                    "pcvAt || pcvItems == NULL",
                                    "0",
                                    "0",
                                    "_SimpleVector_GetItems_not_implemented"};
    CHECK(SimpleContainer_AppendItems(vector, item, -1) == SIMPCONT_ERROR);
    CHECK(SimpleVector_InsertItems(vector, first, item, -1) == SIMPCONT_ERROR);
    CHECK(SimpleVector_InsertItems(vector, first + 8, item, 1) == SIMPCONT_ERROR);
    CHECK(At(vector, 4) == SIMPCONT_ERROR);
    CHECK(SimpleContainer_ReplaceItems(vector, first, item, -1) == 0);
    CHECK(SimpleContainer_ReplaceItems(vector, nullptr, item, 1) == 0);
    CHECK(SimpleContainer_NextItem(vector, first + 1) == first + 3);
    CHECK(SimpleContainer_NextItem(vector, first + 6) == first + 8);
    CHECK(SimpleVector_GetItems(vector, 0, 1, nullptr) == -1);
    for (const LPCSTR part : {": points within item!\n", ": out of range!\n", "QLSmpVct", "QLSmpCnt"})
        CHECK(output.Contains(part));
    CHECK(Contents(vector) == "abc");
    CHECK(Capacity(vector) == 3);
    CHECK(Destroyed() == "");
}

TEST_CASE("a bad handle is reported and not used")
{
    DWORD forgery[10] = {};
    const DebugOutput output;
    const ExpectAssertions expected{"pcont != NULL", "!psc || psc->m_hcThis == hsvct", "!psc || psc->m_hcThis == hsvct",
                                    "!psc || IsValidMemory(psc,sizeof(SimpCont),ZOIVMF_READ)"};
    SimpleContainer_Destroy(nullptr);
    CHECK(SimpleContainer_GetItemCount(nullptr) == 0);
    CHECK(SimpleContainer_AppendItems(nullptr, forgery, 1) == SIMPCONT_ERROR);
    CHECK(SimpleVector_Resize(As<HSIMPCONT>(+forgery), 1, nullptr, FALSE) == -1);
    SimpleContainer_Destroy(As<HSIMPCONT>(+forgery));
    CHECK(At(As<HSIMPCONT>(16), 0) == SIMPCONT_ERROR);
    CHECK(output.Contains("QLSCPriv"));
}

TEST_CASE("a container is made whole or not at all, and takes its items with it")
{
    for (const auto create : {SimpleVector_Create, SimpleList_Create}) {
        const LeakCheck leaks;
        for (int successes = 0; successes < 4; ++successes) {
            const FailingAllocation failure{successes};
            const Container container{create(nullptr, 2, nullptr, nullptr, nullptr, nullptr, nullptr)};
            CHECK((container ? SimpleContainer_GetEnd(container) == SIMPCONT_EMPTY : failure.Struck()));
        }
        Filled(create, "aba");
        CHECK(Destroyed() == "aba");
    }
}
