#include <incpriv/allocation.h>
#include <incpriv/chars.h>
#include <lumret/column.h>
#include <tests/support/memory.h>

namespace {

constexpr UINT kAll = ~0u;

template <class Char>
ZO_AW_TYPE(Char, ColumnItem)
Copy(ColumnItemX& stored, ZO_AW_TYPE(Char, ColumnItem) record, int operation)
{
    ColumnItemX caller{};
    auto& description = reinterpret_cast<decltype(record)&>(caller) = record;
    const bool get = operation == COLUMNCOPY_GET;
    ZO_AW(Char, ColumnItem_Copy)(get ? &caller : &stored, get ? &stored : &caller, kAll, operation, FALSE);
    return description;
}

} // namespace

TEST_CASE("an array grows by plain columns, and survives a size that cannot be had")
{
    const LeakCheck leaks;
    ColumnItemX* columns = ColumnArray_ReallocA(nullptr, 0, 2, -1);
    columns[1].nSortDir = 1;
    columns = ColumnArray_ReallocW(columns, 2, 5, 80);
    CHECK(!ColumnArray_ReallocA(columns, 5, 0x02E8BA2F, 0)); // the size wraps to 40 bytes
    CHECK((columns[1].col.cx == -1 && columns[1].nSortDir == 1));
    const ColumnItemX plain{.col = {.mask = QCCCF_WIDTH, .cx = 80}};
    CHECK(Mem_Compare(&columns[4], &plain, sizeof plain) == 0);
    CHECK(!ColumnArray_ReallocA(columns, 5, 0, 0));
}

TEST_CASE("members come back as they were set, or with their absent values")
{
    ColumnItemX stored{.nSortDir = -1, .uDirColumn = 4};
    ColumnItemA answer = Copy<char>(stored, {.mask = 0xFFF, .cchTitleMax = 9, .stateMask = 7}, COLUMNCOPY_GET);
    CHECK(answer.mask == QCCCF_STATE);
    CHECK((answer.fmt == -1 && answer.cx == -1 && answer.nSubItem == -1 && answer.image == -2));
    CHECK((answer.dwData2 == CLR_INVALID && answer.nDataType == -1 && answer.cchTitleMax == 0 && !answer.stateMask));

    Copy<char>(stored, {.mask = QCCCF_STATE | QCCCF_DATA3, .cx = 5, .state = 3, .stateMask = 3, .dwData3 = 8}, 7);
    Copy<char>(stored, {.mask = QCCCF_STATE, .stateMask = 7}, COLUMNCOPY_SET);
    answer = Copy<char>(stored, {.mask = 0xFFF, .stateMask = 6}, COLUMNCOPY_GET);
    CHECK(answer.mask == (QCCCF_STATE | QCCCF_DATA3));
    CHECK((answer.state == 2 && answer.stateMask == 6 && answer.dwData3 == 8));

    ColumnItem_ClearA(&stored, TRUE);
    CHECK((!stored.col.mask && stored.col.cx == -1 && stored.col.image == -2));
    ColumnItemX other{};
    ColumnItem_CopyA(&other, &stored, 0, COLUMNCOPY_SET, TRUE);
    CHECK((other.nSortDir == -1 && other.uDirColumn == 4));
}

TEST_CASE_TEMPLATE("texts are owned, cut to the buffer, and empty when NULL or -1", Char, CHAR, WCHAR)
{
    const LeakCheck leaks;
    ColumnItemX stored{};
    const auto set = [&](const Char* source) {
        Char* text = const_cast<Char*>(source);
        Copy<Char>(stored, {.mask = QCCCF_TITLE | QCCCF_MASK, .pszTitle = text, .pszMask = text}, COLUMNCOPY_SET);
    };
    const auto check = [&](int size, const Char* expected, int reported) {
        const GuardedBlock block{size * sizeof(Char)};
        Char* buffer = block.Data<Char>();
        buffer[0] = '?';
        CHECK(Copy<Char>(stored, {.mask = QCCCF_TITLE, .pszTitle = buffer, .cchTitleMax = size}, 0).cchTitleMax ==
              reported);
        CHECK(std::basic_string<Char>{buffer} == expected);
    };

    for (const Char* none : {As<Char*>(0), As<Char*>(-1)}) {
        set(ZO_TEXT(Char, "twelve chars"));
        check(8, ZO_TEXT(Char, "twelve "), 12);
        check(20, ZO_TEXT(Char, "twelve chars"), 20);
        set(none);
        check(4, ZO_TEXT(Char, ""), 4);
        CHECK(stored.col.cchMaskMax == 0);
    }
    set(ZO_TEXT(Char, "released by the clearing"));
    ZO_AW(Char, ColumnItem_Clear)(&stored, FALSE);
}
