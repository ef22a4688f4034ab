#include "measure.h"

#include <brenvik/container.h>
#include <incpriv/owner.h>

#include <list>

namespace {

// Removing every item of a list one at a time, the last first.
double SecondsToRemoveFromTail(int count)
{
    return Best([&] {
        const Owner<HSIMPCONT, SimpleContainer_Destroy> list{
            SimpleList_Create(nullptr, sizeof(int), nullptr, nullptr, nullptr, nullptr, nullptr)};
        // A list appends at its front, so the first item appended stands at its tail.
        std::vector<void*> items;
        for (int i = 0; i < count; ++i)
            items.push_back(SimpleContainer_AppendItems(list, &i, 1));
        return Seconds([&] {
            for (const void* item : items)
                SimpleContainer_RemoveItems(list, item, 1);
        });
    });
}

int WINAPI CompareInts(const void* item, const void* key, UINT)
{
    return *static_cast<const int*>(item) - *static_cast<const int*>(key);
}

// A lookup in a list of one item, against the same compare called from a plain loop over a standard list of one.
double LookupAgainstPlainLoop(int count)
{
    const Owner<HSIMPCONT, SimpleContainer_Destroy> list{
        SimpleList_Create(nullptr, sizeof(int), nullptr, nullptr, nullptr, nullptr, nullptr)};
    const int key = 7;
    SimpleContainer_AppendItems(list, &key, 1);
    const std::list<int> plain{key};
    SimpContCompareFn volatile compare = CompareInts;
    const void* volatile found = nullptr;
    return BestRatio(
        [&] {
            return Seconds([&] {
                for (int i = 0; i < count; ++i)
                    found = SimpleContainer_FindItem(list, nullptr, nullptr, &key, compare);
            });
        },
        [&] {
            return Seconds([&] {
                for (int i = 0; i < count; ++i) {
                    for (const int& item : plain) {
                        if (compare(&item, &key, sizeof(int)) == 0) {
                            found = &item;
                            break;
                        }
                    }
                }
            });
        });
}

} // namespace

int main()
{
    Report("Removing 100000 list items from the tail / 10000",
           SecondsToRemoveFromTail(Load(100'000)) / SecondsToRemoveFromTail(Load(10'000)), 12);
    Report("A lookup in a list of one item / a plain loop", LookupAgainstPlainLoop(200'000), 30);
}
