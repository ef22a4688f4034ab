#include "measure.h"

#include <incpriv/allocation.h>
#include <incpriv/qstring.h>

namespace {

constexpr int kPairs = Load(100'000);

void DebugPair() { ZO_FREE(ZO_ALLOC(64)); }
void StringPair() { qs::Destroy(qs::Create("a short string")); }

double AmongLiveStrings(int count, void (*pair)())
{
    return RepeatedAmong(
        count, [] { return QString<char>{qs::Create("a live string")}; }, kPairs, pair);
}

} // namespace

int main()
{
    constexpr int kFew = Load(1'000);
    constexpr int kMany = Load(100'000);

    const double strings = AmongLiveStrings(kFew, StringPair);
    Report("QSTRING_Create and QSTRING_Destroy / Mem_AllocDbg and Mem_FreeDbg",
           strings / AmongLiveStrings(kFew, DebugPair), 2);
    Report("The string pair among " + std::to_string(kMany) + " live strings / among " + std::to_string(kFew),
           AmongLiveStrings(kMany, StringPair) / strings, 1.5);
}
