// Stands in for the user when the code under test opens a dialog, a message box or a pop-up menu on this thread.
#pragma once

#include "window.h"

// Hands each dialog to a function once it has been initialised, and then presses the button that the function returns.
class DialogUser {
public:
    explicit DialogUser(std::function<int(HWND dialog)> use);
    DialogUser(const DialogUser&) = delete;
    ~DialogUser();

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    std::function<int(HWND)> use;
    Owner<HHOOK, UnhookWindowsHookEx> hook;
};

struct ShownBox {
    std::string text;
    std::string caption;
    HWND owner;
};

// Reads each message box, and answers it with a button.
class MessageBoxUser {
public:
    explicit MessageBoxUser(int button = IDOK);

    std::vector<ShownBox> shown;

private:
    DialogUser user;
};

struct MenuEntry {
    std::string text; // "-" for a separator
    UINT id;
    bool enabled;
    bool checked;
    std::vector<MenuEntry> submenu;
};

struct MenuContents : std::vector<MenuEntry> {
    explicit MenuContents(HMENU menu);

    Strings Texts() const;

    // The command, at any depth, or NULL.
    const MenuEntry* Find(UINT id) const;
};

// Reads each pop-up menu, and chooses a command from it by the keyboard; 0 cancels the menu. A command that is missing
// or disabled fails the test.
class MenuUser {
public:
    explicit MenuUser(UINT command = 0);
    MenuUser(const MenuUser&) = delete;
    ~MenuUser();

    UINT command;
    std::vector<MenuContents> shown;

private:
    static void CALLBACK LookForMenu(HWND, UINT, UINT_PTR, DWORD);

    UINT_PTR timer;
};
