#include "measure.h"

#include <incpriv/allocation.h>

namespace {

constexpr UINT kBlockSize = 64;
constexpr int kPairs = Load(100'000);

void HeapPair() { HeapFree(GetProcessHeap(), 0, HeapAlloc(GetProcessHeap(), 0, kBlockSize)); }
void PlainPair() { Mem_Free(Mem_Alloc(kBlockSize)); }
void DebugPair() { ZO_FREE(ZO_ALLOC(kBlockSize)); }

double AmongLiveBlocks(int count, void (*pair)())
{
    return RepeatedAmong(
        count, [] { return DebugBlock<void>{ZO_ALLOC(kBlockSize)}; }, kPairs, pair);
}

} // namespace

int main()
{
    constexpr int kFew = Load(1'000);
    constexpr int kMany = Load(100'000);

    const double heap = Repeated(kPairs, HeapPair);
    const double debug = AmongLiveBlocks(kFew, DebugPair);
    Report("Mem_Alloc and Mem_Free / HeapAlloc and HeapFree", AmongLiveBlocks(kFew, PlainPair) / heap, 6);
    Report("Mem_AllocDbg and Mem_FreeDbg / HeapAlloc and HeapFree", debug / heap, 12);
    Report("The debug pair among " + std::to_string(kMany) + " live blocks / among " + std::to_string(kFew),
           AmongLiveBlocks(kMany, DebugPair) / debug, 1.5);
}
