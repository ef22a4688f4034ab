#include "measure.h"

#include <brenvik/container.h>
#include <incpriv/owner.h>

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

} // namespace

int main()
{
    Report("Removing 100000 list items from the tail / 10000",
           SecondsToRemoveFromTail(Load(100'000)) / SecondsToRemoveFromTail(Load(10'000)), 12);
}
