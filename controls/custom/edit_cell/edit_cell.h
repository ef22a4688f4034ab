// The edit cell is a superclass of the system's edit control, which does all the editing. We stand in front of it to
// check characters, take the navigation keys and show our own context menu. An edit control's colours are its parent's
// to choose, so the error highlight needs a subclass of the parent as well.
#pragma once

#include "subclass.h"

#include <controls/core/context_menu.h>
#include <incpriv/gdi.h>
#include <incpriv/qstring.h>

#include <optional>

// The parent subclass asks an edit control for its highlight brush with this. lParam is the address of the colour.
inline constexpr UINT kEditCellGetHighlight = QCCM_P_CONTROL_01;
inline constexpr int kHighlightColour = COLOR_INFOBK;

class EditCell : public DerivedRecord {
public:
    using DerivedRecord::DerivedRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    enum class Stage { Living, Destroying, Destroyed };

    // A copy of the text with room to insert into it.
    struct Text {
        DebugBlock<char> characters; // NULL, after a trace, when memory is short
        int length;
    };

    // procedure.cpp
    LRESULT ToEdit(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT Command(UINT code) const;
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSubclassParent();
    LRESULT OnDestroy();
    LRESULT OnNcDestroy();
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnWindowPosChanging(WPARAM wParam, LPARAM lParam) const;
    LRESULT OnStyleChanging(int index, STYLESTRUCT& styles) const;
    LRESULT OnStyleChanged(int index, const STYLESTRUCT& styles) const;
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);

    // focus.cpp
    LRESULT OnSetFocus(WPARAM wParam);
    LRESULT OnKillFocus(WPARAM wParam);
    LRESULT OnErrorFocus();
    HBRUSH HighlightBrush() const;

    // keys.cpp
    LRESULT OnKeyDown(WPARAM key, LPARAM lParam) const;
    LRESULT OnSysKeyDown(WPARAM key, LPARAM lParam) const;
    LRESULT OnKeyUp(WPARAM key, LPARAM lParam) const;
    LRESULT TakeKey(WPARAM key, LPARAM lParam) const;
    bool Move(UINT code) const;
    bool Page(UINT code, WPARAM key, LPARAM lParam) const;
    bool ReturnMakesLine() const;
    UINT SetDialogCode(WPARAM code);

    // characters.cpp
    LRESULT OnChar(WPARAM character, LPARAM lParam) const;
    bool Accept(WPARAM& character) const;
    bool AcceptPrintable(WPARAM& character) const;
    bool AskParent(char typed, int caret, WPARAM& character) const;

    // mode.cpp
    int Type() const;
    bool HoldsFileTime() const { return Type() & _ECM_FILETIME; }
    DWORD SetMode(DWORD mode);
    DWORD SetModeBits(DWORD mask, DWORD bits);
    LRESULT SetFormatMask(LPCSTR mask);

    // values.cpp
    Text CopyText() const;
    bool SetLong(LONG value) const;
    bool GetLong(LONG* value) const;
    bool SetDouble(const double* value) const;
    bool GetDouble(double* value) const;
    bool SetFileTime(const FILETIME* value) const;
    bool GetFileTime(FILETIME* value) const;
    std::optional<int> FindFault(LPCSTR text) const;
    bool Validate(int* position) const;
    bool ValidateAndNotify() const;

    // menu.cpp
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    bool ShowMenu(POINT screenPoint);
    void AdaptMenu(const ContextMenu& menu) const;
    LRESULT OnRelayed(const MSG* message);
    LRESULT OnRelayedCommand(WPARAM wParam, LPARAM lParam);
    void RunMenuCommand(UINT id);
    void SetCurrentTime() const;
    LRESULT OnMenuSelect(WPARAM wParam) const;
    LRESULT ForgetContextHandler();

    const bool unicode = IsWindowUnicode(hwnd);
    bool ownCursor = false;
    Stage stage = Stage::Living;
    DWORD nMode = QCCIT_STRING | ECM_NOVALIDATE;
    DWORD dwData = 0;
    HWND hwndContext = nullptr;
    QString<char> hmstrFormat;
    HCURSOR hcursor = nullptr;
    MenuIdRange menuRange;
    UINT uDlgCode = DLGC_WANTARROWS;
    int nFocusStyle = QCCFS_ERROR;
    bool bFocused = false; // the highlight is on
    GdiObject<HBRUSH> hbrFocus;
    bool holdsParent = false; // whether the parent's subclass counts this cell
};
