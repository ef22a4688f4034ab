// The two forms of a set of numbers, and the ways between them.
#define ZO_UNIT "QLNumLst"

#include <brenvik/buffer.h>
#include <fennor/number_list.h>
#include <incpriv/assertion.h>

#include <algorithm>
#include <climits>

namespace {

// Sets both fields in every case: on failure the pointer is null and the count 0, a pair that
// Destroy accepts. A count of 0 or less fails, and so does one whose byte size would overflow a
// UINT. The elements are given no values here.
template <class Element>
BOOL Create(int& storedCount, Element*& elements, int count)
{
    // An earlier buffer is forgotten here, not freed, so the set must not own one.
    elements = nullptr;
    if (count > 0 && static_cast<UINT>(count) <= UINT_MAX / sizeof(Element))
        elements = static_cast<Element*>(Buffer_Realloc(nullptr, count * sizeof(Element), ZO_SOURCE_FILE, __LINE__));
    storedCount = elements ? count : 0;
    return elements != nullptr;
}

template <class Element>
void Destroy(int& count, Element*& elements, LPCSTR invariant)
{
    ZO_ASSERT(Buffer_GetSize(elements) == count * sizeof(Element), invariant);
    Buffer_Free(reinterpret_cast<void**>(&elements), ZO_SOURCE_FILE, __LINE__);
    count = 0;
}

} // namespace

BOOL WINAPI NumberIndex_Create(NumberIndex* index, int count)
{
    return ZO_ASSERT(index, "pIndex != NULL") && Create(index->cIndex, index->puIndex, count);
}

BOOL WINAPI NumberArray_Create(NumberArray* array, int count)
{
    return ZO_ASSERT(array, "pArray != NULL") && Create(array->cArray, array->pbArray, count);
}

void WINAPI NumberIndex_Destroy(NumberIndex* index)
{
    if (ZO_ASSERT(index, "pIndex != NULL"))
        Destroy(index->cIndex, index->puIndex, "Buffer_GetSize(pIndex->puIndex)==sizeof(UInt)*pIndex->cIndex");
}

void WINAPI NumberArray_Destroy(NumberArray* array)
{
    if (ZO_ASSERT(array, "pArray != NULL"))
        Destroy(array->cArray, array->pbArray, "Buffer_GetSize(pArray->pbArray)==sizeof(Bool)*pArray->cArray");
}

// Fills the index in ascending order; with a null index it only counts, which tells the size to
// create. Flags 0, 1, 0, 1 give the numbers 1 and 3 and the result 2.
int WINAPI NumberIndex_FromArray(NumberIndex* index, const NumberArray* array)
{
    if (!ZO_ASSERT(array, "pcArray != NULL"))
        return 0;

    int count = 0;
    for (int number = 0; number < array->cArray; ++number) {
        if (!array->pbArray[number])
            continue;
        if (!ZO_ASSERT(!index || count < index->cIndex, "!pIndex || iRet<(Int)pIndex->cIndex"))
            break;
        if (index)
            index->puIndex[count] = number;
        ++count;
    }
    return count;
}

// Returns one more than the last number read, which is the largest number when the index ascends:
// 2, 5 gives 6, but 5, 2 gives 3. With a null array that result is all it works out.
int WINAPI NumberArray_FromIndex(NumberArray* array, const NumberIndex* index)
{
    if (!ZO_ASSERT(index, "pcIndex != NULL"))
        return 0;
    if (array)
        std::fill_n(array->pbArray, array->cArray, FALSE);

    UINT end = 0;
    for (int i = 0; i < index->cIndex; ++i) {
        const UINT number = index->puIndex[i];
        // The first number that does not fit ends the walk, and later ones are not marked even if
        // they would fit.
        if (array && number >= static_cast<UINT>(array->cArray))
            break;
        if (array)
            array->pbArray[number] = TRUE;
        end = number + 1;
    }
    return end;
}
