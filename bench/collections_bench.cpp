#include "measure.h"

#include <dostal/collections.h>
#include <incpriv/com_ptr.h>

#include <vector>

namespace {

// The time for each GUID, when they are fetched one at a time.
double PerElement(int count)
{
    const std::vector<GUID> guids(count);
    ComPtr<IZoEnumGUID> enumerator;
    CreateEnumGUID(guids.data(), count, enumerator.Put());

    const double whole = Repeated(1, [&] {
        enumerator->Reset();
        for (GUID guid; enumerator->Next(1, &guid, nullptr) == S_OK;) {
        }
    });
    return whole / count;
}

// The time for the IEnumUnknown adaptor to hand out the last three objects of an enumeration of variants, asked for
// `asked` of them. The caller's array need only be as long as what comes back, and a little more.
double LastThree(ULONG asked)
{
    ComPtr<IZoEnumGUID> object;
    CreateEnumGUID(nullptr, 0, object.Put());
    VARIANT variants[3] = {};
    for (VARIANT& variant : variants) {
        variant.vt = VT_UNKNOWN;
        variant.punkVal = object;
    }
    ComPtr<IEnumVARIANT> enumerator;
    CreateEnumVARIANT(variants, 3, enumerator.Put());
    ComPtr<IEnumUnknown> adaptor;
    GetEnumUnknown(enumerator, adaptor.Put());

    std::vector<IUnknown*> slots(64);
    return Repeated(Load(1'000), [&] {
        ULONG fetched = 0;
        adaptor->Reset();
        adaptor->Next(asked, slots.data(), &fetched);
        for (ULONG i = 0; i < fetched; ++i)
            slots[i]->Release();
    });
}

} // namespace

int main()
{
    Report("Enumerating a GUID among 100000 / among 10000", PerElement(100'000) / PerElement(10'000), 1.5);
    Report("Adapted Next of the last 3 objects, asked for 16777216 / asked for 3", LastThree(0x1000000) / LastThree(3),
           1.5);
}
