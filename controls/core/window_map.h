// Records for windows whose extra bytes are not ours: superclasses' windows and subclassed ones.
//
// The map's entry only points to the record. Nested messages therefore share one record, nothing is copied out or
// written back, and a record that is removed stays allocated while it is pinned. Any handle may be looked up.
#pragma once

#include "window_record.h"

#include <hoskel/window_map.h>

class WindowMapBase {
public:
    // FALSE when memory is short. A map that exists is kept.
    bool Create();
    void Destroy();

    explicit operator bool() const { return map; }

    // Ends the record's life, at WM_NCDESTROY or when a subclass is taken off. Doing so twice is harmless.
    void Remove(WindowRecord& record);

protected:
    WindowRecord* Lookup(HWND window) const;

    // Takes the record over, and frees it when it cannot be added. NULL is passed through.
    WindowRecord* Insert(WindowRecord* record);

private:
    WndMap* map = nullptr;
};

template <class Record>
class WindowMap : public WindowMapBase {
public:
    Pinned<Record> Find(HWND window) const { return Pinned<Record>{Lookup(window)}; }

    // Makes a Record{window, arguments...}. Empty when memory is short.
    template <class... Arguments>
    Pinned<Record> Add(Origin origin, HWND window, Arguments... arguments)
    {
        return Pinned<Record>{Insert(new (origin) Record{window, arguments...})};
    }

    // For a superclass, whose record is made by the first message.
    template <class... Arguments>
    Pinned<Record> FindOrAdd(Origin origin, HWND window, Arguments... arguments)
    {
        auto found = Find(window);
        return found ? std::move(found) : Add(origin, window, arguments...);
    }

    // Hands a message to Record::OnMessage, and removes the record after WM_NCDESTROY.
    LRESULT Dispatch(const Pinned<Record>& record, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const LRESULT result = record->OnMessage(message, wParam, lParam);
        if (message == WM_NCDESTROY)
            Remove(*record);
        return result;
    }
};
