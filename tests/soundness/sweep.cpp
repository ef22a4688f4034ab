#include "sweep.h"

#include <hoskel/window_map.h>
#include <tests/support/import_patch.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// A kind of message that the parent gets, with its code where it has one.
struct Arrival {
    UINT message;
    UINT code;

    auto operator<=>(const Arrival&) const = default;
};

constexpr struct {
    UINT message;
    const char* name;
} kWatched[] = {
    {WM_NOTIFY, "WM_NOTIFY"},
    {WM_COMMAND, "WM_COMMAND"},
    {WM_DRAWITEM, "WM_DRAWITEM"},
    {WM_MEASUREITEM, "WM_MEASUREITEM"},
    {WM_COMPAREITEM, "WM_COMPAREITEM"},
    {WM_DELETEITEM, "WM_DELETEITEM"},
    {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
    {WM_VKEYTOITEM, "WM_VKEYTOITEM"},
    {WM_CHARTOITEM, "WM_CHARTOITEM"},
    {WM_CTLCOLORMSGBOX, "WM_CTLCOLORMSGBOX"},
    {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
    {WM_CTLCOLORLISTBOX, "WM_CTLCOLORLISTBOX"},
    {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
    {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
    {WM_CTLCOLORSCROLLBAR, "WM_CTLCOLORSCROLLBAR"},
    {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
};

// The arrival that a message makes, if it is one that is watched.
std::optional<Arrival> ArrivalOf(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (std::ranges::none_of(kWatched, [message](const auto& watched) { return watched.message == message; }))
        return std::nullopt;
    const UINT code = message == WM_COMMAND ? HIWORD(wParam) : message == WM_NOTIFY ? As<NMHDR*>(lParam)->code : 0;
    return Arrival{message, code};
}

std::string NameOf(const Arrival& arrival)
{
    const auto* watched = std::ranges::find(kWatched, arrival.message, [](const auto& row) { return row.message; });
    std::string name = watched->name;
    if (arrival.message == WM_NOTIFY)
        name += " " + std::to_string(static_cast<int>(arrival.code));
    else if (arrival.message == WM_COMMAND)
        name += " " + std::to_string(arrival.code);
    return name;
}

// Counts the entries that the controls keep in their window maps, for as long as it lives, so that an entry left behind
// by a destroyed window is seen even where the map's storage does not shrink.
class MapEntries {
public:
    static constexpr WORD kAddEntry = 55;
    static constexpr WORD kRemoveEntry = 58;

    static int Live() { return live; }

private:
    static BOOL WINAPI Add(WndMap* map, const void* entry)
    {
        const BOOL added = WndMap_AddEntry(map, entry);
        live += added ? 1 : 0;
        return added;
    }
    static BOOL WINAPI Remove(WndMap* map, const void* entry)
    {
        const BOOL removed = WndMap_RemoveEntry(map, entry);
        live -= removed ? 1 : 0;
        return removed;
    }

    static inline int live = 0;
    const ImportPatch add{"Lumret.dll", "Hoskel.dll", kAddEntry, Add};
    const ImportPatch remove{"Lumret.dll", "Hoskel.dll", kRemoveEntry, Remove};
};

enum class Victim { Control, Parent };

// Where a replay destroys a window: at the nth arrival of a kind.
struct Stop {
    Arrival arrival;
    int ordinal;
    Victim victim;
};

// Makes the row's control in a fresh parent and runs the action, telling `watch` of each arrival. The parent is
// destroyed before it returns, and what the action posted has been handled.
void Run(const SweepRow& row, const std::function<bool(HWND parent, HWND control, const Arrival&)>& watch)
{
    ParentWindow parent;
    const HWND window = parent;
    HWND control = nullptr;
    parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
        const auto arrival = control ? ArrivalOf(message, wParam, lParam) : std::nullopt;
        if (arrival && watch(window, control, *arrival))
            return 0;
        return row.answer ? row.answer(message, wParam, lParam) : std::nullopt;
    };
    control = row.make(parent);
    REQUIRE(control);
    for (const auto& step : row.steps) {
        if (!IsWindow(control) || !IsWindow(window))
            break;
        step(control);
    }
    PumpMessages();
    parent.onMessage = {};
}

} // namespace

void Sweep(const SweepRow& row)
{
    INFO(std::string{row.name});

    // The first run records, and makes what the process keeps once a control has been used.
    std::map<Arrival, int> counts;
    Run(row, [&](HWND, HWND, const Arrival& arrival) {
        ++counts[arrival];
        return false;
    });

    CHECK_MESSAGE(!counts.empty(), "the action sends the parent nothing");
    std::vector<Stop> stops;
    for (const auto& [arrival, count] : counts) {
        if (std::ranges::find(row.spared, arrival.message) != row.spared.end())
            continue;
        for (const int ordinal : std::set{1, std::min(2, count), count}) {
            for (const Victim victim : {Victim::Control, Victim::Parent})
                stops.push_back({arrival, ordinal, victim});
        }
    }

    const MapEntries entries;
    for (const Stop& stop : stops) {
        INFO(NameOf(stop.arrival), " arrival ", stop.ordinal,
             std::string{stop.victim == Victim::Control ? ", control" : ", parent"}, " destroyed");
        const auto replay = [&] {
            const LeakCheck leaks;
            const int mapEntries = MapEntries::Live();
            const int gdiObjects = LiveGdiObjectsBesidesRegions();
            int seen = 0;
            bool destroyed = false;
            HWND control = nullptr;
            Run(row, [&](HWND parent, HWND window, const Arrival& arrival) {
                control = window;
                if (destroyed || arrival != stop.arrival || ++seen != stop.ordinal)
                    return false;
                destroyed = true;
                DestroyWindow(stop.victim == Victim::Control ? window : parent);
                return true;
            });
            // What follows the mouse, such as hot tracking, may come fewer times than it did in the recording.
            if (stop.ordinal <= 2)
                CHECK(destroyed);
            else
                WARN_MESSAGE(destroyed, "the last arrival came sooner this time");
            CHECK(!IsWindow(control));
            CHECK(MapEntries::Live() == mapEntries);
            return LiveGdiObjectsBesidesRegions() - gdiObjects;
        };
        // Wine grows its cache of device contexts the first time that a window is destroyed at some depth of
        // painting, and keeps the growth. So a replay that leaves objects behind runs again, and that run must not.
        if (replay())
            CHECK(replay() == 0);
    }
}
