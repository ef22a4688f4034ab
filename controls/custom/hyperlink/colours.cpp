// The link colours, and those that the web browser keeps for its links.
#include "hyperlink.h"

#include <brenvik/text.h>
#include <incpriv/number_parsers.h>

#include <array>

namespace {

constexpr int kValueSize = 260;
using RegistryText = std::array<CHAR, kValueSize + 1>;

constexpr COLORREF kDefaults[] = {RGB(0, 0, 255),   RGB(0, 0, 128), RGB(255, 0, 0),
                                  RGB(128, 0, 128), CLR_INVALID,    CLR_INVALID};
constexpr LPCSTR kValueNames[] = {"Anchor Color",         "Anchor Color Hover", "Anchor Color Down",
                                  "Anchor Color Visited", "Text Color",         "Background Color"};
static_assert(std::size(kDefaults) == Hyperlink::kColourSlots && std::size(kValueNames) == Hyperlink::kColourSlots);

// Only that browser's settings are read.
bool BrowserKeepsColours()
{
    RegKey key;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, "htmlfile", key.Put()) != ERROR_SUCCESS)
        return false;
    RegistryText command{};
    LONG size = kValueSize;
    if (RegQueryValueA(key, "shell\\open\\command", command.data(), &size) != ERROR_SUCCESS)
        return false;
    Text_ToLowerA(command.data(), kValueSize);
    return rt::FindPart(command.data(), "iexplore") && !rt::FindPart(command.data(), "netscape");
}

// The value's text, which the registry need not have terminated; empty when it cannot be read.
RegistryText ReadValue(HKEY key, LPCSTR name)
{
    RegistryText text{};
    DWORD size = kValueSize;
    if (RegQueryValueExA(key, name, nullptr, nullptr, As<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        text[0] = 0;
    return text;
}

} // namespace

// One character, the comma, follows each of the first two numbers. A channel that is missing is 0.
COLORREF Hyperlink::ParseColour(LPCSTR text)
{
    std::array<ULONG, 3> channels{};
    for (size_t i = 0; i < channels.size(); ++i) {
        channels[i] = Rt_strtoul(text, &text, 0) % 256;
        if (!*text)
            break;
        ++text;
    }
    return RGB(channels[0], channels[1], channels[2]);
}

void Hyperlink::FillColours()
{
    for (int slot = 0; slot < kColourSlots; ++slot)
        ColourHolder_SetColour(colours, slot, kDefaults[slot]);
    if (!colours || !BrowserKeepsColours())
        return;

    RegKey settings;
    if (RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Settings", settings.Put()) !=
        ERROR_SUCCESS)
        return;
    for (int slot = 0; slot < kColourSlots; ++slot) {
        if (const RegistryText value = ReadValue(settings, kValueNames[slot]); value[0])
            ColourHolder_SetColour(colours, slot, ParseColour(value.data()));
    }
}

COLORREF Hyperlink::DefaultColour(ColourSlot slot) { return kDefaults[slot]; }
