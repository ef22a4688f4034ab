/*
 * Hosts one button in a parent window that records what it is sent, and lets a test rebuild the
 * button, collect its commands and read its state.
 */
#pragma once

#include <incpriv/chars.h>
#include <lumret/image_button.h>
#include <tests/support/input.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>

inline constexpr RECT kButtonRect{20, 20, 100, 60};
inline constexpr POINT kInside{40, 20};
inline constexpr POINT kOutside{200, 200};
inline constexpr int kImageSide = 16; // that of SolidImages

struct ButtonFixture {
    // The mouse is kept out of the way until a test moves it.
    explicit ButtonFixture(const ParentOptions& options = {}) : parent{options} { MoveMouse(parent, {600, 400}); }

    template <class Char = char>
    HWND Make(DWORD style, const Char* caption = ZO_TEXT(Char, ""))
    {
        // A test may call this more than once; the old button goes first, so the two do not
        // overlap.
        if (button)
            DestroyWindow(button);
        REQUIRE(ZO_AW(Char, InitialiseZoImageButton)(GetModuleHandleA(nullptr)) > 0);
        button = parent.Add(ZO_AW(Char, WC_ZOIMAGEBUTTON), style, caption, kButtonRect);
        REQUIRE(button);
        return button;
    }

    // The commands since the last call.
    Codes Taken()
    {
        const Codes codes = parent.Commands();
        parent.Clear();
        return codes;
    }

    // The focus bit is left out, so expected values hold whether or not the button has the focus.
    UINT State() const { return Send(button, BM_GETSTATE) & ~BST_FOCUS; }

    ParentWindow parent;
    HWND button = nullptr;
};
