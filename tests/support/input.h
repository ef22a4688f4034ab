// Real key and mouse input, for DESKTOP tests. Each function returns when the thread has handled what it caused.
#pragma once

#include "window.h"

// Keys go to the window with the focus.
void PressKey(BYTE key);
void TypeText(std::string_view text);

// Holds a key down while it lives: const HeldKey shift{VK_SHIFT};
class [[nodiscard]] HeldKey {
public:
    explicit HeldKey(BYTE key);
    HeldKey(const HeldKey&) = delete;
    ~HeldKey();

private:
    BYTE key;
};

void PressKey(BYTE modifier, BYTE key);

enum class MouseButton { Left, Right, Middle };

// Points are in the window's client coordinates. Two clicks never make a double click, however quickly they follow.
void MoveMouse(HWND window, POINT point);
void Click(HWND window, POINT point, MouseButton button = MouseButton::Left);
void DoubleClick(HWND window, POINT point, MouseButton button = MouseButton::Left);
void Drag(HWND window, POINT from, POINT to, MouseButton button = MouseButton::Left);

// The halves of a click. MouseDown does not return for a window that follows the mouse in a loop of its own.
void MouseDown(HWND window, POINT point, MouseButton button = MouseButton::Left);
void MouseUp(HWND window, POINT point, MouseButton button = MouseButton::Left);
