#pragma once

#include <incpriv/allocation.h>
#include <incpriv/chars.h>

// A menu item, read by position, with the whole of its text when the mask asks for it.
template <class Char>
class MenuItem {
public:
    MenuItem(HMENU menu, UINT position, UINT mask) : menu{menu}, position{position}
    {
        info.cbSize = sizeof info;
        info.fMask = mask;
        const auto read = ZO_AW(Char, GetMenuItemInfo);
        if (!(mask & (MIIM_STRING | MIIM_TYPE))) {
            exists = read(menu, position, TRUE, &info);
            return;
        }
        // Without a buffer the length of the text comes back, and nothing else is written.
        if (!read(menu, position, TRUE, &info))
            return;
        const UINT room = info.cch + 1;
        text.Reset(ZO_ALLOC_ARRAY(Char, room));
        lacksMemory = !text;
        if (!text)
            return;
        text.Get()[0] = 0;
        info.dwTypeData = text.Get();
        info.cch = room;
        exists = read(menu, position, TRUE, &info);
    }
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    explicit operator bool() const { return exists; }

    // The item's text; empty for an item that has none.
    const Char* Text() const { return text ? text.Get() : kEmpty; }

    const HMENU menu;
    const UINT position;
    bool lacksMemory = false; // there was no room for the text
    ZO_AW_TYPE(Char, MENUITEMINFO) info{};

private:
    static constexpr Char kEmpty[1] = {};

    DebugBlock<Char> text;
    bool exists = false;
};
