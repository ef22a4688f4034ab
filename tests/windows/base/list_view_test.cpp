/*
 * Builds list views in report style, changes them through the ListView_ functions, and reads the
 * outcome back by other calls or messages. Report gives each case its own parent and list, filled
 * with one item for each text. The checks also cover what the functions return for a missing item,
 * a short array and a lack of memory.
 */
#include "common.h"

#include <galdry/list_view.h>
#include <tests/support/memory.h>

namespace {

struct Report {
    explicit Report(const Strings& texts)
    {
        for (const std::string& text : texts) {
            // pszText isn't const because the same structure also serves for reading. Inserting an
            // item only reads the text.
            const LVITEMA item{.mask = LVIF_TEXT, .pszText = const_cast<char*>(text.c_str())};
            ListView_AppendItemA(list, &item);
        }
    }

    // The parent has to be declared before the list, whose initialiser calls it. Members are built
    // in the order of their declaration.
    ControlParent parent;
    HWND list = parent.AddReport({100, 100});
};

} // namespace

TEST_CASE("an appended item is read only as far as lParam")
{
    const Report report{{"first"}};
    // The block ends where iIndent would begin, as in the older, shorter structure, so a read of
    // any later field hits the guard.
    const GuardedBlock block{offsetof(LVITEMW, iIndent)};
    auto* item = block.Data<LVITEMW>();
    // LVIF_INDENT announces a field that the block doesn't hold. The append must work without
    // following that flag.
    item->mask = LVIF_TEXT | LVIF_PARAM | LVIF_INDENT;
    item->pszText = const_cast<LPWSTR>(L"second");
    item->lParam = 5;
    CHECK(ListView_AppendItemW(report.list, item) == 1);
    CHECK(ListViewTexts(report.list) == Strings{"first", "second"});
    CHECK(ListView_GetItemFromData(report.list, 5, -1) == 1);

    const ExpectAssertions expect{"pitem != NULL"};
    CHECK(ListView_AppendItemA(report.list, nullptr) == -1);
}

TEST_CASE("setting an item's data or image returns the old one")
{
    const Report report{{"a"}};
    LPARAM data = 1;
    // A new item's data is 0, so the first call returns 0, and the second returns the 40 set here.
    CHECK(ListView_SetItemData(report.list, 0, 40) == 0);
    CHECK(ListView_SetItemData(report.list, 0, 41) == 40);
    CHECK(ListView_GetItemData(report.list, 0, &data));
    CHECK(data == 41);
    ListView_SetItemImage(report.list, 0, 2);
    CHECK(ListView_SetItemImage(report.list, 0, 3) == 2);
    CHECK(ListView_GetItemImage(report.list, 0) == 3);

    CHECK(ListView_SetItemData(report.list, 1, 0) == -1);
    CHECK(ListView_GetItemImage(report.list, 1) == -1);
    // For a missing item the call fails and also sets the caller's variable to 0, in place of the
    // earlier 41.
    CHECK(!ListView_GetItemData(report.list, 1, &data));
    CHECK(data == 0);
}

TEST_CASE("a list view's selection is counted, cleared and deleted")
{
    const Report report{{"a", "b", "c", "d"}};
    const HWND list = report.list;
    // A change of state by message leaves the other items selected, so successive calls build up a
    // multiple selection. The focus moves to the latest item.
    const auto select = [=](int index) { ListView_SetItemState(list, index, ~0u, LVIS_SELECTED | LVIS_FOCUSED); };
    select(2);
    CHECK(ListView_GetOnlySelection(list) == 2);
    select(0);
    select(3);
    CHECK(ListView_GetOnlySelection(list) == -1);
    std::vector items{9, 9, 9};
    CHECK(ListView_GetSelectedItems(list, 0, nullptr) == 3);
    // There is room for two of the three indices. The last 9 shows that nothing is written beyond
    // that.
    CHECK(ListView_GetSelectedItems(list, 2, items.data()) == 2);
    CHECK(items == std::vector{0, 2, 9});

    CHECK(ListView_UnselectAll(list) == -1);
    // Clearing the selection takes away the focus as well.
    CHECK(Send(list, LVM_GETNEXTITEM, -1, LVNI_FOCUSED) == -1);
    CHECK(ListView_DelSelItems(list) == 0);
    select(1);
    select(2);
    CHECK(ListView_DelSelItems(list) == 2);
    CHECK(ListViewTexts(list) == Strings{"a", "d"});
}

TEST_CASE("the header, the image size and the item at a point are found")
{
    const Report report{{"a", "b"}};
    const HWND list = report.list;
    // LVM_GETITEMRECT reads the wanted part from the left field before it overwrites the
    // rectangle.
    RECT label{LVIR_LABEL};
    Send(list, LVM_GETITEMRECT, 1, &label);
    // The low word is the item and the high word tells whether the point missed: 0 for a hit, 1
    // with 0xFFFF for none.
    CHECK(ListView_ItemFromPoint(list, label.left + 2, CentreOf(label).y) == MAKELONG(1, 0));
    CHECK(ListView_ItemFromPoint(list, 250, 190) == MAKELONG(0xFFFF, 1));

    SIZE size{1, 1};
    CHECK(ListView_GetImageSize(list, &size) == 0);
    Send(list, LVM_SETIMAGELIST, LVSIL_SMALL, ImageList_Create(12, 14, ILC_COLOR, 0, 1));
    Send(list, LVM_SETIMAGELIST, LVSIL_NORMAL, ImageList_Create(30, 32, ILC_COLOR, 0, 1));
    CHECK(ListView_GetImageSize(list, &size) == MAKELONG(12, 14));
    CHECK(size == SIZE{12, 14});

    const HWND header = ListView_GetHeader(list);
    CHECK(ListView_GetHeaderCtrl(list) == header);
    // The list now answers LVM_GETHEADER with 0, like a control that doesn't know the message. The
    // header has to be found in another way.
    const MessageSpy oldVersion{
        list, [](UINT message, WPARAM, LPARAM) { return message == LVM_GETHEADER ? Answer{0} : std::nullopt; }};
    CHECK(ListView_GetHeaderCtrl(list) == header);

    ModifyStyle(list, LVS_TYPEMASK, LVS_ICON);
    // The icon view takes its size from the normal image list, the report view above from the
    // small one.
    CHECK(ListView_GetImageSize(list, nullptr) == MAKELONG(30, 32));
}

TEST_CASE("the widest text of a column is found, however long it is")
{
    Strings texts(40, "abc");
    texts[1] = std::string(40, 'm');
    texts[39] = std::string(1500, 'i');
    const Report report{texts};
    const HWND list = report.list;
    ListView_SetItemText(list, 5, 1, const_cast<char*>("seven.."));

    CHECK(ListView_MaxColumnWidth(list, 0, ZOLVMCWF_CHARACTERS) == 1500);
    CHECK(ListView_MaxColumnWidth(list, 1, ZOLVMCWF_CHARACTERS) == 7);
    // The 1500 letters in row 39 are out of view, so the widest visible text is the one in row 1.
    CHECK(ListView_MaxColumnWidth(list, 0, ZOLVMCWF_VISIBLEONLY) == ListView_GetStringWidth(list, texts[1].c_str()));
    const NoGlobalMemory shortage;
    CHECK(ListView_MaxColumnWidth(list, 0, 0) == -1);
}
