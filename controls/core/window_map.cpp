#include "window_map.h"

namespace {

struct Entry {
    HWND window;
    WindowRecord* record;
    DWORD padding; // up to the least size that a map takes
};

// The default comparison insists on live windows.
int WINAPI CompareWindows(const void* stored, const void* searched, UINT)
{
    return static_cast<const Entry*>(stored)->window != static_cast<const Entry*>(searched)->window;
}

} // namespace

bool WindowMapBase::Create()
{
    if (!map)
        map = WndMap_Create(sizeof(Entry), CompareWindows);
    return map;
}

void WindowMapBase::Destroy() { WndMap_Destroy(std::exchange(map, nullptr)); }

WindowRecord* WindowMapBase::Lookup(HWND window) const
{
    Entry entry{window};
    return map && WndMap_GetEntry(map, &entry) ? entry.record : nullptr;
}

WindowRecord* WindowMapBase::Insert(WindowRecord* record)
{
    if (!record)
        return nullptr;
    if (const Entry entry{record->hwnd, record}; map && WndMap_AddEntry(map, &entry))
        return record;
    record->Retire();
    return nullptr;
}

void WindowMapBase::Remove(WindowRecord& record)
{
    if (const Entry entry{record.hwnd}; map && record.Alive())
        WndMap_RemoveEntry(map, &entry);
    record.Retire();
}
