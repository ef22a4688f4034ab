// Destroying a control, or its parent, from inside each notification that an action makes the control send; and
// changing the control there instead.
//
// A row names an action. Sweep runs it once and records what reaches the parent: WM_NOTIFY and WM_COMMAND by their
// codes, and WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM, WM_CTLCOLOR*, WM_CONTEXTMENU, WM_VKEYTOITEM
// and WM_CHARTOITEM. It then runs the action again for each of them, and at its first, second and last arrival destroys
// the control, and then the parent. SweepChanges instead has the parent make each of the row's changes there, once a
// run, and then answer as it always does. Each run must go on without a crash or an assertion report, and give back
// every block, GDI object and window-map entry that it took.
//
// SweepRandomChanges has a seeded parent that makes several of the row's changes a run, at any arrival, also from
// inside the notifications that its own changes bring, and then answers as it always does.
//
// Each run is named by its row, its arrival and what it does there, or by its row and seed. SWEEP_RUN=text in the
// environment runs only the runs whose names hold the text; SWEEP_AFTER=text skips every run up to the first whose name
// holds it, which goes on past a run that crashed. The name of a run that crashes goes to the standard error.
#pragma once

#include <tests/support/window.h>

#include <functional>
#include <vector>

// One action that makes a control notify its parent.
struct SweepRow {
    const char* name;                                     // e.g. "list view: delete an item"
    std::function<HWND(HWND parent)> make;                // creates and prepares the control (not recorded)
    std::vector<std::function<void(HWND control)>> steps; // each runs only while the control and its parent both live
    MessageHandler answer = {};                           // how the parent answers, in every run; may be empty
    std::vector<UINT> spared = {}; // messages recorded but never replayed: only the system's own control fails there
    std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> listen = {}; // hears each message before all else
};

// Runs the row once recording the arrivals, then replays it destroying the control, and then the parent, at the first,
// second and last arrival of each. CHECKs each replay.
void Sweep(const SweepRow& row);

// What the parent does to the control at one arrival, given the message that arrived.
struct Change {
    const char* name; // e.g. "deletes item 0"
    std::function<void(HWND control, UINT message, WPARAM wParam, LPARAM lParam)> make;
    std::vector<UINT> spared = {}; // WM_NOTIFY codes where it is never made: only the system's own control fails there
};

// A row whose replays change the control. `check` runs after each, while the control and its parent still live, and
// CHECKs what must hold of the control whatever the parent did.
struct ChangeRow {
    SweepRow row;
    std::vector<Change> changes;
    std::function<void(HWND control)> check = {};
};

// Runs the row once recording the arrivals, then replays it making each change at the first, second and last arrival
// of each. CHECKs each replay.
void SweepChanges(const ChangeRow& row);

// How a random parent changes the control: at each arrival, one chance in `chance` that it makes a change, at most
// `mostChanges` a run, and none at an arrival that comes `deepest` changes deep.
struct RandomParent {
    unsigned chance = 6;
    int mostChanges = 8;
    int deepest = 3;
};

// Runs the row once, then once for each seed from `firstSeed` on, with a parent that makes the row's changes at random.
// CHECKs each replay as SweepChanges does; a failing replay names its seed, and SWEEP_RUN="seed N /" runs it alone.
// SWEEP_SEEDS=FIRST,COUNT takes those seeds instead.
void SweepRandomChanges(const ChangeRow& row, const RandomParent& parent, unsigned firstSeed, unsigned seeds);
