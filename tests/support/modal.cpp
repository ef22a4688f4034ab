/*
 * Operates dialogs, message boxes and menus while their own modal loops keep the test from running
 * on. Dialogs are caught by a window hook on this thread, and menus by a timer that their loop
 * dispatches. Both callbacks get no context and find their user through a global, so at most one
 * of each kind may live at a time. Answers are posted, so the modal loop handles them after the
 * callback has returned.
 */
#include "modal.h"

#include <algorithm>

namespace {

constexpr char kMenuClass[] = "#32768";
constexpr char kSeparator[] = "-";

DialogUser* dialogUser;
MenuUser* menuUser;

std::string MessageText(HWND box)
{
    HWND label = FindWindowExA(box, nullptr, "Static", nullptr);
    // A box with an icon shows it in a static control too, so icons are passed over to reach the
    // text.
    while (label && (GetStyle(label) & SS_TYPEMASK) == SS_ICON)
        label = FindWindowExA(box, label, "Static", nullptr);
    return TextOf(label);
}

HWND FindOpenMenu()
{
    HWND menu = nullptr;
    while ((menu = FindWindowExA(nullptr, menu, kMenuClass, nullptr))) {
        // Menus of other threads and programs have the same window class, and must not be touched.
        if (IsWindowVisible(menu) && GetWindowThreadProcessId(menu, nullptr) == GetCurrentThreadId())
            break;
    }
    return menu;
}

const MenuEntry* FindCommand(const std::vector<MenuEntry>& entries, UINT id)
{
    for (const MenuEntry& entry : entries) {
        // An entry that opens a submenu is no command, so its own id does not count; only its
        // contents are searched.
        if (entry.submenu.empty() && entry.id == id)
            return &entry;
        if (const MenuEntry* found = FindCommand(entry.submenu, id))
            return found;
    }
    return nullptr;
}

// Walks to the command as a user would, from the first entry. For the third entry after "Open" and
// a separator, the keys are Home, Down, Return: Down skips separators by itself, so they get no
// key.
void PostKeysToChoose(HWND window, const std::vector<MenuEntry>& entries, UINT id)
{
    PostMessageA(window, WM_KEYDOWN, VK_HOME, 0);
    for (const MenuEntry& entry : entries) {
        // The entry is copied into a temporary list so that its submenus are searched too. The
        // pointer found dies with that list, so it serves only as a yes or no.
        if (FindCommand({entry}, id)) {
            PostMessageA(window, WM_KEYDOWN, entry.submenu.empty() ? VK_RETURN : VK_RIGHT, 0);
            if (!entry.submenu.empty())
                PostKeysToChoose(window, entry.submenu, id);
            return;
        }
        if (entry.text != kSeparator)
            PostMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
    }
}

} // namespace

DialogUser::DialogUser(std::function<int(HWND)> use)
    : use{std::move(use)}, hook{SetWindowsHookExA(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId())}
{
    REQUIRE(!dialogUser);
    dialogUser = this;
}

DialogUser::~DialogUser() { dialogUser = nullptr; }

LRESULT CALLBACK DialogUser::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto& handled = *As<CWPRETSTRUCT*>(lParam);
    // This hook runs after the dialog has handled WM_INITDIALOG, so its controls are ready for
    // use. The result goes back as the id of a pressed button.
    if (code == HC_ACTION && handled.message == WM_INITDIALOG)
        PostMessageA(handled.hwnd, WM_COMMAND, dialogUser->use(handled.hwnd), 0);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

MessageBoxUser::MessageBoxUser(int button)
    : user{[this, button](HWND box) {
          shown.push_back({MessageText(box), TextOf(box), GetWindow(box, GW_OWNER)});
          return button;
      }}
{}

MenuContents::MenuContents(HMENU menu)
{
    // For a null menu the count is -1 and the loop does not run. This ends the recursion at
    // entries without a submenu.
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char text[256] = {};
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
        item.dwTypeData = text;
        // Set afresh for each entry, because the call overwrites it with the length of the text.
        item.cch = std::size(text);
        GetMenuItemInfoA(menu, position, TRUE, &item);
        push_back({item.fType & MFT_SEPARATOR ? kSeparator : text, item.wID, !(item.fState & MFS_DISABLED),
                   (item.fState & MFS_CHECKED) != 0, MenuContents{item.hSubMenu}});
    }
}

Strings MenuContents::Texts() const
{
    Strings texts;
    for (const MenuEntry& entry : *this)
        texts.push_back(entry.text);
    return texts;
}

const MenuEntry* MenuContents::Find(UINT id) const { return FindCommand(*this, id); }

// A menu need not notify anybody, but its loop does dispatch timers.
MenuUser::MenuUser(UINT command) : command{command}, timer{SetTimer(nullptr, 0, USER_TIMER_MINIMUM, LookForMenu)}
{
    REQUIRE(!menuUser);
    menuUser = this;
}

MenuUser::~MenuUser()
{
    KillTimer(nullptr, timer);
    menuUser = nullptr;
}

void CALLBACK MenuUser::LookForMenu(HWND, UINT, UINT_PTR, DWORD)
{
    const HWND window = FindOpenMenu();
    // The timer also fires before a menu is open, and a tick already queued can still arrive after
    // the user has ended.
    if (!window || !menuUser)
        return;

    const MenuContents& contents = menuUser->shown.emplace_back(As<HMENU>(Send(window, MN_GETHMENU)));
    const UINT command = menuUser->command;
    const MenuEntry* entry = command ? contents.Find(command) : nullptr;
    if (entry && entry->enabled)
        return PostKeysToChoose(window, contents, command);
    // Command 0 only records the menu and closes it. A missing or disabled command fails the
    // check, and the menu is closed all the same so that its loop ends and the test goes on.
    CHECK_MESSAGE(command == 0, "the menu does not offer the command");
    EndMenu();
}
