// The state that a control keeps for one window, and how long it lives.
//
// A parent may destroy a control from inside any notification. So a record is retired with its window but freed only
// when the last Pinned reference to it goes, which is when the outermost message returns. A handler may always touch
// its members; after anything that can re-enter, it asks Alive() before it does more with the window.
#pragma once

#include <incpriv/allocation.h>
#include <incpriv/window.h>
#include <lumret/controls.h>

// Where a record is said to come from, in assertion and leak reports.
struct Origin {
    LPCSTR file;
    UINT line;
};

#define ZO_HERE (Origin{ZO_SOURCE_FILE, __LINE__})

struct Message {
    HWND window;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;
};

class WindowRecord {
public:
    explicit WindowRecord(HWND hwnd) : hwnd{hwnd} {}
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    // The window is gone by now: release what needs it in WM_DESTROY or WM_NCDESTROY.
    virtual ~WindowRecord() = default;

    static void* operator new(size_t size, Origin origin) noexcept
    {
        return Mem_AllocDbg(origin.file, origin.line, size);
    }
    static void operator delete(void* block) { ZO_FREE(block); }

    bool Alive() const { return !retired; }
    bool Intact() const { return hmThis == this; }

    UINT Id() const { return GetDlgCtrlID(hwnd); }
    HWND Parent() const { return GetParent(hwnd); }
    HINSTANCE Module() const { return GetWindowModule(hwnd); }

    // The window's handle with its halves swapped.
    UINT_PTR TimerId() const { return MAKELONG(HIWORD(hwnd), LOWORD(hwnd)); }

    NMHDR Header(UINT code) const { return {hwnd, Id(), code}; }

    // A zeroed block that names this control.
    QCNotify NotifyBlock(UINT code, DWORD flags = QCNF_ID | QCNF_HWND | QCNF_DATA) const
    {
        return {Header(code), flags, Id(), hwnd};
    }

    // Once the window is gone these do nothing, and answer 0.
    LRESULT SendToSelf(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT Notify(NMHDR& header) const;
    void Repaint(const RECT* area = nullptr) const;

    // For WM_STYLECHANGED: has the frame calculated anew when the border or an edge has come or gone.
    void RefreshFrame(int index, const STYLESTRUCT& change) const;

    // Sends the parent WM_COMMAND with the code, and returns whether the window survived it.
    bool NotifyCommand(UINT code) const;

    const HWND hwnd;

private:
    template <class>
    friend class Pinned;
    friend class ControlSlot;
    friend class WindowMapBase;
    friend class LooseRecord;

    // Drops the window's own reference.
    void Retire();
    void Release();

    const WindowRecord* const hmThis = this;
    UINT references = 1;
    bool retired = false;
};

// A record kept somewhere other than its window's extra bytes, such as a slot of the record of the class that its
// class is derived from. Its holder makes it, pins it for each message, and ends its life here when the window goes.
class LooseRecord {
public:
    static void Retire(WindowRecord& record) { record.Retire(); }
};

// Keeps a record allocated, whatever becomes of its window. It may be empty.
template <class Record>
class Pinned {
public:
    explicit Pinned(WindowRecord* record = nullptr) : record{record}
    {
        if (record)
            ++record->references;
    }
    Pinned(Pinned&& other) noexcept : record{std::exchange(other.record, nullptr)} {}
    Pinned& operator=(Pinned&& other) noexcept
    {
        std::swap(record, other.record);
        return *this;
    }
    ~Pinned()
    {
        if (record)
            record->Release();
    }

    explicit operator bool() const { return record; }
    Record* operator->() const { return static_cast<Record*>(record); }
    Record& operator*() const { return *operator->(); }

private:
    WindowRecord* record;
};

// The record of a window that has another procedure behind ours: a superclass's window, or a subclassed one.
class DerivedRecord : public WindowRecord {
public:
    DerivedRecord(HWND hwnd, WNDPROC pfnSuper) : WindowRecord{hwnd}, pfnSuper{pfnSuper} {}

    LRESULT CallBase(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return CallWindowProcA(pfnSuper, hwnd, message, wParam, lParam);
    }

    const WNDPROC pfnSuper;
};
