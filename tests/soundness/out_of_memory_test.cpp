// The main paths of the libraries with each of their heap allocations failing in turn.
#include "controls.h"

#include <brenvik/container.h>
#include <brenvik/qstring.h>
#include <brenvik/trevs.h>
#include <tests/support/memory.h>
#include <tests/support/temp_directory.h>
#include <tests/support/window.h>

#include <string>

namespace {

// A std::string must not be built from a null pointer, so null becomes a text that the checks can
// compare and print.
std::string Read(LPCSTR string) { return string ? string : "<null>"; }

// The walk's callback: `numbers` is the address of the test's own std::vector, and each item is
// copied into it in the order of the walk.
BOOL WINAPI Collect(void* item, void* numbers, UINT)
{
    static_cast<std::vector<int>*>(numbers)->push_back(*static_cast<int*>(item));
    return TRUE;
}

} // namespace

TEST_CASE("a counted string that runs out of memory keeps its text, and so does the one it shared")
{
    // Made before the failures begin and kept through all the runs, so harm done to the shared
    // text in one run shows in its last check.
    const HQSTRINGA kept = QSTRING_CreateFromA("one two one two one");
    CHECK(EachAllocationFails([&] {
              HQSTRINGA string = QSTRING_DupA(kept, 0);
              const int replaced = QSTRING_ReplaceA(&string, "one", "three", -1);
              // The text holds "one" three times, so the call either replaces all 3 or answers -1.
              // A partial count such as 2 fails the check.
              CHECK((replaced == 3 || replaced == -1));
              if (replaced == 3)
                  CHECK(Read(string) == "three two three two three");
              const int length = QSTRING_InsertAtA(&string, 0, "and ", 4);
              CHECK((length == -1 || Read(string).starts_with("and ")));
              // Appends 600 characters to a text of at most 29. The result may be another handle,
              // so it takes the place of `string`; on null the old handle stays the one to
              // destroy.
              const HQSTRINGA grown = QSTRING_AppendA(string, std::string(600, 'x').c_str(), 0);
              if (grown)
                  string = grown;
              // Read after all three changes, as each of them works on a string that began as a
              // duplicate of this one.
              CHECK(Read(kept) == "one two one two one");
              QSTRING_DestroyA(string);
          }) > 2);
    QSTRING_DestroyA(kept);
}

TEST_CASE("a vector that runs out of memory keeps the items it had")
{
    const HSIMPCONT vector = SimpleVector_Create(nullptr, sizeof(int), nullptr, nullptr, nullptr, nullptr, nullptr);
    REQUIRE(vector);
    EachAllocationFails([&] {
        // The vector outlives the runs while `expected` starts empty in each, so the two must
        // start level.
        SimpleContainer_RemoveItems(vector, nullptr, -1);
        std::vector<int> expected;
        for (int i = 0; i < 300; ++i) {
            // A failed append does not end the loop. If only that of 16 fails, `expected` runs 0
            // to 15 and then 17 to 299, so an item lost, half added or out of order shows.
            if (SimpleContainer_AppendItems(vector, &i, 1) != SIMPCONT_ERROR)
                expected.push_back(i);
        }
        std::vector<int> numbers;
        SimpleContainer_ProcessItems(vector, nullptr, SimpleContainer_GetEnd(vector), Collect, &numbers);
        CHECK(numbers == expected);
        SimpleContainer_RemoveItems(vector, nullptr, -1);
    });
    SimpleContainer_Destroy(vector);
}

TEST_CASE("a search that runs out of memory says so, and goes on or ends cleanly")
{
    const TempDirectory tree{{"a.txt", "b.txt", "s\\c.txt", "s\\t\\d.txt", "e.dat"}};
    EachAllocationFails([&] {
        TrevsSearchHandle search = nullptr;
        TrevsResult result = Trevs_StartSearch(tree.Path().c_str(), "*.txt", TREVS_F_RECURSIVE, &search);
        // A handle comes with success and only then; `search` starts as null so that a failed
        // start can be told.
        CHECK((result == TREVS_RC_OK) == (search != nullptr));
        if (!search) {
            CHECK(result == TREVS_RC_OUT_OF_MEMORY);
            return;
        }
        // The successful start counts as the first match. Four files of the tree end in .txt and
        // e.dat does not, so the advances may add three at most.
        int found = 1;
        // Running out of memory does not end the loop, since the search must be able to go on. The
        // 20 steps bound a search that never reports its end, which the check after the loop then
        // catches.
        for (int step = 0; step < 20 && result != TREVS_RC_NO_MORE_DATA; ++step) {
            // Null again for each step, so that an entry released in the step before is not read
            // or released twice.
            const TrevsEntry* entry = nullptr;
            result = Trevs_AdvanceAndGetEntry(search, &entry);
            CHECK((result == TREVS_RC_OK || result == TREVS_RC_OUT_OF_MEMORY || result == TREVS_RC_NO_MORE_DATA));
            if (entry) {
                CHECK(std::string{entry->path.begin}.ends_with(".txt"));
                ++found;
            }
            Trevs_ReleaseEntry(entry);
        }
        CHECK(result == TREVS_RC_NO_MORE_DATA);
        // Fewer than four is accepted, as a failed allocation may cost a match.
        CHECK(found <= 4);
        Trevs_EndSearch(search);
    });
}

TEST_CASE("a control that cannot get its memory is not created, or is created whole, and a list view filled as far as "
          "it can be")
{
    RegisterControls();
    const ParentWindow parent;
    for (const auto& [className, style] : {std::pair{WC_ZOIMAGEBUTTONA, QIBS_3DFRAME | QIBS_TEXT | QIBS_TOOLTIP},
                                           {WC_ZOBUTTONBOXA, QIBS_3DFRAME | QIBS_TEXT},
                                           {WC_ZOEDITBARA, QEBS_ADD | QEBS_EDIT | QEBS_DEL | QEBS_MOVE},
                                           {WC_ZOEDITCELLA, ES_AUTOHSCROLL},
                                           {WC_ZOLISTBOXA, LBS_NOTIFY | WS_VSCROLL},
                                           {ZO_LISTVIEW_CLASSA, LVS_REPORT | WS_BORDER},
                                           {WC_ZOHEXVIEWA, WS_VSCROLL},
                                           {WC_ZOHYPERLINKA, 0},
                                           {WC_ZOPROGRESSA, 0},
                                           {WC_ZOSTATUSBARA, QSBS_PROGRESS | QSBS_CLOCK}}) {
        const std::string name = className;
        CAPTURE(name);
        // The parent's topmost child. A window left behind by a failed creation would take its
        // place and show in the comparison after the runs.
        const HWND before = GetWindow(parent, GW_CHILD);
        DestroyWindow(parent.Add(className, static_cast<DWORD>(style), "text")); // what lasts beyond the first one
        EachAllocationFails([&] {
            // Declared before the control is made, so that it is there for the creation as well as
            // the destruction.
            const AssertionLog assertions;
            const HWND control = parent.Add(className, static_cast<DWORD>(style), "text");
            // No window at all is an accepted outcome; the assertions are still checked then.
            if (control) {
                if (name == ZO_LISTVIEW_CLASSA)
                    CHECK(FillAndSortListView(control) <= 5);
                // Paints at once, so that the allocations of painting fall within the run too.
                UpdateWindow(control);
                CHECK(DestroyWindow(control));
            }
            // A record that cannot be made or filed is reported, and nothing else is.
            for (const std::string& expression : assertions.Expressions())
                CHECK((expression.starts_with("WndMap_AddEntry(") ||
                       expression == "WM_NCCREATE == uMsg || NULL != lpCtrl"));
        });
        CHECK(GetWindow(parent, GW_CHILD) == before);
    }
}
