#include "common.h"

#include <galdry/persistence.h>
#include <lumret/controls.h>
#include <lumret/list_view.h>
#include <tests/support/char_sets.h>
#include <tests/support/mutations.h>
#include <tests/support/temp_key.h>

namespace {

constexpr DWORD kSave = ZOSERF_NOSUBKEY;
constexpr DWORD kRestore = ZOSERF_NOSUBKEY | ZOSERF_RESTORE;
constexpr SYSTEMTIME kDate{2001, 2, 6, 3, 4, 5, 6, 0};

using Numbers = std::vector<LONG>;

Bytes BytesOf(const Numbers& numbers)
{
    return {As<BYTE*>(numbers.data()), As<BYTE*>(numbers.data() + numbers.size())};
}

void Store(HKEY key, LPCSTR name, const Bytes& bytes, DWORD type = REG_BINARY)
{
    REQUIRE(RegSetValueExA(key, name, 0, type, bytes.data(), bytes.size()) == ERROR_SUCCESS);
}

Bytes Stored(HKEY key, LPCSTR name, LPCSTR subKey = nullptr)
{
    Bytes bytes(4096);
    DWORD size = bytes.size();
    bytes.resize(RegGetValueA(key, subKey, name, RRF_RT_ANY, nullptr, bytes.data(), &size) ? 0 : size);
    return bytes;
}

// A key that can be read but not written.
RegKey ReadOnly(HKEY key)
{
    RegKey copy;
    RegOpenKeyExA(key, "", 0, KEY_READ, copy.Put());
    return copy;
}

std::vector<int> Widths(HWND list)
{
    std::vector<int> widths;
    for (int column = 0; column < Header_GetItemCount(ListView_GetHeader(list)); ++column)
        widths.push_back(ListView_GetColumnWidth(list, column));
    return widths;
}

HWND AddCombo(const ParentWindow& parent, DWORD style, const Strings& items)
{
    const HWND combo = parent.Add("ComboBox", style | CBS_AUTOHSCROLL);
    for (const std::string& item : items)
        Send(combo, CB_ADDSTRING, 0, item.c_str());
    return combo;
}

void AddRadios(const ParentWindow& parent)
{
    for (int id = 10; id <= 12; ++id)
        parent.Add("Button", BS_RADIOBUTTON, "", {}, id);
}

int YearOf(HWND picker)
{
    SYSTEMTIME time{};
    Send(picker, DTM_GETSYSTEMTIME, 0, &time);
    return time.wYear;
}

} // namespace

TEST_CASE_TEMPLATE("the flags decide which key holds a window's position", Char, char, WCHAR)
{
    const ParentWindow window{{.style = WS_OVERLAPPEDWINDOW, .rect = {100, 50, 500, 450}}};
    const Bytes position = BytesOf({100, 50, 500, 450});
    const TempKey key;
    const auto save = [&](HKEY root, TextIn<Char> path, int id, DWORD flags, void* reserved = nullptr) {
        return ZO_AW(Char, SerialiseWindowPos)(window, root, path, As<Char*>(id), flags, reserved);
    };

    CHECK(save(nullptr, key.Path(), 42, 0));
    CHECK(save(HKEY_USERS, key.Name(), 1, ZOSERF_SOFTWARE));
    CHECK(save(key, nullptr, 2, 0));
    CHECK(save(nullptr, key.Path() + "\\", 0, 0));
    for (const LPCSTR name : {"42", "1", "2", "0"})
        CHECK(Stored(key, name, "WindowPositions") == position);
    CHECK(save(key, "Own", 3, ZOSERF_NOSUBKEY));
    CHECK(Stored(key, "3", "Own") == position);

    const DebugOutput output;
    const std::string deep = std::string(200, 'k') + "\\" + std::string(50, 'k');
    CHECK(!save(key, "", 1, 0, As<void*>(1)));
    CHECK(!save(nullptr, "", 1, 0));
    CHECK(!save(key, deep, 1, 0));
    CHECK(output.Lines() == Strings{"SerialiseWindowPos: pvReserved must be null!\n",
                                    "SerialiseWindowPos: cannot pass null hkey and null lpszKey!\n",
                                    "SerialiseWindowPos: cannot create registry key \"" + deep + "\\WindowP\"!\n"});
}

TEST_CASE("each kind of window comes back where it was, and a sizable one at its size")
{
    const TempKey key;
    const ParentWindow frame{{.style = WS_OVERLAPPEDWINDOW}};
    const ParentWindow dialog{{.style = WS_POPUP | WS_CAPTION, .rect = {200, 210, 400, 410}, .owner = frame}};
    const ParentWindow popup{{.style = WS_POPUP, .rect = {300, 310, 500, 510}, .owner = frame}};
    const HWND windows[] = {frame, dialog, popup, frame.Add("Static", WS_THICKFRAME), frame.Add("Static", WS_CAPTION)};
    for (const HWND window : windows) {
        RECT expected = WindowRect(window);
        CHECK(SerialiseWindowPosA(window, key, nullptr, "at", kSave, nullptr));
        MoveWindow(window, 1, 1, 150, 160, FALSE);
        CHECK(SerialiseWindowPosW(window, key, nullptr, L"at", kRestore, nullptr));
        if (window != frame)
            expected = {expected.left, expected.top, expected.left + 150, expected.top + 160};
        CHECK(WindowRect(window) == expected);
    }
}

TEST_CASE("a restored position is cut to the work area, and a value of another size is not found")
{
    const auto [left, top, right, bottom] = DesktopWorkArea();
    const RECT start{5, 5, 205, 105};
    const struct {
        Numbers stored;
        DWORD flags;
        RECT expected;
    } rows[] = {{{-50, -50, 300, 300}, 0, {left, top, 300, 300}},
                {{100, 100, 9000, 9000}, 0, {100, 100, right, bottom}},
                {{9000, 9000, 9300, 9300}, ZOSERF_FIXEDSIZE, {right - 10, bottom - 10, right + 190, bottom + 90}},
                {{-32000, -32000, -31840, -31970}, 0, {left, top, left + 200, top + 100}},
                {{50, 50, 300}, 0, start},
                {{50, 50, 300, 300, 0}, 0, start}};
    const TempKey key;
    for (const auto& [stored, flags, expected] : rows) {
        const ParentWindow window{{.style = WS_OVERLAPPEDWINDOW, .rect = start}};
        Store(key, "at", BytesOf(stored));
        CHECK(SerialiseWindowPosA(window, key, nullptr, "at", kRestore | flags, nullptr) == (stored.size() == 4));
        CHECK(WindowRect(window) == expected);
    }
}

TEST_CASE("a window comes back where it was in a mirrored or mapped parent, and a fixed-size one with its owner")
{
    const TempKey key;
    const auto saveAndRestore = [&](HWND window, DWORD flags) {
        CHECK(SerialiseWindowPosA(window, key, nullptr, "at", kSave | flags, nullptr));
        CHECK(SerialiseWindowPosA(window, key, nullptr, "at", kRestore | flags, nullptr));
    };
    for (const auto kind : {OddParent::kMirrored, OddParent::kLoMetric}) {
        CAPTURE(kind);
        const OddParent parent{kind};
        const HWND child = parent.Add();
        const OddParent owned{kind, parent};
        const RECT place = WindowRect(child);
        const RECT popup = WindowRect(owned);
        for (int round = 0; round < 3; ++round) {
            saveAndRestore(child, 0);
            saveAndRestore(owned, 0);
            saveAndRestore(owned, ZOSERF_FIXEDSIZE);
        }
        CHECK(WindowRect(child) == place);
        CHECK(WindowRect(owned) == popup);

        CHECK(SerialiseWindowPosA(child, key, nullptr, "at", kSave, nullptr));
        CHECK(Stored(key, "at") == BytesOf({30, 40, 130, 90}));
    }

    const ParentWindow owner{{.rect = {37, 41, 337, 341}}};
    const ParentWindow sizable{
        {.style = WS_POPUP | WS_BORDER | WS_THICKFRAME | WS_VISIBLE, .rect = {100, 120, 300, 320}, .owner = owner}};
    saveAndRestore(sizable, ZOSERF_FIXEDSIZE);
    CHECK(WindowRect(sizable) == RECT{100, 120, 300, 320});
}

TEST_CASE("a damaged position brings a child back inside its parent's client area")
{
    const TempKey key;
    const ParentWindow parent{{.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, .rect = {150, 120, 750, 620}}};
    const RECT client = ClientRect(parent);
    const HWND child = parent.Add("Static", 0, "", {30, 40, 330, 240});
    const Numbers rows[] = {{100'000, 100'000, 100'300, 100'200},
                            {INT_MIN, INT_MIN, INT_MIN + 300, INT_MIN + 200},
                            {-100'000, -100'000, -99'700, -99'800},
                            {INT_MAX - 300, INT_MAX - 200, INT_MAX, INT_MAX}};
    for (const Numbers& stored : rows) {
        CAPTURE(stored[0]);
        Store(key, "at", BytesOf(stored));
        CHECK(SerialiseWindowPosA(child, key, nullptr, "at", kRestore, nullptr));
        const RECT place = PlaceOf(child);
        CHECK(PtInRect(&client, {place.left, place.top}));
        CHECK(GetRectWidth(place) == 300);
    }
}

TEST_CASE("column widths come back, and a value with too few of them sets none")
{
    const TempKey key;
    const ControlParent parent{{.style = WS_POPUP}};
    const auto serialise = [&](HWND list, DWORD flags) {
        return ListView_SerialiseColumnWidthsA(list, key, nullptr, "w", flags, nullptr);
    };
    const HWND list = parent.AddReport({100, 80, 60});
    CHECK(!serialise(list, kRestore));
    CHECK(serialise(list, kSave));
    CHECK(Stored(key, "w") == BytesOf({3, 100, 80, 60}));

    for (const Numbers& stored : {Numbers{}, {3, 1, 2}, {0x40000000, 1}, {-1, 1}}) {
        Store(key, "w", BytesOf(stored));
        CHECK(!serialise(list, kRestore));
    }
    Store(key, "w", BytesOf({1, 0x10020, 5}));
    CHECK(serialise(list, kRestore));
    CHECK(Widths(list) == std::vector{32, 80, 60});

    const HWND wide = parent.AddReport(std::vector(130, 25));
    const HWND other = parent.AddReport(std::vector(130, 10));
    CHECK(serialise(wide, kSave));
    {
        const NoGlobalMemory shortage;
        CHECK(!serialise(other, kSave));
        CHECK(!serialise(other, kRestore));
    }
    CHECK(serialise(other, kRestore));
    CHECK(Widths(other) == Widths(wide));

    // The family's own list view is asked for its column count.
    const MessageSpy custom{list, [](UINT message, WPARAM wParam, LPARAM) -> Answer {
                                if (message == QCCM_P_GETQCLASS)
                                    return wParam == QWC_ZoListView ? wParam : 0;
                                return message == QLVM_GETCOLUMNCOUNT ? Answer{2} : std::nullopt;
                            }};
    CHECK(serialise(list, kSave));
    CHECK(Stored(key, "w") == BytesOf({2, 32, 80}));
}

TEST_CASE("a combo box comes back with its text at the top of its list")
{
    const TempKey key;
    const ParentWindow parent;
    const std::string longItem(900, 'l');
    const HWND combo = AddCombo(parent, CBS_DROPDOWN, {"abcdef", longItem, "ABC", "x"});
    const HWND loaded = AddCombo(parent, CBS_DROPDOWN, {"old"});
    CHECK(Combo_LoadRegList(loaded, key, "k", "n", "b") == -1);
    CHECK(ComboTexts(loaded) == Strings{"old"});

    SetWindowTextA(combo, "abc");
    CHECK(Combo_SaveRegList(combo, key, "k", "n", "b", 3) == 3);
    CHECK(ComboTexts(combo) == Strings{"abc", "abcdef", longItem, "x"});
    CHECK(Stored(key, "b#0", "k") == Bytes{'a', 'b', 'c', 0});
    CHECK(Stored(key, "b-tx", "k") == Bytes{'a', 'b', 'c', 0});
    CHECK(Combo_LoadRegList(loaded, key, "k", "n", "b") == 3);
    CHECK(ComboTexts(loaded) == Strings{"abc", "abcdef", longItem});
    CHECK(TextOf(loaded) == "abc");

    CHECK(Combo_SaveRegList(combo, ReadOnly(key), nullptr, "n", "b", 0) == -1);
    CHECK(Combo_SaveRegList(combo, key, "k", "n", std::string(300, 'b').c_str(), 0) == -1);
    const NoGlobalMemory shortage;
    CHECK(Combo_SaveRegList(combo, key, "k", "n", "b", 0) == -1);
}

TEST_CASE("a drop-down list comes back with its selection")
{
    const TempKey key;
    const ParentWindow parent;
    const HWND combo = AddCombo(parent, CBS_DROPDOWNLIST, {"a", "b"});
    const HWND loaded = AddCombo(parent, CBS_DROPDOWNLIST, {});
    Send(combo, CB_SETCURSEL, 1);
    CHECK(Combo_SaveRegList(combo, key, nullptr, "n", "b", 0) == 2);
    CHECK(Stored(key, "b-x") == BytesOf({0}));
    CHECK(Combo_LoadRegList(loaded, key, nullptr, "n", "b") == 2);
    CHECK(ComboTexts(loaded) == Strings{"b", "a"});
    CHECK(TextOf(loaded) == "b");

    RegDeleteValueA(key, "b#0");
    Store(key, "n", BytesOf({LONG_MAX}), REG_DWORD);
    CHECK(Combo_LoadRegList(loaded, key, nullptr, "n", "b") == LONG_MAX);
    CHECK(ComboTexts(loaded) == Strings{"a"});
}

TEST_CASE("an edit's text comes back, also when it was stored without a terminator")
{
    const TempKey key;
    const ParentWindow parent;
    const HWND edit = parent.Add("Edit", ES_AUTOHSCROLL, "kept");
    CHECK(Edit_LoadReg(edit, key, nullptr, "t") == -1);
    CHECK(Edit_SaveReg(edit, ReadOnly(key), nullptr, "t") == -1);
    CHECK(Edit_SaveReg(edit, key, nullptr, nullptr) == 4);
    SetWindowTextA(edit, "");
    CHECK(Edit_LoadReg(edit, key, nullptr, "0") == 5);
    CHECK(TextOf(edit) == "kept");

    for (const int length : {0, 3, 511, 512, 2000}) {
        Store(key, "t", Bytes(length, 'u'));
        CHECK(Edit_LoadReg(edit, key, nullptr, "t") == length + 1);
        CHECK(TextOf(edit) == std::string(length, 'u'));
    }
}

TEST_CASE("buttons come back, and take their defaults for a value that makes no sense")
{
    const TempKey key;
    const ParentWindow parent;
    const HWND box = parent.Add("Button", BS_3STATE);
    Send(box, BM_SETCHECK, BST_INDETERMINATE);
    CHECK(CheckBox_SaveReg(box, key, nullptr, "c") == 1);
    CHECK(Stored(key, "c") == BytesOf({2}));
    CHECK(CheckBox_LoadReg(box, key, nullptr, "c", FALSE) == 1);
    CHECK(Send(box, BM_GETCHECK) == BST_CHECKED);
    CHECK(CheckBox_LoadReg(box, key, nullptr, "none", 0x100) == 0);
    CHECK(CheckBox_SaveReg(box, key, nullptr, "c") == 0);
    CHECK(CheckBox_SaveReg(box, ReadOnly(key), nullptr, "c") == -1);

    AddRadios(parent);
    const auto load = [&] { return RadioBtns_LoadDlgReg(parent, 10, 12, key, nullptr, "r", 11); };
    CHECK(RadioBtns_SaveDlgReg(parent, 10, 12, key, nullptr, "r") == -1);
    CHECK(Stored(key, "r") == BytesOf({-1}));
    CHECK(load() == 1);
    CheckRadioButton(parent, 10, 12, 12);
    CHECK(RadioBtns_SaveDlgReg(parent, 10, 12, key, nullptr, "r") == 2);
    CheckRadioButton(parent, 10, 12, 10);
    CHECK(load() == 2);
    CHECK(IsDlgButtonChecked(parent, 12));

    for (const Bytes& stored : {BytesOf({3}), BytesOf({-2}), Bytes{2}, BytesOf({2, 0})}) {
        Store(key, "r", stored, REG_DWORD);
        CHECK(load() == 1);
    }
}

TEST_CASE("a date comes back, and a value of another size counts as missing")
{
    const TempKey key;
    const ControlParent parent;
    const HWND picker = parent.Add(DATETIMEPICK_CLASSA, DTS_SHOWNONE);
    CHECK(DateTimePicker_LoadReg(picker, key, nullptr, "d", &kDate) == 1);
    CHECK(DateTimePicker_SaveReg(picker, key, nullptr, "d") == 1);
    CHECK(DateTimePicker_LoadReg(picker, key, nullptr, "none", nullptr) == 1);
    CHECK(YearOf(picker) > 2001);
    CHECK(DateTimePicker_LoadReg(picker, key, nullptr, "d", nullptr) == 1);
    CHECK(YearOf(picker) == 2001);

    Bytes stored = Stored(key, "d");
    const SYSTEMTIME fallback{1999, 1, 5, 1};
    for (const int size : {15, 17}) {
        stored.resize(size);
        Store(key, "d", stored);
        CHECK(DateTimePicker_LoadReg(picker, key, nullptr, "d", &fallback) == 1);
        CHECK(YearOf(picker) == 1999);
    }
    Send(picker, DTM_SETSYSTEMTIME, GDT_NONE, &kDate);
    CHECK(DateTimePicker_SaveReg(picker, key, nullptr, "d") == -1);
}

TEST_CASE("damaged values are each read or refused")
{
    const TempKey key;
    const ControlParent parent{{.style = WS_OVERLAPPEDWINDOW}};
    const RECT area = DesktopWorkArea();
    const auto damage = [&](LPCSTR name, DWORD type, auto read) {
        ForEachMutation(Stored(key, name), [&](const Bytes& bytes) {
            Store(key, name, bytes, type);
            read(bytes);
        });
    };

    SerialiseWindowPosA(parent, key, nullptr, "at", kSave, nullptr);
    damage("at", REG_BINARY, [&](const Bytes& bytes) {
        CHECK(SerialiseWindowPosA(parent, key, nullptr, "at", kRestore, nullptr) == (bytes.size() == sizeof(RECT)));
        const RECT rect = WindowRect(parent);
        CHECK(PtInRect(&area, {rect.left, rect.top}));
    });

    const HWND list = parent.AddReport({100, 80, 60});
    ListView_SerialiseColumnWidthsA(list, key, nullptr, "w", kSave, nullptr);
    damage("w", REG_BINARY, [&](const Bytes&) {
        const std::vector before = Widths(list);
        CHECK((ListView_SerialiseColumnWidthsA(list, key, nullptr, "w", kRestore, nullptr) || Widths(list) == before));
    });

    const HWND edit = parent.Add("Edit", ES_AUTOHSCROLL, "some saved text");
    Edit_SaveReg(edit, key, nullptr, "t");
    damage("t", REG_BINARY, [&](const Bytes& bytes) {
        CHECK(Edit_LoadReg(edit, key, nullptr, "t") > 0);
        CHECK(TextOf(edit).size() == std::ranges::find(bytes, 0) - bytes.begin());
    });

    const HWND picker = parent.Add(DATETIMEPICK_CLASSA);
    Send(picker, DTM_SETSYSTEMTIME, GDT_VALID, &kDate);
    DateTimePicker_SaveReg(picker, key, nullptr, "d");
    damage("d", REG_BINARY, [&](const Bytes&) {
        const int before = YearOf(picker);
        CHECK((DateTimePicker_LoadReg(picker, key, nullptr, "d", &kDate) == 1 || YearOf(picker) == before));
    });

    AddRadios(parent);
    Store(key, "r", BytesOf({1}), REG_DWORD);
    damage("r", REG_DWORD, [&](const Bytes&) {
        CHECK(IsDlgButtonChecked(parent, 10 + RadioBtns_LoadDlgReg(parent, 10, 12, key, nullptr, "r", 10)));
    });

    const HWND combo = AddCombo(parent, CBS_DROPDOWNLIST, {"a", "b"});
    Combo_SaveRegList(combo, key, nullptr, "n", "b", 0);
    damage("n", REG_DWORD, [&](const Bytes&) {
        const int before = Send(combo, CB_GETCOUNT);
        const int count = Combo_LoadRegList(combo, key, nullptr, "n", "b");
        CHECK(Send(combo, CB_GETCOUNT) == (count < 0 ? before : std::min(count, 2)));
    });
}
