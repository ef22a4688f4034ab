/*
 * Checks the conversions between three forms of a set of numbers: a text such as "1-3;6", an array
 * with one flag per number, and an index that lists the numbers themselves. Array and Index wrap
 * the library's plain records so that a test case can pass them straight to its functions and have
 * them released at the end of the scope. Most cases fill a record with a marker value first, so
 * that places which were written can be told from places left alone. Conversions that need
 * temporary memory are also run with allocations failing.
 */
#include "guarded.h"

#include <fennor/number_list.h>
#include <tests/support/memory.h>
#include <tests/support/mutations.h>

#include <climits>
#include <vector>

namespace {

using Numbers = std::vector<UINT>;

// Owns the buffer of a record made by its _Create function.
struct Array : NumberArray {
    // The base is zeroed first, and a refused count leaves the record empty, so the destructor
    // always gets a defined one.
    explicit Array(int count) : NumberArray{} { NumberArray_Create(this, count); }
    Array(const Array&) = delete;
    ~Array() { NumberArray_Destroy(this); }

    Numbers Set() const
    {
        // The position is the number and a nonzero entry marks it, whatever its value, so the
        // result is ascending and free of duplicates.
        Numbers set;
        for (int number = 0; number < cArray; ++number) {
            if (pbArray[number])
                set.push_back(number);
        }
        return set;
    }
};

struct Index : NumberIndex {
    explicit Index(int count) : NumberIndex{} { NumberIndex_Create(this, count); }
    // Numbers are copied in the order given, so a test can make an unsorted index.
    Index(const Numbers& numbers) : Index(numbers.size()) { std::ranges::copy(numbers, puIndex); }
    Index(const Index&) = delete;
    ~Index() { NumberIndex_Destroy(this); }

    // The count is not compared with cIndex; the caller must keep it within the buffer.
    Numbers First(int count) const { return {puIndex, puIndex + count}; }
};

std::string ArrayText(const NumberArray& array)
{
    // The first call, without a buffer, only measures. For "7" it gives 1, so the vector gets 2
    // characters; the second call passes -2, where the sign demands a terminator within the size,
    // and must again give 1.
    std::vector<char> text(NumberArray_ToStringA(&array, nullptr, 0) + 1, '?');
    CHECK(NumberArray_ToStringA(&array, text.data(), -static_cast<int>(text.size())) ==
          static_cast<int>(text.size()) - 1);
    return text.data();
}

std::string IndexText(const NumberIndex& index)
{
    std::vector<char> text(NumberIndex_ToStringA(&index, nullptr, 0) + 1, '?');
    CHECK(NumberIndex_ToStringA(&index, text.data(), -static_cast<int>(text.size())) ==
          static_cast<int>(text.size()) - 1);
    return text.data();
}

} // namespace

TEST_CASE("a list text marks its numbers and ranges, up to the array's count")
{
    const struct {
        LPCSTR text;
        int flags; // 0 for no array
        // The largest number marked, or without an array the largest in the text. With 6 entries
        // "1-5;7" gives 5, since 7 has no entry; without an array it gives 7.
        int result;
        Numbers set;
    } rows[] = {
        {"1-5;7", 10, 7, {1, 2, 3, 4, 5, 7}},
        {"1-5;7", 6, 5, {1, 2, 3, 4, 5}},
        {"1-5;7", 0, 7, {}},
        {"0-2;5;7-9", 10, 9, {0, 1, 2, 5, 7, 8, 9}},
        {"0", 3, 0, {0}},
        {"  4", 10, 4, {4}},
        {"x=3;1", 10, 3, {1, 3}},
        {"-3", 10, 3, {3}},
        {"007;08", 10, 8, {7, 8}},
        {"2;;4;", 10, 4, {2, 4}},
        {"5-1;3", 10, 3, {3}}, // a reversed range marks nothing
        {"8-20", 10, 9, {8, 9}},
        {"1-2147483647", 4, 3, {1, 2, 3}},
        {"1-2147483647", 0, 2147483647, {}},
        {"", 10, 0, {}},
        {"none", 10, 0, {}},
        // Syntax errors keep what was marked before them.
        {"3-", 10, 0, {}},
        {"1;x", 10, 0, {1}},
        {"1;-3", 10, 0, {1}},
        {"1 ;2", 10, 0, {}},
        {"1-2-3", 10, 0, {}},
        {"1--3", 10, 0, {}},
        {"4;1-0", 10, 0, {4}},
        {"99999999999", 0, 0, {}},
    };
    for (const auto& row : rows) {
        CAPTURE(row.text);
        CAPTURE(row.flags);
        if (!row.flags) {
            CHECK(NumberArray_FromStringA(row.text, nullptr) == row.result);
            continue;
        }
        Array array{row.flags};
        // 7 counts as marked in Set(), so an entry that the function fails to clear shows up as an
        // extra number, even in the rows with a syntax error.
        std::fill_n(array.pbArray, array.cArray, 7);
        CHECK(NumberArray_FromStringA(row.text, &array) == row.result);
        CHECK(array.Set() == row.set);
    }
}

TEST_CASE("number lists survive the trip to text and back")
{
    for (const char* text : {"0-2;5;7-9", "2-4;9", "0", "7", "1;3;5", "0-1", "100-120;4000", "31;33-64"}) {
        CAPTURE(text);
        Index index{64};
        const int count = NumberIndex_FromStringA(text, &index);
        REQUIRE(count > 0);
        // The index has 64 places, but the text filled only count of them. Writing it back needs a
        // record that ends with the last number found.
        const Index stored{index.First(count)};
        CHECK(IndexText(stored) == text);

        // Numbers start at 0, so the array needs one entry more than the largest: 10 for "2-4;9",
        // and 1 for "0".
        Array array{NumberArray_FromStringA(text, nullptr) + 1};
        NumberArray_FromStringA(text, &array);
        CHECK(ArrayText(array) == text);
        CHECK(NumberIndex_FromArray(nullptr, &array) == count);
    }
}

TEST_CASE("an index from a text holds its numbers in order, or nothing after a syntax error")
{
    Index index{8};
    std::fill_n(index.puIndex, 8, 99);
    CHECK(NumberIndex_FromStringA("4-6;2", &index) == 4);
    // The numbers come out ascending although the text has 2 last, and the 99 in the fifth place
    // shows that nothing is written past the count.
    CHECK(index.First(5) == Numbers{2, 4, 5, 6, 99});

    std::fill_n(index.puIndex, 8, 99);
    CHECK(NumberIndex_FromStringA("0-2;x", &index) == 0);
    CHECK(NumberIndex_FromStringA("3-", &index) == 0);
    // Neither text with a syntax error stored anything, not even the 0 to 2 that could be read
    // before the x.
    CHECK(index.First(1) == Numbers{99});
    CHECK(NumberIndex_FromStringA("", &index) == 0);
    CHECK(NumberIndex_FromStringA(nullptr, &index) == -1);

    // The numbers size a temporary array, which cannot be made for these.
    for (const char* huge : {"1073741823", "1073741824", "2147483647", "1-2147483647", "5;2147483646"}) {
        CAPTURE(huge);
        // A largest number n needs n + 1 entries of four bytes. For 1073741823 that is 4294967296
        // bytes, one more than a 32-bit size can express, and for 2147483647 the number of entries
        // no longer fits an int.
        CHECK(NumberIndex_FromStringA(huge, &index) == -1);
    }
}

TEST_CASE("records are made for a count that fits, and left empty for any other")
{
    for (const int count : {1, 3, 1000}) {
        Index index{count};
        CHECK(index.cIndex == count);
        REQUIRE(index.puIndex);
        index.puIndex[count - 1] = 1;
    }
    // Four bytes times 0x40000000 is 0 in 32 bits, and times 0x40000001 it is 4, so an unchecked
    // product would ask for a tiny block and succeed.
    for (const int count : {0, -1, INT_MIN, 0x3FFFFFFF, 0x40000000, 0x40000001, INT_MAX}) {
        CAPTURE(count);
        // Neither the count 5 nor the pointer 1 is valid here. The checks pass only if a refused
        // call overwrites both fields, and it must not try to release the old pointer.
        NumberIndex index{5, reinterpret_cast<UINT*>(1)};
        NumberArray array{5, reinterpret_cast<BOOL*>(1)};
        CHECK(!NumberIndex_Create(&index, count));
        CHECK(!NumberArray_Create(&array, count));
        CHECK((index.cIndex == 0 && !index.puIndex));
        CHECK((array.cArray == 0 && !array.pbArray));
    }
    {
        const FailingAllocation failure;
        NumberArray array{5, nullptr};
        CHECK(!NumberArray_Create(&array, 4));
        CHECK(array.cArray == 0);
    }
    NumberArray array{};
    REQUIRE(NumberArray_Create(&array, 2));
    // The buffer holds 2 entries, 8 bytes, while the record now claims 12. Destroying it reports
    // the mismatch and still empties the record.
    array.cArray = 3;
    const ExpectAssertions expected{"Buffer_GetSize(pArray->pbArray)==sizeof(Bool)*pArray->cArray"};
    NumberArray_Destroy(&array);
    CHECK((array.cArray == 0 && !array.pbArray));
}

TEST_CASE("NULL records are reported")
{
    // One message for each call below, in the same order. NumberArray_FromStringA reports only its
    // text, because a null array is a valid request for the largest number.
    const ExpectAssertions expected{"pIndex != NULL",  "pArray != NULL",  "pIndex != NULL",
                                    "pArray != NULL",  "pszList != NULL", "pcArray != NULL",
                                    "pcIndex != NULL", "pcArray != NULL", "pcIndex != NULL"};
    CHECK(!NumberIndex_Create(nullptr, 1));
    CHECK(!NumberArray_Create(nullptr, 1));
    NumberIndex_Destroy(nullptr);
    NumberArray_Destroy(nullptr);
    CHECK(NumberArray_FromStringA(nullptr, nullptr) == 0);
    CHECK(NumberIndex_FromArray(nullptr, nullptr) == 0);
    CHECK(NumberArray_FromIndex(nullptr, nullptr) == 0);
    CHECK(NumberArray_ToStringA(nullptr, nullptr, 0) == -1);
    CHECK(NumberIndex_ToStringW(nullptr, nullptr, 0) == -1);
}

TEST_CASE("between index and array, the smaller side ends the walk")
{
    const Index index{{2, 3, 4, 9}};
    Array small{5};
    // All entries start as marked, so the result also proves that 0 and 1 were cleared.
    std::fill_n(small.pbArray, 5, TRUE);
    CHECK(NumberArray_FromIndex(&small, &index) == 5);
    CHECK(small.Set() == Numbers{2, 3, 4});
    // Without an array the result is the size needed, 9 + 1; with the smaller one above it was
    // that array's own 5.
    CHECK(NumberArray_FromIndex(nullptr, &index) == 10);
    const Index empty{0};
    CHECK(NumberArray_FromIndex(&small, &empty) == 0);
    CHECK(small.Set().empty());

    Array array{10};
    NumberArray_FromIndex(&array, &index);
    Index room{3};
    CHECK(NumberIndex_FromArray(nullptr, &array) == 4);
    // Four numbers meet three places: the fourth is reported and dropped, and the result is the
    // number stored.
    const ExpectAssertions expected{"!pIndex || iRet<(Int)pIndex->cIndex"};
    CHECK(NumberIndex_FromArray(&room, &array) == 3);
    CHECK(room.First(3) == Numbers{2, 3, 4});
}

TEST_CASE("texts are copied out as counted strings are, and an empty set is the empty text")
{
    const Index index{{0, 1, 2, 5, 7, 8, 9}};
    const struct {
        // A positive size may be filled without a terminator, as 4 and 9 are here, and what is
        // left over is filled with zeros, as with 12. A negative size keeps its last character for
        // the terminator, so -4 leaves room for "0-2".
        int size;
        std::string written;
        int result;
    } rows[] = {
        {-4, "0-2|", 3},
        {4, "0-2;", 4},
        {12, "0-2;5;7-9|||", 9},
        {9, "0-2;5;7-9", 9},
    };
    for (const auto& row : rows) {
        CAPTURE(row.size);
        const Guarded<char> buffer{std::abs(row.size)};
        CHECK(NumberIndex_ToStringA(&index, buffer.Data(), row.size) == row.result);
        CHECK(buffer.Shown() == Showing(row.written, std::abs(row.size)));
    }

    const Index empty{0};
    const Array cleared{4};
    std::fill_n(cleared.pbArray, 4, FALSE);
    const Guarded<char> buffer{2};
    const Guarded<WCHAR> wide{2};
    CHECK(NumberIndex_ToStringA(&empty, buffer.Data(), 2) == 0);
    CHECK(NumberArray_ToStringW(&cleared, wide.Data(), 2) == 0);
    // An empty set writes a single terminator and, unlike the longer text above, no zeros after
    // it.
    CHECK(buffer.Shown() == "|#");
    CHECK(wide.Shown() == "|#");
    CHECK(NumberIndex_ToStringA(&empty, nullptr, 0) == 0);

    // The numbers of an index may come in any order.
    CHECK(IndexText(Index{{9, 2, 3}}) == "2-3;9");
}

TEST_CASE("the wide forms write lists, but read them with the reserved wide parser")
{
    const Index index{{1, 2, 3, 6}};
    WCHAR text[16];
    CHECK(NumberIndex_ToStringW(&index, text, 16) == 5);
    CHECK(std::wstring{text} == L"1-3;6");
    Array array{8};
    NumberArray_FromIndex(&array, &index);
    CHECK(NumberArray_ToStringW(&array, nullptr, 0) == 5);

    {
        const ExpectAssertions expected{"0", "0"};
        CHECK(NumberArray_FromStringW(L"1-3;6", &array) == 0);
        // The marks set from the index are gone, so the array is cleared even though nothing could
        // be read.
        CHECK(array.Set().empty());
    }
    {
        const ExpectAssertions expected{"0", "0"};
        Index stored{4};
        CHECK(NumberIndex_FromStringW(L"x 4", &stored) == 0);
    }
    // A text without digits gives 0 with no assertion expected.
    CHECK(NumberArray_FromStringW(L"none", &array) == 0);
    CHECK(NumberIndex_FromStringW(nullptr, nullptr) == -1);
}

TEST_CASE("without memory for its temporary array or text, a conversion gives -1")
{
    const Index index{{1, 2}};
    // With 0 the first allocation fails, with 1 the second. Struck() confirms that measuring alone
    // already needs both.
    for (const int successes : {0, 1}) {
        CAPTURE(successes);
        const FailingAllocation failure{successes};
        CHECK(NumberIndex_ToStringA(&index, nullptr, 0) == -1);
        CHECK(failure.Struck());
    }
    Index stored{4};
    std::fill_n(stored.puIndex, 4, 99);
    {
        const FailingAllocation failure;
        CHECK(NumberIndex_FromStringA("1-3", &stored) == -1);
    }
    CHECK(stored.First(1) == Numbers{99});
}

TEST_CASE("damaged list texts are each read or refused")
{
    const std::string valid = "2-5;7;0;10-12;3;;15";
    ForEachMutation({valid.begin(), valid.end()}, [](Bytes damaged) {
        damaged.push_back(0);
        // The damage may have put a zero byte inside the text. The copy ends at the first one, so
        // the inaccessible page follows directly after the terminator that the parser sees.
        const GuardedText<char> text{reinterpret_cast<LPCSTR>(damaged.data())};

        Array array{16};
        const int largest = NumberArray_FromStringA(text, &array);
        CHECK((largest >= 0 && largest < 16));
        const Numbers set = array.Set();
        CHECK((largest == 0 || set.back() == static_cast<UINT>(largest))); // 0 also for a syntax error

        const int count = NumberIndex_FromStringA(text, nullptr);
        CHECK(count >= -1);
        // -1 stands for numbers too large for a temporary array, 0 for an empty set or a syntax
        // error; neither gives a size for an index.
        if (count <= 0)
            return;
        Index index{count};
        CHECK(NumberIndex_FromStringA(text, &index) == count);
        const Numbers numbers = index.First(count);
        // The search looks for a neighbour that is not larger than the one before, such as 5 then
        // 3 or 3 then 3. Finding none means strictly ascending numbers.
        CHECK(std::ranges::adjacent_find(numbers, std::greater_equal{}) == numbers.end());
    });
}
