#include "fixture.h"

#include <incpriv/com_ptr.h>

namespace {

std::string ClipboardText()
{
    std::string text = "<none>";
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_TEXT))
        text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(GetClipboardData(CF_TEXT));
    CloseClipboard();
    return text;
}

void EmptyClipboard(HWND owner)
{
    OleSetClipboard(nullptr);
    if (OpenClipboard(owner)) {
        ::EmptyClipboard();
        CloseClipboard();
    }
}

std::string TextOfObject(IDataObject* object)
{
    FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(object->GetData(&format, &medium)))
        return "<failed>";
    std::string text = static_cast<const char*>(GlobalLock(medium.hGlobal));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    return text;
}

HGLOBAL WINAPI RefuseGlobalAlloc(UINT, SIZE_T) { return nullptr; }

} // namespace

TEST_CASE_FIXTURE(ListFixture, "all items, the selected ones or one of them go to the clipboard as text")
{
    Make(kPlainStyle | LBS_EXTENDEDSEL);
    Columns({50, 50});
    AddRow({TextCell("a"), TextCell("b")});
    AddRow({TextCell("c"), LongCell(4)});
    AddRow({DoubleCell(0.5), TextCell("f")});
    EmptyClipboard(parent);

    CHECK(Send(list, QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_ALL) == 3);
    CHECK(ClipboardText() == "a\tb\r\nc\t4\r\n0.50\tf");
    CHECK(Send(list, QCCM_COPYTOCLIPBOARD, ';', 1) == 3);
    CHECK(ClipboardText() == "c;4");
    CHECK(Send(list, QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_SELECTED) == 3);
    CHECK(ClipboardText() == "");
    Send(list, LB_SETSEL, TRUE, 0);
    Send(list, LB_SETSEL, TRUE, 2);
    CHECK(Send(list, QCCM_COPYTOCLIPBOARD, ',', QLBCOPY_SELECTED) == 3);
    CHECK(ClipboardText() == "a,b\r\n0.50,f");

    ComPtr<IDataObject> object;
    CHECK(Send(list, QCCM_GETASIDATAOBJECT, MAKEWPARAM(As<WORD>(-1), '|'), object.Put()) == 3);
    REQUIRE(object);
    CHECK(TextOfObject(object) == "a|b\r\nc|4\r\n0.50|f");
    object.Reset();
    CHECK(Send(list, QCCM_GETASIDATAOBJECT, MAKEWPARAM(2, '|'), object.Put()) == 3);
    CHECK(TextOfObject(object) == "0.50|f");

    // A row that a later column extended has a cell without text, which cannot be copied.
    EmptyClipboard(parent);
    CellItemA distant = TextCell("g");
    distant.nItem = 1;
    distant.nSubItem = 3;
    Send(list, QLBM_SETITEM, 0, &distant);
    CHECK(Send(list, QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_ALL) == -1);
    CHECK(Send(list, QCCM_COPYTOCLIPBOARD, '\t', 0) == 3);
    CHECK(ClipboardText() == "a\tb");
    CHECK(Send(list, QCCM_COPYTOCLIPBOARD, '\t', 5) == -1);
    CHECK(ClipboardText() == "a\tb");

    Send(list, LB_RESETCONTENT);
    CHECK(Send(list, QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_ALL) == 0);
}

TEST_CASE_FIXTURE(ListFixture, "a single-selection list copies its current item")
{
    Make();
    AddRow({TextCell("first")});
    AddRow({TextCell("second")});
    Send(list, LB_SETCURSEL, 1);
    EmptyClipboard(parent);
    CHECK(Send(list, QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_SELECTED) == 2);
    CHECK(ClipboardText() == "second");
}

TEST_CASE_FIXTURE(ListFixture, "a copy that runs out of memory tells the parent and copies nothing")
{
    Make();
    AddRow({TextCell("text")});
    EmptyClipboard(parent);
    parent.Clear();
    {
        const ImportPatch global{"Lumret.dll", "GlobalAlloc", RefuseGlobalAlloc};
        CHECK(Send(list, QCCM_COPYTOCLIPBOARD, '\t', QLBCOPY_ALL) == -1);
    }
    CHECK(parent.Commands() == Codes{As<WORD>(LBN_ERRSPACE)});
    CHECK(ClipboardText() == "<none>");
}
