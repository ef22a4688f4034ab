#pragma once

#include <incpriv/allocation.h>
#include <incpriv/chars.h>

#include <cstddef>

// A menu item, read by position, with the whole of its text when the mask asks for it. Systems that refuse the whole
// record are given the record without its bitmap, in which the type and the text are one member.
template <class Char>
class MenuItem {
public:
    using Record = ZO_AW_TYPE(Char, MENUITEMINFO);

    MenuItem(HMENU menu, UINT position, UINT mask) : menu{menu}, position{position}
    {
        exists = Read(sizeof info, mask) || (!lacksMemory && Read(kShortRecord, ShortMask(mask)));
    }
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    explicit operator bool() const { return exists; }

    // The item's text; empty for an item that has none.
    const Char* Text() const { return text ? text.Get() : kEmpty; }

    const HMENU menu;
    const UINT position;
    bool lacksMemory = false; // there was no room for the text
    Record info{};

private:
    static constexpr Char kEmpty[1] = {};
    static constexpr UINT kShortRecord = offsetof(Record, hbmpItem);
    static constexpr UINT kWholeRecordMembers = MIIM_STRING | MIIM_FTYPE | MIIM_BITMAP;

    static UINT ShortMask(UINT mask)
    {
        return (mask & ~kWholeRecordMembers) | (mask & (MIIM_STRING | MIIM_FTYPE) ? MIIM_TYPE : 0);
    }

    bool Read(UINT size, UINT mask)
    {
        info = {};
        info.cbSize = size;
        info.fMask = mask;
        text.Reset();
        const auto read = ZO_AW(Char, GetMenuItemInfo);
        if (!(mask & (MIIM_STRING | MIIM_TYPE)))
            return read(menu, position, TRUE, &info);
        // Without a buffer the length of the text comes back, and nothing else is written.
        if (!read(menu, position, TRUE, &info))
            return false;
        const UINT room = info.cch + 1;
        text.Reset(ZO_ALLOC_ARRAY(Char, room));
        lacksMemory = !text;
        if (!text)
            return false;
        text.Get()[0] = 0;
        info.dwTypeData = text.Get();
        info.cch = room;
        return read(menu, position, TRUE, &info);
    }

    DebugBlock<Char> text;
    bool exists = false;
};
