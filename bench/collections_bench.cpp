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

} // namespace

int main() { Report("Enumerating a GUID among 100000 / among 10000", PerElement(100'000) / PerElement(10'000), 1.5); }
