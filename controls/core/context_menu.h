// The way every control shows its context menu:
//
//     ContextMenu menu{id};
//     menu.Remove({...});
//     if (menu.Offer(*this, menuRange))
//         menu.Track(point, hwnd);
#pragma once

#include "window_record.h"

#include <incpriv/gdi.h>

#include <initializer_list>

// The commands that are the control's own. Those outside were added by others, and go to the parent.
struct MenuIdRange {
    UINT menuMin = 0;
    UINT menuMax = 0;

    bool Contains(UINT id) const { return id >= menuMin && id <= menuMax; }
};

class ContextMenu {
public:
    // Loads one of the library's menus. Its first submenu is what is shown.
    explicit ContextMenu(UINT resourceId);

    explicit operator bool() const { return popup; }
    HMENU Popup() const { return popup; }

    void Remove(std::initializer_list<UINT> commands) const;
    void Grey(std::initializer_list<UINT> commands) const;

    // Notes the range of the menu's commands, then lets a derived class and the parent add items. FALSE when either
    // cancels the menu or destroys the control.
    bool Offer(const WindowRecord& control, MenuIdRange& range) const;

    // Tidies the separators and shows the menu, unless it is empty. The owner is posted the chosen command.
    void Track(POINT screenPoint, HWND owner) const;

private:
    void InsertRequested(QCNotify& block) const;
    static bool DropRequested(const QCNotify& block);

    OwnedMenu menu;
    HMENU popup;
};

// Handles WM_MENUSELECT, direct or relayed, with the library's help texts.
LRESULT ShowMenuHelp(HWND control, WPARAM wParam);
