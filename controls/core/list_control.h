// What the list box and the list view do alike. Each is an outer window that holds rows of cells, over an inner window
// of a system class that shows, scrolls and selects them.
#pragma once

#include "cell.h"
#include "context_menu.h"
#include "control.h"
#include "row_identity.h"

#include <lumret/edit_bar_binding.h>
#include <lumret/list.h>

#include <array>
#include <utility>

// What both windows always have, whatever is asked for.
inline constexpr DWORD kFixedStyles = WS_CHILD | WS_CLIPSIBLINGS;

// The inner window wears the frame and the scroll bars.
inline constexpr DWORD kFrameStyles = WS_BORDER | WS_HSCROLL | WS_VSCROLL;
inline constexpr DWORD kFrameExStyles = WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;

// The window styles that a change of either window's styles may not bring. Each list adds one of its own.
inline constexpr DWORD kInvalidWindowStyles = WS_POPUP | WS_MINIMIZE | WS_MAXIMIZE | WS_CLIPCHILDREN | WS_DLGFRAME |
                                              WS_VSCROLL | WS_HSCROLL | WS_SYSMENU | WS_THICKFRAME;

// The alignment in a column's format. Its QCCCFMT_ values are the DT_ flags of the same name.
inline constexpr int kAlignmentMask = QCCCFMT_CENTER | QCCCFMT_RIGHT;
static_assert(QCCCFMT_CENTER == DT_CENTER && QCCCFMT_RIGHT == DT_RIGHT);

// Lists with more rows than this show the wait cursor while they sort.
inline constexpr int kQuickSortRows = 50;

// Sent to the outer window as WM_COMMAND, when the inner one wants the edit cell opened.
inline constexpr UINT kBeginEditCommand = 0x20;

// Input goes from the inner window to the outer, which hands it back as QCCM_P_SENDMESSAGE. The wheel does not.
constexpr bool IsRelayedInput(UINT message)
{
    constexpr UINT kLastKeyMessage = 0x108;
    return (message >= WM_KEYDOWN && message <= kLastKeyMessage) ||
           (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Whether a message asks for the colours of an edit control, which uses WM_CTLCOLORSTATIC when it is read-only.
bool IsEditColourRequest(UINT message, LPARAM sender);

// For an inner window: sends the outer one its input and what the edit cell says, and gives the answer. Nothing for any
// other message.
std::optional<LRESULT> PassToOuterWindow(const Message& message);

inline CellItemA& CellOf(QCNotify& block) { return *QCNotify_Cell(&block); }

// A solid brush that is made again when its colour changes.
class ColourBrush {
public:
    HBRUSH For(COLORREF wanted);

private:
    GdiObject<HBRUSH> brush;
    COLORREF colour = CLR_INVALID;
};

// Shows the wait cursor while it lives, when asked to.
class [[nodiscard]] WaitCursor {
public:
    explicit WaitCursor(bool wanted = true) : shown{wanted}, previous{wanted ? Show() : nullptr} {}
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor()
    {
        if (shown)
            SetCursor(previous);
    }

    static HCURSOR Show() { return SetCursor(LoadCursorA(nullptr, IDC_WAIT)); }

private:
    bool shown;
    HCURSOR previous;
};

// Sets a flag while it lives.
class [[nodiscard]] FlagScope {
public:
    FlagScope(bool& flag, bool value) : flag{flag}, previous{std::exchange(flag, value)} {}
    FlagScope(const FlagScope&) = delete;
    ~FlagScope() { flag = previous; }

private:
    bool& flag;
    bool previous;
};

class ListControl : public WindowRecord, public RowSource {
public:
    ListControl(HWND hwnd, UINT menuMask);

    // Frees the columns and the free list. The rows went with the inner window's items.
    ~ListControl() override;

    // Takes the frame off the outer window, which leaves it to the inner one, and the other styles with it.
    void RemoveFrame(DWORD others = 0) const;

    // How a message to the inner window changes its rows or columns: each list answers from its own table. A list
    // that answers nothing here, and no rows below, has keys that are never found again.
    virtual ChildChange ChangeOf(UINT, WPARAM, LPARAM) const { return ChildChange::kNothing; }
    CellItemX* RowOfItem(int) const override { return nullptr; }
    int NumberOfItems() const override { return 0; }
    bool RowsReadable() const override { return hwndChild && Alive(); }

    // The key of the item's row, and finding it again: see RowIdentity.
    RowKey KeyOf(int item) const { return rowIdentity.KeyOf(item); }
    bool Find(RowKey& key) const { return rowIdentity.Find(key); }
    ColumnKey ColumnKeyOf(int column) const { return rowIdentity.KeyOf({pColumns, nCols}, column); }
    bool Find(ColumnKey& key) const { return rowIdentity.Find(key, {pColumns, nCols}); }

    // Answers 0 when there is no inner window.
    LRESULT SendToChild(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void InvalidateChild(const RECT* area = nullptr) const;

    // Sends the parent WM_COMMAND, and gives its answer.
    LRESULT AskParent(UINT code) const;

    // Sends QCCNM_GETCELLINFO, and on a non-zero answer takes over what was filled in. A NULL target is the parent.
    bool AskCellInfo(CellItemA& cell, HWND target = nullptr) const;

    // The owner-draw messages as the parent expects them: from this control, and with the application's item data.
    LRESULT DrawByParent(DRAWITEMSTRUCT item, LPARAM data) const;
    // A request of a window of its own, such as the header, under this control's id: the parent may ask that window
    // about the item.
    LRESULT PassDrawToParent(DRAWITEMSTRUCT item) const;
    LRESULT MeasureByParent(MEASUREITEMSTRUCT& item, LPARAM data) const;
    int CompareByParent(UINT controlType, int firstItem, LPARAM firstData, int secondItem, LPARAM secondData) const;

    // The height of a row in the inner window's font, with room for an image.
    int RowHeight(int imageHeight) const;

    bool IsColumn(int column) const { return static_cast<UINT>(column) < nCols; }

    // Stores the column unless the parent objects, and returns the previous one.
    int ChangeActiveColumn(int column);

    // QCCM_ERRORFOCUS.
    LRESULT ShowErrorFocus(UINT focusStyle);

    // Answers an edit cell's colour request, given the colours that it is to have; one that is not valid is left to
    // the parent. `focus` counts while bErrorFocus is set, and only until a background takes its place.
    LRESULT ColourEditCell(HDC dc, COLORREF focus, COLORREF text, COLORREF background);

    LRESULT OnPrint(HDC dc, LPARAM flags) const;

    // The edit bar's side of things: QCCM_P_CONTROL_03, QEBM_INVALIDATEBUTTONS and QEBNM_GETBTNSTATE.
    LRESULT BindEditBar(HWND bar);
    // Only one refresh at a time: one asked for while the bar asks the parent is left out.
    void RefreshEditBar(bool evenIfHidden = false);
    static LRESULT AnswerButtonState(EditBarBtnState& block, int selected, bool firstSelected, bool lastSelected);

    BOOL SetDirColours(const COLORREF* colours);
    BOOL GetDirColours(COLORREF* colours) const;

    // Every change of the rows and the columns is counted here; see RowIdentity.
    mutable RowIdentity rowIdentity{*this};

    HWND hwndChild = nullptr;
    HWND hwndEditCell = nullptr;
    HWND hwndEditBar = nullptr;

    ColumnItemX* pColumns = nullptr;
    UINT nCols = 0;
    int nActiveCol = 0;
    CellItemX* pcellFree = nullptr;

    UINT menuMask;
    MenuIdRange menuRange;

    DWORD dirStyle = 0;
    std::array<COLORREF, QDIRCLR_COUNT> dirColours;

    LPARAM internalParams[2] = {};

    bool bErrorFocus = false; // the focus colour shows
    bool bBusy = false;       // the cursor is the wait cursor
    bool bRefreshingBar = false;

    ColourBrush hbrFocus;
    ColourBrush hbrEditCell;
};

// For the inner window's procedure: the system's procedure handles the message inside the change that it makes, if
// the list (which may be NULL before it has adopted the inner window) says it makes one.
template <class Call>
LRESULT CallRecorded(const ListControl* list, const Message& message, Call call)
{
    const ChildChange change =
        list ? list->ChangeOf(message.id, message.wParam, message.lParam) : ChildChange::kNothing;
    if (change == ChildChange::kNothing)
        return call();
    const ListChange recorded{list->rowIdentity, change};
    return call();
}
