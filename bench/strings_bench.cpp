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

// A small generator of the same sequence of positions in every run.
class Positions {
public:
    explicit Positions(int count) : count{static_cast<UINT>(count)} {}
    int Next()
    {
        state = state * 1'664'525 + 1'013'904'223;
        return static_cast<int>((state >> 8) % count);
    }

private:
    UINT count;
    UINT state = 12345;
};

// Among `live` strings, one released at a random position and a new one created in its place, again and again.
double CreateInPlaceOfRandom(int live)
{
    std::vector<QString<char>> held;
    while (static_cast<int>(held.size()) < live)
        held.emplace_back(qs::Create("a live string"));
    Positions positions{live};
    return Repeated(kPairs, [&] { held[positions.Next()].Reset(qs::Create("a new string")); });
}

// The same with debug blocks of the size of such a string, for what the allocator alone does.
double AllocateInPlaceOfRandom(int live)
{
    std::vector<DebugBlock<char>> held;
    while (static_cast<int>(held.size()) < live)
        held.emplace_back(static_cast<char*>(ZO_ALLOC(50)));
    Positions positions{live};
    return Repeated(kPairs, [&] { held[positions.Next()].Reset(static_cast<char*>(ZO_ALLOC(50))); });
}

double Appends(int count)
{
    return Best([&] {
        QString<char> text;
        return Seconds([&] {
            for (int i = 0; i < count; ++i)
                qs::Append(text, "0123456789");
        });
    });
}

// A debug block grown as an append of 10 characters grows the block of a string, for what the allocator alone does.
double Growths(int count)
{
    return Best([&] {
        DebugBlock<char> block;
        return Seconds([&] {
            for (int i = 1; i <= count; ++i)
                block.Reset(static_cast<char*>(ZO_REALLOC(block.Release(), 24 + 20 * i + 2)));
        });
    });
}

// Every "ab" of a string of `length` characters replaced by "xy".
double Replacements(int length)
{
    std::string pattern;
    while (static_cast<int>(pattern.size()) < length)
        pattern += "ab-";
    return Best([&] {
        QString<char> text{qs::Create(pattern.c_str())};
        char* string = text.Release();
        const double seconds = Seconds([&] { QSTRING_ReplaceA(&string, "ab", "xy", -1); });
        qs::Destroy(string);
        return seconds;
    });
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
    Report("A create in place of a string released at random, among " + std::to_string(kMany) +
               " live strings / among " + std::to_string(kFew),
           BestRatio([] { return CreateInPlaceOfRandom(kMany); }, [] { return CreateInPlaceOfRandom(kFew); }, 3), 1.5);
    ReportReference(
        "The same with debug blocks alone, among " + std::to_string(kMany) + " / among " + std::to_string(kFew),
        BestRatio([] { return AllocateInPlaceOfRandom(kMany); }, [] { return AllocateInPlaceOfRandom(kFew); }, 3));

    constexpr int kAppends = Load(100'000);
    Report("QSTRING_Append of 10 characters, " + std::to_string(kAppends) + " times to one string / " +
               std::to_string(kAppends / 10) + " times",
           BestRatio([] { return Appends(kAppends); }, [] { return Appends(kAppends / 10); }, 3), 12);
    ReportReference("The same growth of a debug block alone, " + std::to_string(kAppends) + " times / " +
                        std::to_string(kAppends / 10) + " times",
                    BestRatio([] { return Growths(kAppends); }, [] { return Growths(kAppends / 10); }, 3));
    constexpr int kLength = Load(900'000);
    Report("QSTRING_Replace of every ab in " + std::to_string(kLength) + " characters / in " +
               std::to_string(kLength / 10),
           Replacements(kLength) / Replacements(kLength / 10), 12);
}
