// The layout manager.
//
// It subclasses its parent, which relays every message to it. On the parent's WM_GETMINMAXINFO it registers the
// parent's children that it does not know yet, and for each new one measures where it stands: the indents (the margins
// round all the siblings), half the free distance to its nearest neighbour on each side, the edges it is anchored by,
// and the proportions of the cell it takes in the indented area; a newcomer has them all measured again where they
// stand. On the parent's WM_SIZE it places every sibling from those. Siblings are found by their window handles, so
// children that come and go or change their order are no matter.
#pragma once

#include <controls/core/control.h>
#include <controls/core/item_vector.h>
#include <lumret/layout_manager.h>

// Brings the class into use for the module, and the table of managed parents with it on the first call.
int RegisterZoLayoutManager(HINSTANCE module);

// For the library's unload: reports the layout managers that are still alive, and closes the table.
void ZoLayoutManager_Uninitialise();

inline constexpr UINT kAllAnchors = QLMA_LEFT | QLMA_TOP | QLMA_RIGHT | QLMA_BOTTOM;

struct SiblingInfo {
    HWND hwnd;
    UINT kind;
    UINT anchors;
    RECT rect; // in the parent's client area when registered; relative to the indented area once measured
    float left, right, top, bottom; // the edges of its cell, as fractions of the indented area
    RECT brc;                       // half the free distance on each side: toleft, above, toright, below
    bool anchorsSet;
    bool proportionsSet;
};

class LayoutManager : public WindowRecord {
public:
    using WindowRecord::WindowRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // The parent's procedure in front of its own.
    static LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // Whether a window is a layout manager: it answers an internal-parameter query in a way of its own.
    static bool IsLayoutManager(HWND window);

    static UINT KindOf(HWND window);
    static UINT DefaultAnchors(UINT kind);

private:
    // procedure.cpp
    LRESULT OnCreate(const CREATESTRUCTA& creation);
    LRESULT OnDestroy();
    LRESULT OnStyleChanging(int index, STYLESTRUCT& change) const;
    LRESULT OnStyleChanged(int index, const STYLESTRUCT& change);
    LRESULT AnswerProbe(SHORT operation, LPARAM value) const;
    LRESULT OnParentMessage(const MSG* relayed);
    LRESULT SetSiblingFlags(HWND sibling, UINT anchors);
    LRESULT GetSiblingFlags(HWND sibling) const;
    LRESULT SetIndent(UINT sides, LONG value);
    LRESULT GetIndent(UINT side) const;
    LRESULT SetGap(int distance);
    LRESULT Restore(UINT keep) const;

    // learning.cpp
    void Learn();
    SiblingInfo* Find(HWND sibling) const;
    SiblingInfo* Register(HWND sibling);
    bool IsSibling(HWND window) const;
    void MeasureIndents(SIZE client);
    RECT NearestGaps(const SiblingInfo& sibling, SIZE area) const;
    void Pin(SiblingInfo& sibling, SIZE area) const;
    SIZE IndentedArea(SIZE client) const;

    // moving.cpp
    void MoveSiblings() const;

    DWORD style = 0;
    bool registered = false; // in the table of parents, which also keeps the parent's subclass
    ItemVector<SiblingInfo> siblings;
    RECT indents{};
    int gap = 0;
    RECT saved{};
    bool savedValid = false;
};
