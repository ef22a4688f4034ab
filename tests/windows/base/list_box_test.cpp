/*
 * Fills list boxes of several styles, calls the ListBox_ functions on them, and checks both the
 * returned index or count and the texts that remain. Single and multiple selection are kept apart
 * because the same call can act differently on each, as with the caret. In most functions -1
 * stands for an error or for nothing found, and the searches take the index after which they
 * begin, with -1 for the start.
 */
#include "common.h"

#include <galdry/controls.h>
#include <galdry/fonts.h>
#include <galdry/list_box.h>
#include <lumret/list_box.h>
#include <tests/support/char_sets.h>

namespace {

// Each text is the item's original index, so the texts left after a deletion tell which items
// went.
HWND AddNumbers(const ParentWindow& parent, DWORD style, int count)
{
    const HWND box = parent.Add("ListBox", style);
    for (int i = 0; i < count; ++i)
        Send(box, LB_ADDSTRING, 0, std::to_string(i).c_str());
    return box;
}

} // namespace

TEST_CASE("a single selection is read, set and deleted")
{
    ParentWindow parent;
    const HWND box = AddNumbers(parent, LBS_NOTIFY, 5);
    CHECK(ListBox_GetSelectedCount(box) == 0);
    CHECK(ListBox_DelSelItems(box) == -1);

    // The parent hears of this change once, although LB_SETCURSEL alone sends no LBN_SELCHANGE.
    CHECK(ListBox_SetOnlySel(box, 3, FALSE) == 3);
    CHECK(parent.Commands() == Codes{LBN_SELCHANGE});
    CHECK(ListBox_GetSelectedCount(box) == 1);
    CHECK(ListBox_GetOnlySel(box) == 3);
    CHECK(ListBox_GetFirstSel(box, -1) == 3);
    CHECK(ListBox_GetFirstSel(box, 3) == -1);
    CHECK(ListBox_IsItemSelected(box, 3) == 1);
    CHECK(ListBox_IsItemSelected(box, 4) == 0);
    // An index past the end gives -1, which is also true in a condition, so callers have to
    // compare with 1.
    CHECK(ListBox_IsItemSelected(box, 5) == -1);

    // In a single-selection box the caret takes the selection along from 3 to 1, which is why "1"
    // is deleted below.
    ListBox_SetCaretIndex(box, 1);
    CHECK(ListBox_GetCaretIndex(box) == 1);
    CHECK(ListBox_DelSelItems(box) == 1);
    CHECK(ListBoxTexts(box) == Strings{"0", "2", "3", "4"});
}

TEST_CASE("a multiple selection is read, set and deleted")
{
    ParentWindow parent;
    const HWND box = AddNumbers(parent, LBS_EXTENDEDSEL, 8);
    CHECK(ListBox_GetFirstSel(box, -1) == -1);
    CHECK(ListBox_IsItemSelected(box, 0) == 0);
    ListBox_SetOnlySel(box, 0, FALSE);
    // TRUE clears the other items first, so 0 is dropped and 4 is left alone. FALSE, used further
    // down, adds to the selection.
    ListBox_SetOnlySel(box, 4, TRUE);
    CHECK(ListBox_GetOnlySel(box) == 4);
    CHECK(ListBox_GetCaretIndex(box) == 4);
    CHECK(parent.Commands().empty());

    ListBox_SetOnlySel(box, 1, FALSE);
    ListBox_SetOnlySel(box, 7, FALSE);
    // Here the caret moves without selecting, so 2 is still unselected and 1, 4 and 7 remain.
    ListBox_SetCaretIndex(box, 2);
    CHECK(ListBox_GetOnlySel(box) == -1);
    CHECK(ListBox_GetSelectedCount(box) == 3);
    CHECK(ListBox_IsItemSelected(box, 7) == 1);
    CHECK(ListBox_IsItemSelected(box, 2) == 0);
    // The start needn't be selected itself: after 5 comes 7, and after 7 nothing.
    for (const auto& [after, next] : {std::pair{-1, 1}, {1, 4}, {5, 7}, {7, -1}})
        CHECK(ListBox_GetFirstSel(box, after) == next);

    CHECK(ListBox_DelSelItems(box) == 3);
    CHECK(ListBoxTexts(box) == Strings{"0", "2", "3", "5", "6"});
}

TEST_CASE("a large selection needs memory, and is deleted 512 items at a time")
{
    const ParentWindow parent{{.style = WS_POPUP}};
    const HWND box = AddNumbers(parent, LBS_MULTIPLESEL, 520);
    // An index of -1 applies LB_SETSEL to every item.
    Send(box, LB_SETSEL, TRUE, -1);
    CHECK(ListBox_IsItemSelected(box, 519) == 1);
    {
        const NoGlobalMemory shortage;
        // Item 519 is selected, but without memory the answer is -1 and not a false "no".
        CHECK(ListBox_IsItemSelected(box, 519) == -1);
        CHECK(ListBox_GetFirstSel(box, 3) == -1);
    }
    // One call removes the first 512 items and leaves 8. A caller that wants all of them gone must
    // call again until none is selected.
    CHECK(ListBox_DelSelItems(box) == 512);
    CHECK(ListBoxTexts(box).at(0) == "512");
}

TEST_CASE("a search by data ends at an item whose data reads as an error")
{
    const ParentWindow parent;
    const HWND box = AddNumbers(parent, 0, 5);
    // The data of item 3 is -1, the same value as LB_ERR, so a search can't tell it from a failure
    // and never gets to the 8 in item 4.
    for (int index = 0; const int data : {8, 0, 8, -1, 8})
        Send(box, LB_SETITEMDATA, index++, data);
    CHECK(ListBox_GetItemFromData(box, 8, -1) == 0);
    CHECK(ListBox_GetItemFromData(box, 8, 0) == 2);
    CHECK(ListBox_GetItemFromData(box, 8, 2) == -1);

    const AssertionLog log;
    ListBox_GetItemFromData(parent.Add("Static"), 8, -1);
    CHECK(log.Expressions().size() == 1);
}

TEST_CASE("the family's own list box is taken for a list box")
{
    // The class must be registered before a box of it can be created.
    REQUIRE(InitialiseZoListBoxA(GetModuleHandleA(nullptr)) > 0);
    const ParentWindow parent;
    const HWND box = parent.Add(WC_ZOLISTBOXA, LBS_EXTENDEDSEL);
    CHECK(QControl_IsValid(box));
    for (const LPCSTR text : {"a", "b", "c", "d"}) {
        const int index = Send(box, LB_ADDSTRING, 0, text);
        // The data is the text's first character, which lets the search for 'c' find index 2.
        Send(box, LB_SETITEMDATA, index, *text);
    }
    ListBox_SetOnlySel(box, 1, TRUE);
    ListBox_SetOnlySel(box, 3, FALSE);
    CHECK(ListBox_GetFirstSel(box, 1) == 3);
    CHECK(ListBox_GetItemFromData(box, 'c', -1) == 2);
    CHECK(ListBox_DelSelItems(box) == 2);
    CHECK(ListBoxTexts(box) == Strings{"a", "c"});
}

TEST_CASE("rows and columns follow from the item height")
{
    const ParentWindow parent;
    const HWND rows = AddNumbers(parent, LBS_NOINTEGRALHEIGHT, 30);
    const HWND columns = AddNumbers(parent, LBS_NOINTEGRALHEIGHT | LBS_MULTICOLUMN, 30);
    for (const HWND box : {rows, columns})
        Send(box, LB_SETITEMHEIGHT, 0, 30);
    // The item height was changed after the box was laid out. WM_SIZE makes it arrange its columns
    // again.
    Send(columns, WM_SIZE);
    // Six whole rows take 180 of the 200 pixels. Item 6 begins there and is cut off, and it counts
    // as the bottom one.
    CHECK(ListBox_GetBottomIndex(rows) == 200 / 30);
    CHECK(ListBox_GetItemsPerColumn(rows) == -1);
    CHECK(ListBox_GetItemsPerColumn(columns) == 200 / 30);
    // Two items start no second column, so there is nothing to tell the column's length from.
    CHECK(ListBox_GetItemsPerColumn(AddNumbers(parent, LBS_MULTICOLUMN, 2)) == -1);
}

TEST_CASE_TEMPLATE("the widest item is measured, and overlong ones are passed over", Char, char, WCHAR)
{
    const ParentWindow parent;
    const HWND box = parent.Add(ZO_TEXT(Char, "ListBox"));
    CHECK(ListBox_GetMaxItemWidth(box) == 0);
    // 519 characters is the longest text that still counts. The one with 520 would be wider but
    // must not affect the result.
    const std::string widest(519, 'm');
    for (const std::string& text : {std::string{"short"}, widest, widest + "m"})
        Send(box, LB_ADDSTRING, 0, text.c_str());
    SIZE extent;
    GetTextExtentInWindowA(box, widest.c_str(), widest.size(), &extent);
    CHECK(ListBox_GetMaxItemWidth(box) == extent.cx);
}
