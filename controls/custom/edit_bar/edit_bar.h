// The edit bar.
//
// The buttons are image buttons that the bar draws itself (they are owner-drawn): a face from one image list with a
// symbol from another drawn over it. Until a bar is given a list of its own it draws from stock holders that all bars
// share. The associate is subclassed through a map of its own; its keys and moves reach the bar as relayed messages,
// and a button's state is asked of the parent first and then of the associate.
#pragma once

#include <controls/core/control.h>
#include <controls/core/control_text.h>
#include <controls/core/holders.h>
#include <incpriv/gdi.h>
#include <lumret/edit_bar.h>
#include <lumret/image_button.h>

#include <array>

inline constexpr int kBarButtons = 5;
inline constexpr int kCaptionGap = 2; // before the caption

class EditBar : public WindowRecord {
public:
    EditBar(HWND hwnd, bool wide);

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // binding.cpp, for the associate's subclass
    LRESULT OnRelayed(WPARAM wParam, LPARAM lParam);

private:
    enum ColourSlot { kBackground, kText, kSpare, kBrushColour, kColourSlots };

    static bool IsButton(UINT id) { return id >= QEBBID_ADD && id <= QEBBID_MOVEDOWN; }
    bool Has(DWORD bits) const { return style & bits; }
    bool IsVertical() const { return Has(QEBS_VERTICAL); }
    HWND Button(UINT id) const { return IsButton(id) ? buttons[id - 1] : nullptr; }
    COLORREF Colour(ColourSlot slot) const { return ColourHolder_GetColour(colours, slot); }

    // procedure.cpp
    LRESULT OnOwnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const;
    LRESULT OnEnable(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(const void* caption);
    LRESULT OnSetFont(HFONT font, bool redraw);
    LRESULT OnSetIcon(WPARAM kind, HICON icon);
    LRESULT OnSetFocus();
    LRESULT SetTextColour(COLORREF colour);
    LRESULT SetBackgroundColour(COLORREF colour);

    // creation.cpp
    LRESULT OnCreate(const CREATESTRUCTA& creation);
    LRESULT OnNcDestroy();
    LRESULT OnStyleChanging(int index, STYLESTRUCT& change) const;
    LRESULT OnStyleChanged(int index, const STYLESTRUCT& change);
    void ApplyStyle(DWORD wanted);
    void LoadAccelerators();
    bool CreateButtons();
    HWND CreateButton(UINT id);
    void LoadTips();

    // buttons.cpp
    int Index(UINT id, LPCSTR operation) const;
    LRESULT OnCommand(UINT id, UINT code, HWND sender);
    bool SendButtonCommand(UINT id) const;
    LRESULT OnNotify(NMHDR* header);
    LRESULT SupplyTip(NMHDR& header) const;
    LRESULT SetTipText(UINT id, const void* text);
    LRESULT GetTipText(UINT id, void* buffer) const;
    LRESULT SetItemData(UINT id, DWORD value);
    LRESULT GetItemData(UINT id) const;
    LRESULT SetAccelerator(UINT id, const ACCEL* accel);
    LRESULT GetAccelerator(UINT id, ACCEL* accel) const;
    LRESULT SetSticky(bool wanted);
    LRESULT SetButtonState(UINT id, UINT state) const;
    LRESULT GetButtonState(UINT id) const;
    LRESULT OnButtonColour(HDC dc, HWND button);

    // binding.cpp
    LRESULT SetAssociate(HWND wanted);
    void Unbind();
    HWND Forget();
    LRESULT InvalidateButtons(HWND sender, bool force) const;
    LRESULT OnKey(const MSG& key) const;
    LRESULT OnAssociateMoving(WINDOWPOS& position);

    // layout.cpp
    SIZE FaceSize() const;
    void LayOut() const;
    void Snap();
    bool GetRect(UINT kind, RECT* rect) const;
    HWND FirstButton() const; // NULL when the bar has no buttons
    HWND LastButton() const;
    RECT FreeArea(int spacing = 0) const; // the client area up to `spacing` pixels before the first button
    HICON SmallIcon() const;
    LRESULT SetImages(HIMAGEHOLDER& holder, HIMAGEHOLDER stock, UINT mask, HIMAGELIST list);
    LRESULT ReportImages(HIMAGEHOLDER holder) const;
    int ImageIndex(int index) const;

    // paint.cpp
    LRESULT OnEraseBackground(HDC dc) const;
    LRESULT OnPaint(HDC dc) const;
    LRESULT OnPrint(HDC dc, LPARAM options) const;
    void Paint(HDC dc) const;
    template <class Char>
    void DrawCaption(HDC dc, const RECT& area) const;
    LRESULT OnDrawItem(UINT id, DRAWITEMSTRUCT& item) const;
    void DrawButtonImage(const DRAWITEMSTRUCT& item, int index) const;

    const bool wide;
    DWORD style = 0; // as of the last WM_STYLECHANGED
    std::array<HWND, kBarButtons> buttons{};

    OwnedColourHolder colours;
    GdiObject<HBRUSH> background; // for the buttons
    HIMAGEHOLDER faces;           // a stock holder, or the bar's own
    HIMAGEHOLDER symbols;         // drawn over the faces; a stock holder, or the bar's own
    DWORD imageMask = QEBS_BUTTONMASK;

    ControlText text{hwnd, wide};
    HFONT font = nullptr;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr; // or LPSTR_TEXTCALLBACK, to ask the parent
    HWND associate = nullptr;

    ControlText tips[kBarButtons]{ControlText{hwnd, wide}, ControlText{hwnd, wide}, ControlText{hwnd, wide},
                                  ControlText{hwnd, wide}, ControlText{hwnd, wide}};
    std::array<ACCEL, kBarButtons> accel{};
    DWORD data = 0;
    std::array<DWORD, kBarButtons> buttonData{};

    bool tooltips = true;
    bool following = false; // a follow or snap move is under way
    bool childrenCreated = false;
    bool sticky = false;
    bool associateMoved = false; // since binding
    bool notifyAssociate = false;
    bool passingFocus = false;
};

// The shared state. The stock holders are NULL until the class has been initialised.
HIMAGEHOLDER StockHolder(int code);
bool IsStockHolder(HIMAGEHOLDER holder);
bool CreateAssociateMap();
void DestroyAssociateMap();

// The associate map, for the bar's side of it. An entry names the associate's bar.
HWND BarOfAssociate(HWND associate);
bool SubclassAssociate(HWND associate, HWND bar);
void RemoveAssociate(HWND associate);

// Makes a bar that lies beside its associate and follows it. NULL, with ERROR_INVALID_HANDLE, without both windows.
HWND CreateBoundEditBarA(LPCSTR text, DWORD style, HWND parent, UINT id, HWND associate, DWORD exStyle);
HWND CreateBoundEditBarW(LPCWSTR text, DWORD style, HWND parent, UINT id, HWND associate, DWORD exStyle);

int InitialiseZoEditBarW(HINSTANCE module);

// Releases what InitialiseZoEditBarA made, if it exists, for an application that never did.
void ZoEditBar_Uninitialise();
