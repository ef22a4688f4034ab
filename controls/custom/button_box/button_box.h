// The button box: a superclass of the image button that takes its click over and opens a box.
//
// The box is a popup window round one child of the application's choice. Opening makes and places the two when they do
// not exist, closing only hides them, and destroying makes the next opening start afresh. Hiding the box takes the
// focus from the child, whose loss of focus asks for the box to be destroyed; `closing` is what tells the two apart.
#pragma once

#include <controls/core/window_map.h>
#include <incpriv/qstring.h>
#include <lumret/button_box.h>

class ButtonBox : public DerivedRecord {
public:
    using DerivedRecord::DerivedRecord;

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // procedure.cpp
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnClick() const;
    LRESULT SetClassName(HINSTANCE module, LPCSTR name);
    LRESULT SetOrientation(UINT wanted);

    // box.cpp
    LRESULT Open();
    LRESULT Close();
    LRESULT Destroy();
    void Create();
    void CreateWindows(LPCSTR childClass, DWORD style, DWORD exStyle);
    void Show();
    void DestroyWindows();

    // placement.cpp
    void Place() const;
    void ShowMenu(HMENU menu, UINT flags, HWND owner) const;

    HWND hwndBoxChild = nullptr;
    HWND hwndBoxParent = nullptr;
    QString<CHAR> className;
    HINSTANCE classModule = nullptr;
    UINT orientation = QBBO_RIGHTDOWN;
    bool closing = false;
    bool destroying = false; // the parent is being told
};

// The rectangle with a new size, held by the corner from which a box of that orientation grows.
RECT ResizedBox(RECT box, UINT orientation, LONG width, LONG height);

// A block from the button box, in which the QBBNF_ members named are still to be filled; and its sending.
ButtonBoxNotify BoxNotification(HWND buttonBox, UINT code, DWORD members);
LRESULT SendBoxNotification(ButtonBoxNotify& block);

// The box's two windows.
inline constexpr char kBoxParentClassA[] = "QButtonBoxParent32";
inline constexpr WCHAR kBoxParentClassW[] = L"QButtonBoxParent32";
enum BoxParentSlot { kChildSlot, kOwnerSlot, kBoxParentSlots };

LRESULT CALLBACK BoxParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void SubclassBoxChild(HWND child, HWND buttonBox);
bool CreateBoxWindowMaps();
void DestroyBoxWindowMaps();

int InitialiseZoButtonBoxW(HINSTANCE module);

// Releases the arrows and the maps, if they exist, for an application that never did.
void ZoButtonBox_Uninitialise();
