#pragma once

#include <incpriv/chars.h>

#include <cstddef>

// A menu item, read by position, together with the buffer for its text.
template <class Char>
class MenuItem {
public:
    MenuItem(HMENU menu, UINT position, UINT mask)
    {
        // The record without its last member, which Windows 95 and NT 4 would refuse.
        info.cbSize = offsetof(MENUITEMINFOA, hbmpItem);
        info.fMask = mask;
        info.dwTypeData = text;
        info.cch = MAX_PATH;
        exists = ZO_AW(Char, GetMenuItemInfo)(menu, position, TRUE, &info);
    }
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    explicit operator bool() const { return exists; }

    ZO_AW_TYPE(Char, MENUITEMINFO) info{};
    Char text[MAX_PATH] = {};

private:
    bool exists;
};
