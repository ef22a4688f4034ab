#include "sweep.h"

#include <hoskel/window_map.h>
#include <tests/support/import_patch.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <utility>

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

// What a replay watches for: the nth arrival of a kind.
struct Stop {
    Arrival arrival;
    int ordinal;
};

// Is told of each arrival, with its message, and answers whether the parent has dealt with it.
using Watch = std::function<bool(HWND parent, HWND control, const Arrival&, const MSG&)>;

// Makes the row's control in a fresh parent and runs the action, telling `watch` of each arrival. Once the action is
// done and what it posted has been handled, `after` sees the control if it and its parent still live; the parent
// answers it as always, but what arrives then is not watched. The parent is destroyed before it returns.
void Run(const SweepRow& row, const Watch& watch, const std::function<void(HWND control)>& after = {})
{
    ParentWindow parent;
    const HWND window = parent;
    HWND control = nullptr;
    parent.onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam) -> Answer {
        if (row.listen)
            row.listen(message, wParam, lParam);
        const auto arrival = control ? ArrivalOf(message, wParam, lParam) : std::nullopt;
        if (arrival && watch(window, control, *arrival, MSG{window, message, wParam, lParam}))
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
    if (after && IsWindow(control) && IsWindow(window))
        after(std::exchange(control, nullptr));
    parent.onMessage = {};
}

// The first run records, and makes what the process keeps once a control has been used; `after` sees how it ends.
// Then comes each kind's first, second and last arrival, but for the kinds that the row spares.
std::vector<Stop> Record(const SweepRow& row, const std::function<void(HWND control)>& after = {})
{
    std::map<Arrival, int> counts;
    Run(
        row,
        [&](HWND, HWND, const Arrival& arrival, const MSG&) {
            ++counts[arrival];
            return false;
        },
        after);
    CHECK_MESSAGE(!counts.empty(), "the action sends the parent nothing");

    std::vector<Stop> stops;
    for (const auto& [arrival, count] : counts) {
        if (std::ranges::find(row.spared, arrival.message) != row.spared.end())
            continue;
        for (const int ordinal : std::set{1, std::min(2, count), count})
            stops.push_back({arrival, ordinal});
    }
    return stops;
}

std::string Environment(LPCSTR name)
{
    CHAR value[512];
    const DWORD length = GetEnvironmentVariableA(name, value, std::size(value));
    return length && length < std::size(value) ? std::string{value, length} : std::string{};
}

// Whether the environment lets the run go ahead.
bool Chosen(const std::string& name)
{
    static const std::string only = Environment("SWEEP_RUN");
    static const std::string after = Environment("SWEEP_AFTER");
    static bool passed = after.empty();
    if (!passed) {
        passed = name.find(after) != std::string::npos;
        return false;
    }
    return name.find(only) != std::string::npos;
}

// Names the run that is going on to the standard error if the process crashes during it.
class CurrentRun {
public:
    explicit CurrentRun(const std::string& name) : previous{SetUnhandledExceptionFilter(Report)}
    {
        current = name + "\n";
    }
    ~CurrentRun() { SetUnhandledExceptionFilter(previous); }

private:
    static LONG WINAPI Report(EXCEPTION_POINTERS*)
    {
        DWORD written;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), "crashed in the run: ", 20, &written, nullptr);
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), current.data(), current.size(), &written, nullptr);
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline std::string current;
    LPTOP_LEVEL_EXCEPTION_FILTER previous;
};

// Replays a row once under the checks that every replay shares: it must give back every block, GDI object and
// window-map entry that it took.
void Replay(const std::string& name, const std::function<void()>& replay)
{
    if (!Chosen(name))
        return;
    INFO(name);
    const CurrentRun current{name};

    // What the replay left behind: blocks and GDI objects.
    const auto checked = [&] {
        const int blocks = LiveBlocks();
        const int mapEntries = MapEntries::Live();
        const int gdiObjects = LiveGdiObjectsBesidesRegions();
        replay();
        CHECK(MapEntries::Live() == mapEntries);
        return std::pair{LiveBlocks() - blocks, LiveGdiObjectsBesidesRegions() - gdiObjects};
    };
    // Wine grows its cache of device contexts the first time that a window is destroyed at some depth of painting, and
    // keeps the growth; a window map keeps the array that its first window needed, so the first edit cell of the
    // process leaves two. A replay that leaves blocks or objects behind therefore runs again, and that run must not.
    if (checked() != std::pair{0, 0}) {
        const auto [blocks, objects] = checked();
        CHECK_MESSAGE(blocks == 0, "blocks leaked");
        CHECK_MESSAGE(objects == 0, "GDI objects leaked");
    }
}

void Replay(const SweepRow& row, const Stop& stop, const std::string& doing, const std::function<void()>& replay)
{
    Replay(std::string{row.name} + " / " + NameOf(stop.arrival) + " arrival " + std::to_string(stop.ordinal) + " / " +
               doing,
           replay);
}

// A replay reaches its stop unless it is a last arrival: what follows the mouse, such as hot tracking, may come fewer
// times than it did in the recording.
void CheckReached(const Stop& stop, bool reached)
{
    if (stop.ordinal <= 2)
        CHECK(reached);
    else
        WARN_MESSAGE(reached, "the last arrival came sooner this time");
}

// Acts once, at the stop, and never again from inside its own action.
Watch AtStop(const Stop& stop, bool& acted, const std::function<bool(HWND parent, HWND control, const MSG&)>& act)
{
    return
        [&stop, &acted, act, seen = 0](HWND parent, HWND control, const Arrival& arrival, const MSG& message) mutable {
            if (acted || arrival != stop.arrival || ++seen != stop.ordinal)
                return false;
            acted = true;
            return act(parent, control, message);
        };
}

} // namespace

void Sweep(const SweepRow& row)
{
    INFO(std::string{row.name});
    const std::vector<Stop> stops = Record(row);
    const MapEntries entries;
    for (const Stop& stop : stops) {
        for (const bool parentGoes : {false, true}) {
            Replay(row, stop, parentGoes ? "parent destroyed" : "control destroyed", [&] {
                bool destroyed = false;
                HWND control = nullptr;
                Run(row, AtStop(stop, destroyed, [&](HWND parent, HWND window, const MSG&) {
                        control = window;
                        DestroyWindow(parentGoes ? parent : window);
                        return true;
                    }));
                CheckReached(stop, destroyed);
                CHECK(!IsWindow(control));
            });
        }
    }
}

void SweepChanges(const ChangeRow& changes)
{
    const SweepRow& row = changes.row;
    INFO(std::string{row.name});
    // The check holds of a run that changes nothing, too.
    const std::vector<Stop> stops = Record(row, changes.check);
    const MapEntries entries;
    for (const Stop& stop : stops) {
        for (const Change& change : changes.changes) {
            if (stop.arrival.message == WM_NOTIFY &&
                std::ranges::find(change.spared, stop.arrival.code) != change.spared.end())
                continue;
            Replay(row, stop, change.name, [&] {
                bool changed = false;
                Run(row,
                    AtStop(stop, changed,
                           [&](HWND, HWND control, const MSG& message) {
                               change.make(control, message.message, message.wParam, message.lParam);
                               return false;
                           }),
                    changes.check);
                CheckReached(stop, changed);
            });
        }
    }
}

void SweepRandomChanges(const ChangeRow& changes, const RandomParent& parent, unsigned firstSeed, unsigned seeds)
{
    // SWEEP_SEEDS=FIRST,COUNT looks further than the seeds that every run takes.
    if (const std::string range = Environment("SWEEP_SEEDS"); !range.empty())
        std::sscanf(range.c_str(), "%u,%u", &firstSeed, &seeds);
    const SweepRow& row = changes.row;
    INFO(std::string{row.name});
    Record(row, changes.check);
    const MapEntries entries;
    for (unsigned seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        std::string trail; // what the parent did, for a failure's report
        INFO("the parent's changes: ", trail);
        Replay(std::string{row.name} + " / seed " + std::to_string(seed) + " /", [&] {
            // The standard's minimal generator gives the same numbers everywhere, so a seed replays the same run.
            std::minstd_rand random{seed};
            int made = 0;
            int depth = 0;
            Run(
                row,
                [&](HWND, HWND control, const Arrival& arrival, const MSG& message) {
                    if (depth >= parent.deepest || made >= parent.mostChanges || random() % parent.chance != 0)
                        return false;
                    std::vector<const Change*> open;
                    for (const Change& change : changes.changes) {
                        const bool spared = arrival.message == WM_NOTIFY &&
                                            std::ranges::find(change.spared, arrival.code) != change.spared.end();
                        if (!spared)
                            open.push_back(&change);
                    }
                    if (open.empty())
                        return false;
                    const Change& change = *open[random() % open.size()];
                    trail += "\n  " + std::string(2 * depth, ' ') + change.name + " at " + NameOf(arrival);
                    ++made;
                    ++depth;
                    change.make(control, message.message, message.wParam, message.lParam);
                    --depth;
                    return false;
                },
                changes.check);
        });
    }
}
