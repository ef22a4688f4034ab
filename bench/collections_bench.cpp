#include "measure.h"

#include <dostal/collections.h>
#include <incpriv/com_ptr.h>

namespace {

struct Times {
    double filling;
    double enumerating;
};

// For each element, when they are added and fetched one at a time.
Times PerElement(int count)
{
    ComPtr<IZoEnumGUID> enumerator;
    ComPtr<ICollGUID> collection;
    CreateEnumGUID(nullptr, 0, enumerator.Put());
    collection.Query(enumerator, IID_ICollGUID);

    const double filling = Repeated(1, [&] {
        collection->Empty();
        for (int i = 0; i < count; ++i)
            collection->Add(&IID_IUnknown, 1);
    });
    const double enumerating = Repeated(1, [&] {
        enumerator->Reset();
        for (GUID guid; enumerator->Next(1, &guid, nullptr) == S_OK;) {
        }
    });
    return {filling / count, enumerating / count};
}

} // namespace

int main()
{
    const Times few = PerElement(10'000);
    const Times many = PerElement(100'000);
    Report("Enumerating a GUID among 100000 / among 10000", many.enumerating / few.enumerating, 1.5);
    Report("Adding a GUID among 100000 / among 10000", many.filling / few.filling, 1.5);
}
