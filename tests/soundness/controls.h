// Every control that applications can register.
#pragma once

#include <lumret/button_box.h>
#include <lumret/edit_cell.h>
#include <lumret/hex_view.h>
#include <lumret/hyperlink.h>
#include <lumret/image_button.h>
#include <lumret/list_box.h>
#include <lumret/progress.h>
#include <lumret/status_bar.h>
#include <tests/support/debug_output.h>

// Registers them all for this program.
inline void RegisterControls()
{
    for (const auto initialise :
         {InitialiseZoImageButtonA, InitialiseZoButtonBoxA, InitialiseZoEditCellA, InitialiseZoListBoxA,
          InitialiseZoHexViewA, InitialiseZoHyperlinkA, InitialiseZoProgressA, InitialiseZoStatusBarA})
        REQUIRE(initialise(GetModuleHandleA(nullptr)) > 0);
}
