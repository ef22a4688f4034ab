/*
 * Compares the average cost of an append when filling a vector with 100000 items and with 10000. A
 * ratio near 1 means that the cost does not grow with the length.
 */
#include "measure.h"

#include <brenvik/container.h>
#include <incpriv/owner.h>

namespace {

double SecondsPerAppend(int count)
{
    return Best([&] {
        const Owner<HSIMPCONT, SimpleContainer_Destroy> vector{
            SimpleVector_Create(nullptr, sizeof(RECT), nullptr, nullptr, nullptr, nullptr, nullptr)};
        const auto fill = [&] {
            // The item's left field is also the loop counter.
            for (RECT item{}; item.left < count; ++item.left)
                SimpleContainer_AppendItems(vector, &item, 1);
        };
        return Seconds(fill) / count;
    });
}

} // namespace

int main()
{
    Report("An append to a vector of 100000 items / of 10000", SecondsPerAppend(100'000) / SecondsPerAppend(10'000),
           1.5);
}
