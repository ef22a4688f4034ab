#include <galdry/controls.h>

#include "messages.h"

#include <galdry/window.h>

#include <algorithm>
#include <iterator>

namespace {

// A window that claims one of these classes must have its name as well.
constexpr struct CustomClass {
    LRESULT id;
    LPCSTR name;
} kNamedClasses[] = {
    {1, "ZoListBox32"},       {2, "QListBoxChild32"}, {3, "ZoProgress32"},      {4, "ZoImageButton32"},
    {7, "ZoEditBar32"},       {9, "ZoEditCell32"},    {11, "QListViewChild32"}, {12, "ZoButtonBox32"},
    {15, "QComboBoxChild32"}, {16, "ZoHyperlink32"},  {19, "ZoStatusBar32"},
};

constexpr LRESULT kBuildTypes[] = {0x11, 0x13, 0x14, 0x16, 0x21, 0x24};

} // namespace

BOOL WINAPI QControl_IsValid(HWND window)
{
    if (!IsWindow(window))
        return FALSE;

    // The queries are in the range that every class uses for messages of its own, so one answer proves little.
    const LRESULT id = Ask(window, kGetCustomClass);
    if (!id || Ask(window, kGetCustomClass) != id || !IsCustomClass(window, id))
        return FALSE;
    if (!std::ranges::count(kBuildTypes, Ask(window, kGetCustomBuildType)))
        return FALSE;

    const auto named = std::ranges::find(kNamedClasses, Ask(window, kGetCustomClass), &CustomClass::id);
    return named == std::end(kNamedClasses) || IsWindowClassA(window, named->name);
}
