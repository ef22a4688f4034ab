/*
 * Exercises the library's free functions, from directory colours, file drops and parent
 * notifications to menu help and menu merging, and then the loading of the library itself. The
 * drop tests build their data with MakeDrop and pass HandOn as the callback, which calls the
 * FileHandler whose address travels in the LPARAM. ParentWindow stands for the program around a
 * control: its handlers answer messages, and its records show what arrived.
 */
#include <lumret/controls.h>
#include <lumret/image_holder.h>
#include <tests/support/char_sets.h>
#include <tests/support/memory.h>
#include <tests/support/modal.h>
#include <tests/support/pixels.h>
#include <tests/support/temp_directory.h>
#include <tests/support/thread.h>

#include <shlobj.h>

namespace {

constexpr UINT kItemWithHelp = 500;

// Lays out a drop in the shell's format: a DROPFILES header, followed at once by the wide names,
// each with its own null, and one more null to end the list. GPTR memory is fixed, so its pointer
// can serve as the handle.
HDROP MakeDrop(std::initializer_list<std::wstring> names = {L"C:\\one", L"C:\\two", L"C:\\three"})
{
    std::wstring list;
    for (const std::wstring& name : names)
        list += name + L'\0';
    // The extra character is the null that ends the list, which c_str() supplies. The default
    // names take 7 + 7 + 9 characters with their nulls, so 24 in all, or 48 bytes.
    const SIZE_T bytes = (list.size() + 1) * sizeof(WCHAR);
    const auto drop = static_cast<DROPFILES*>(GlobalAlloc(GPTR, sizeof(DROPFILES) + bytes));
    *drop = {.pFiles = sizeof(DROPFILES), .fWide = TRUE};
    CopyMemory(drop + 1, list.c_str(), bytes);
    return As<HDROP>(drop);
}

using FileHandler = std::function<void(const std::string& path)>;

// The LPARAM is a plain pointer to the caller's FileHandler, so that object has to outlive the
// call to DropFiles. Ascii gives the handler the same kind of string for both character types.
template <class Char>
BOOL WINAPI HandOn(HWND, const Char* path, LPARAM handler)
{
    (*As<const FileHandler*>(handler))(Ascii(path));
    // FALSE lets the drop go on to the next name.
    return FALSE;
}

// The first character of each text doubles as the command's identifier, so "x" becomes command
// 120.
OwnedMenu MakeMenu(std::initializer_list<const char*> texts)
{
    OwnedMenu menu{CreatePopupMenu()};
    for (const char* text : texts)
        AppendMenuA(menu, MF_STRING, text[0], text);
    return menu;
}

} // namespace

TEST_CASE("a directory entry takes the colour of its most telling attribute that has one")
{
    // Each colour equals its own index, so the value returned names the table entry that was
    // chosen.
    COLORREF colours[QDIRCLR_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    DWORD attributes = 0;
    CHECK(GetDirAttribColour(colours, TRUE, attributes) == QDIRCLR_NORMAL);
    // The attributes pile up in the loop, and each new one must outrank those already set. The
    // expected index rises by one each time, as the table follows the same order.
    COLORREF expected = QDIRCLR_ARCHIVE;
    for (const DWORD next : {FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_COMPRESSED, FILE_ATTRIBUTE_TEMPORARY,
                             FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM})
        CHECK(GetDirAttribColour(colours, TRUE, attributes |= next) == expected++);

    // With the system colour gone, the choice falls back to hidden although the system bit is
    // still set. A directory has no such fallback: its missing colour gives CLR_INVALID even with
    // the hidden bit there.
    colours[QDIRCLR_SYSTEM] = colours[QDIRCLR_DIRECTORY] = CLR_INVALID;
    CHECK(GetDirAttribColour(colours, TRUE, attributes) == QDIRCLR_HIDDEN);
    CHECK(GetDirAttribColour(colours, TRUE, attributes | FILE_ATTRIBUTE_DIRECTORY) == CLR_INVALID);
    CHECK(GetDirAttribColour(colours, FALSE, attributes) == CLR_INVALID);
}

TEST_CASE_TEMPLATE("dropped files are handed on while the window is busy", Char, char, WCHAR)
{
    ParentWindow parent;
    HWND window = parent;
    BOOL busy = FALSE;
    Strings paths;
    const FileHandler handler = [&](const std::string& path) {
        paths.push_back(path);
        // The busy state exists only during the drop, so it is checked from inside the callback.
        // After the call the flag, the window and the cursor must all be back as they were.
        CHECK(busy);
        CHECK(!IsWindowEnabled(window));
        CHECK(GetCursor() == LoadCursorA(nullptr, IDC_WAIT));
    };

    const HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    PumpMessages();
    SetCursor(cross);
    // An answer of TRUE ends the handling of WM_SETCURSOR. The default handling could set the
    // window's own cursor while messages are pumped, and so disturb the cursor checks.
    parent.onMessage = [](UINT message, WPARAM, LPARAM) { return message == WM_SETCURSOR ? Answer{TRUE} : Answer{}; };
    CHECK(ZO_AW(Char, DropFiles)(&window, 1, MakeDrop(), HandOn<Char>, As<LPARAM>(&handler), TRUE, TRUE, &busy) == 3);
    CHECK(paths == Strings{"C:\\one", "C:\\two", "C:\\three"});
    CHECK(!busy);
    CHECK(IsWindowEnabled(window));
    CHECK(GetCursor() == cross);
}

TEST_CASE_TEMPLATE("a dropped name too long for a path is passed over, not cut to another", Char, char, WCHAR)
{
    ParentWindow parent;
    HWND window = parent;
    Strings paths;
    const FileHandler handler = [&](const std::string& path) { paths.push_back(path); };
    // This name has 3 + 260 = 263 characters. Cut to MAX_PATH - 1 = 259 it just fits a path buffer
    // with its null, so that one is handed on whole.
    const std::wstring longest = L"C:\\" + std::wstring(MAX_PATH, L'x');
    const HDROP drop = MakeDrop({L"C:\\one", longest, longest.substr(0, MAX_PATH - 1), L"C:\\three"});
    // The result counts the names in the drop, including the one passed over: 4, though three
    // paths arrive.
    CHECK(ZO_AW(Char, DropFiles)(&window, 1, drop, HandOn<Char>, As<LPARAM>(&handler), FALSE, FALSE, nullptr) == 4);
    CHECK(paths == Strings{"C:\\one", Ascii(longest.substr(0, MAX_PATH - 1).c_str()), "C:\\three"});
}

TEST_CASE("a drop leaves alone what it was not asked to change")
{
    ParentWindow parent;
    HWND window = parent;
    // The window starts out disabled, so a drop that enabled it at the end without having been
    // asked to disable it would be noticed.
    EnableWindow(window, FALSE);
    const HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
    SetCursor(cross);
    const FileHandler ignore = [](const std::string&) {};
    CHECK(DropFilesA(&window, 1, MakeDrop(), HandOn<char>, As<LPARAM>(&ignore), FALSE, FALSE, nullptr) == 3);
    CHECK(!IsWindowEnabled(window));
    CHECK(GetCursor() == cross);

    const DebugOutput output;
    // With no windows and no callback the call answers 0 and prints its arguments. The handles are
    // made-up numbers, there just to be recognised in the text.
    CHECK(DropFilesA(As<HWND*>(0x10), 0, As<HDROP>(0x20), nullptr, 0, FALSE, FALSE, nullptr) == 0);
    CHECK(output.Contains("phwnds (00000010), cwnds (0), hDrop (00000020), pfnAddFile(00000000)!\n"));
}

TEST_CASE("WM_QUIT stops a drop, and is posted again with its exit code")
{
    ParentWindow parent{{.style = WS_POPUP}};
    HWND window = parent;
    PumpMessages();
    int handed = 0;
    const FileHandler quit = [&](const std::string&) {
        ++handed;
        // Windows delivers WM_QUIT only when no other posted message is waiting. Emptying the
        // queue first lets the drop's own pump meet it straight after this file.
        PumpMessages();
        PostQuitMessage(7);
    };
    // The result is still 3, the number of names in the drop, although the handler ran once.
    CHECK(DropFilesA(&window, 1, MakeDrop(), HandOn<char>, As<LPARAM>(&quit), TRUE, FALSE, nullptr) == 3);
    CHECK(handed == 1);

    MSG message{};
    // Throws away other messages until WM_QUIT turns up. If the queue runs dry first, the message
    // holds something else and the checks below fail.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_QUIT) {
    }
    CHECK(message.message == WM_QUIT);
    CHECK(message.wParam == 7);
}

TEST_CASE("a drop's pump names a window that has gone by its place among the windows")
{
    ParentWindow parent{{.style = WS_POPUP}};
    HWND windows[] = {parent, CreateWindowA("Static", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)};
    // The handle is dead before the drop starts but keeps its place in the array, which is the
    // index 1 in the expected text.
    DestroyWindow(windows[1]);
    const FileHandler ignore = [](const std::string&) {};
    const DebugOutput output;
    CHECK(DropFilesA(windows, 2, MakeDrop(), HandOn<char>, As<LPARAM>(&ignore), TRUE, FALSE, nullptr) == 3);
    char expected[80];
    wsprintfA(expected, "YieldLoop(): phwnds[1] (%p) is not a valid window!\n", windows[1]);
    CHECK(output.Contains(expected));
}

TEST_CASE("a notification block is completed and sent to the parent, or to the target named")
{
    ParentWindow parent, other;
    const HWND control = parent.Add("Static");
    // Returns the flags as the parent sees them, so the result of NotifyParentA shows what the
    // block held when it was sent.
    parent.OnNotify<QCNotify>(77, [](QCNotify& block) { return block.flags; });

    QCNotify block{.flags = QCNF_MENU};
    CHECK(NotifyParentA(control, nullptr, 0, &block, 77) == 0x0F);
    CHECK(block.id == ParentWindow::kControlId);
    CHECK(block.hwndCtrl == control);

    // The same block goes out again with a target and an identifier of its own. The other window
    // records 5 as the identifier, and the parent's list still holds just the first code.
    NotifyParentW(control, other, 5, &block, 78);
    CHECK(other.notifications == std::vector<Notification>{{WM_NOTIFY, 78, 5, control}});
    CHECK(parent.Notifies() == Codes{77});
}

TEST_CASE("the parent's colours count only when it answers with a brush")
{
    ParentWindow parent;
    const HWND control = parent.Add("Static");
    // The handler captures this variable by reference, so setting it to null later changes the
    // answer while the colours are still set.
    HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
    parent.onMessage = [&](UINT message, WPARAM dc, LPARAM) -> Answer {
        if (message != WM_CTLCOLORBTN)
            return std::nullopt;
        SetTextColor(As<HDC>(dc), kRed);
        SetBkColor(As<HDC>(dc), kBlue);
        return As<LRESULT>(brush);
    };

    COLORREF text, background;
    // No device context is passed, yet the colours that the parent sets on one come back. One has
    // to be obtained for the question, and the leak check makes sure that it is released.
    CheckNoGdiLeak([&] { GetParentCtlColours(control, nullptr, WM_CTLCOLORBTN, &text, &background); });
    CHECK((text == kRed && background == kBlue));
    brush = nullptr;
    GetParentCtlColours(control, nullptr, WM_CTLCOLORBTN, &text, &background);
    // Both outputs are overwritten with CLR_INVALID, and do not keep the red and blue of the call
    // before.
    CHECK((text == CLR_INVALID && background == CLR_INVALID));
}

TEST_CASE_TEMPLATE("menu help goes to the parent unless the control takes it", Char, char, WCHAR)
{
    using Help = ZO_AW_TYPE(Char, MenuHelpNotify);
    ParentWindow parent;
    const HWND control = parent.Add(ZO_TEXT(Char, "Static"));
    const auto select = [&](UINT item, UINT flags) {
        return QCCOnMenuSelect(GetModuleHandleA(nullptr), control, item, flags);
    };
    Strings texts;
    parent.OnNotify<Help>(ZO_AW(Char, QCCNM_MENUSELECT), [&](Help& help) {
        texts.push_back(help.text ? Ascii(help.text) : "none");
        return 0;
    });
    parent.OnNotify<Help>(QCCNM_CUSTMENUSEL, [](Help& help) { return help.item == 9 ? 5 : 0; });

    CHECK(select(kItemWithHelp, MF_STRING) == TRUE);
    CHECK(select(0, MF_SEPARATOR) == TRUE);
    // Flags of 0xFFFF with no menu are how WM_MENUSELECT reports a closed menu. No text is asked
    // for then, so the list below has two entries.
    CHECK(select(0, 0xFFFF) == FALSE);
    CHECK(texts == Strings{"Sort the items", "none"});
    // The parent's answer of 5 for item 9 comes back as plain TRUE, and its 0 for item 10 as
    // FALSE.
    CHECK(select(9, MF_STRING) == TRUE);
    CHECK(select(10, MF_STRING) == FALSE);

    parent.Clear();
    // The spy answers WM_NOTIFY at the control itself, so the parent is not asked, as its empty
    // record confirms. The answer 3 is returned unchanged for the closed menu but becomes TRUE for
    // an item.
    const MessageSpy taker{control, [](UINT message, WPARAM, LPARAM) -> Answer {
                               return message == WM_NOTIFY ? Answer{3} : std::nullopt;
                           }};
    CHECK(select(0, 0xFFFF) == 3);
    CHECK(select(10, MF_STRING) == TRUE);
    CHECK(parent.notifications.empty());
}

TEST_CASE("a menu is merged in at either end")
{
    // The first field is the position in {"x", "y"} from which items are taken, so the second row
    // merges "y" alone. A separator follows the merged items at either end, which puts it between
    // the menus in front and last of all at the end.
    const struct {
        UINT first;
        BOOL atEnd, separator;
        int count;
        Strings texts;
    } rows[] = {
        {0, FALSE, FALSE, 2, {"x", "y", "a", "b"}},
        {1, TRUE, FALSE, 2, {"a", "b", "y"}},
        {0, FALSE, TRUE, 3, {"x", "y", "-", "a", "b"}},
        {0, TRUE, TRUE, 2, {"a", "b", "x", "y", "-"}},
    };
    for (const auto& row : rows) {
        // Merging alters the target menu, so each row starts with a fresh one.
        const OwnedMenu menu = MakeMenu({"a", "b"});
        CHECK(InsertMenuIntoMenu(menu, MakeMenu({"x", "y"}), row.first, row.atEnd, row.separator) == row.count);
        CHECK(MenuContents{menu}.Texts() == row.texts);
    }

    const ExpectAssertions expected{"nItemOffset<nItems"};
    InsertMenuIntoMenu(MakeMenu({"a"}), MakeMenu({"x", "y"}), 1, TRUE, FALSE);
}

TEST_CASE("loading the library registers no class, and the reserved ordinals do nothing")
{
    CHECK(Lumret_Initialise(0) == 1);
    WNDCLASSA info;
    CHECK(!GetClassInfoA(nullptr, "ZoImageButton32", &info));
    for (const WORD ordinal : {369, 370}) {
        using Reserved = int(WINAPI*)(DWORD, DWORD);
        // The two functions are looked up by number, which GetProcAddress accepts in place of a
        // name.
        const auto reserved = As<Reserved>(GetProcAddress(GetModuleHandleA("Lumret"), MAKEINTRESOURCEA(ordinal)));
        REQUIRE(bool{reserved != nullptr});
        CHECK(reserved(0, 0) == 0);
    }
}

TEST_CASE("a row that fails refuses the load, after the rows before it are undone")
{
    char library[MAX_PATH];
    REQUIRE(GetModuleFileNameA(GetModuleHandleA("Lumret.dll"), library, MAX_PATH));
    const TempDirectory directory;
    // Under another name the copy counts as a module of its own, so its start-up code runs
    // although the library is already loaded in this process.
    const std::string copy = directory / "LumretCopy.dll";
    REQUIRE(CopyFileA(library, copy.c_str(), FALSE));

    // OLE cannot be had on a thread of the multithreaded apartment, so the list box's row fails.
    const DebugOutput output;
    // Starts as true, so that a thread that did not get as far as the load would fail the check.
    bool loaded = true;
    {
        // Surrounds the whole thread, so whatever the start-up acquired before the failing row
        // must have been given back by the end of the scope.
        const LeakCheck leaks;
        // COM ties the choice of apartment to the thread, so a separate one takes the
        // multithreaded setting and the test's own thread is left as it was.
        const Thread loader{[&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            const LoadedModule module{LoadLibraryA(copy.c_str())};
            loaded = module != nullptr;
            CoUninitialize();
        }};
    }
    CHECK(!loaded);
    CHECK(output.Contains("\nCould not initialise the Torvale Software list box control!\n"));

    // The copy held assertions back while it loaded, and let them go again.
    const ExpectAssertions expected{"lpIH"};
    // The null holder sets off the expected assertion. If assertions were still held back after
    // the failed load, none would be reported and the expectation would fail.
    ImageHolder_Destroy(nullptr);
}
