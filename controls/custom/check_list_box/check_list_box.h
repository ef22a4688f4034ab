// The check list box: a superclass of the list box that keeps each item's check in two bits of its state.
//
// The record lives in the list box's internal slot 0, so every message begins by asking for it, and keeps it pinned
// until the message returns: a parent may destroy the window from inside any notification, and a handler asks Alive()
// after each. The check is drawn as
// the item's image: items get the callback image, and the list box asks this class which one to draw. All changes of a
// check go through one function, which asks the parent first.
#pragma once

#include <controls/core/window_record.h>
#include <incpriv/cast.h>
#include <lumret/check_list_box.h>

#include <commctrl.h>
#include <optional>
#include <span>

struct CheckListBoxCtrl : WindowRecord {
    using WindowRecord::WindowRecord;

    DWORD checkStyle = QCLBS_CHECKBOX;
    DWORD reserved = 0;
    DWORD flags = kChecksEnabled;
    UINT menuMin = 0;
    UINT menuMax = 0;

    static constexpr DWORD kChecksEnabled = 0x1;
};

// The handlers of one message, for a window whose record exists.
class CheckListBox {
public:
    CheckListBox(HWND hwnd, CheckListBoxCtrl& ctrl) : hwnd{hwnd}, ctrl{ctrl} {}

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // checks.cpp
    LRESULT SetCheck(int item, UINT value) const;
    LRESULT GetCheck(int item) const;
    LRESULT Toggle(int item) const;
    LRESULT SetAll(std::optional<UINT> value) const;
    LRESULT SetSelected(std::optional<UINT> value) const;
    LRESULT CountChecked(DWORD* indexes) const;
    LRESULT SetCheckStyle(UINT style) const;
    LRESULT EnableChecks(bool enable) const;
    bool ChecksWork() const { return ctrl.flags & CheckListBoxCtrl::kChecksEnabled; }

private:
    // checks.cpp
    LRESULT Change(int item, std::optional<UINT> bits) const;
    bool Notify(UINT code, int item, UINT bits) const;
    // False, with nothing changed, when memory is short.
    bool ChangeEach(std::span<const int> items, std::optional<UINT> value) const;
    // A row's serial in the list box, by which it is found again; 0 when the list box gives none.
    WPARAM SerialOf(int item) const;
    // Where the row is now, or -1 when it has gone.
    int FindRow(WPARAM serial, int item) const;

    // input.cpp
    LRESULT OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnChar(WPARAM wParam, LPARAM lParam) const;

    // menu.cpp
    LRESULT OnModifyMenu(UINT id, QCNotify* block) const;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnNotify(WPARAM wParam, NMHDR& header) const;

    // procedure.cpp
    LRESULT SetImageList(WPARAM wParam, HIMAGELIST list) const;
    LRESULT ForwardItem(UINT message, WPARAM wParam, const void* cell) const;
    LRESULT GetItem(WPARAM wParam, LPARAM lParam) const;

    const HWND hwnd;
    CheckListBoxCtrl& ctrl;
};

// The list box's own procedure, for what this class does not handle.
LRESULT CallListBox(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The stock lists, from their pseudo handles, and back; NULL and the list itself for anything else.
HIMAGELIST StockChecks(HIMAGELIST pseudo);
HIMAGELIST PseudoOfChecks(HIMAGELIST list);

// Start-up, which nothing in the library calls. With a module the list-box module and the stock images are loaded, and
// with NULL they are released. FALSE when the module or one of its initialisers is missing.
BOOL CheckListBox_LoadModule(HINSTANCE module);

// Registers the class over the list-box module's ZoListBox32. 1 on success, else 0.
int InitialiseZoCheckListBoxA(HINSTANCE module);
int InitialiseZoCheckListBoxW(HINSTANCE module);
