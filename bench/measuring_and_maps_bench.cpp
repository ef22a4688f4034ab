#include "measure.h"

#include <hoskel/text.h>
#include <hoskel/window_map.h>
#include <incpriv/gdi.h>

#include <string>
#include <vector>

namespace {

struct Entry {
    HWND window;
    int value;
    int more;
};

// The time to fill a new map with an entry for each window.
double Filling(const std::vector<HWND>& windows, size_t count)
{
    return Best([&] {
        WndMap* map = WndMap_Create(sizeof(Entry), nullptr);
        const double seconds = Seconds([&] {
            for (size_t index = 0; index < count; ++index) {
                const Entry entry{windows[index], static_cast<int>(index), 0};
                WndMap_AddEntry(map, &entry);
            }
        });
        WndMap_Destroy(map);
        return seconds;
    });
}

double Measuring(HDC dc, const std::string& text)
{
    return Best([&] {
        SIZE size{};
        return Seconds([&] { GetDrawnTextExtentA(dc, text.c_str(), static_cast<int>(text.size()), &size); });
    });
}

} // namespace

int main()
{
    const MemoryDc dc;
    const Selection font{dc, GetStockObject(DEFAULT_GUI_FONT)};
    const int longText = Load(100'000);
    const std::string words(longText, 'w');
    const double measuring = Measuring(dc, words) / Measuring(dc, words.substr(0, longText / 10));
    Report("Drawn extent of " + std::to_string(longText) + " characters / of " + std::to_string(longText / 10),
           measuring, 12);

    // Entries are keyed by windows, which must exist.
    const int manyEntries = Load(30'000);
    std::vector<HWND> windows;
    for (int index = 0; index < manyEntries; ++index)
        windows.push_back(CreateWindowA("Static", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    const double filling =
        BestRatio([&] { return Filling(windows, manyEntries); }, [&] { return Filling(windows, manyEntries / 10); });
    Report(std::to_string(manyEntries) + " window-map entries added / " + std::to_string(manyEntries / 10), filling,
           12);
    for (const HWND window : windows)
        DestroyWindow(window);
}
