/*
 * Shows the first 512 bytes of a loaded module as a hex dump, with buttons for its grouping and
 * for copying. The groupings are a table of window styles; an entry makes one button, whose id
 * leads OnMessage back to the entry. Group then changes the styles of the existing view, so the
 * data is set only once, in the constructor.
 */
#include "panel.h"

#include <lumret/hex_view.h>

#include <iterator>

namespace {

// The grouping buttons take 10 to 13 and have to stay below 20, since OnMessage tests for Copy
// first.
enum ControlId { kView = 1, kFirstGrouping = 10, kCopy = 20 };

struct Grouping {
    LPCSTR label;
    DWORD style;
};

constexpr Grouping kGroupings[] = {
    {"Bytes", QHVS_BYTES | QHVS_SHOWTEXT | QHVS_TEXTRIGHT},
    {"Words", QHVS_WORDS | QHVS_SHOWTEXT | QHVS_TEXTRIGHT},
    {"Dwords", QHVS_DWORDS | QHVS_0x_PREFIX | QHVS_UPPERCASE_HEX},
    {"Text", QHVS_TEXTONLY},
};
constexpr DWORD kViewStyles = 0xFFFF; // the low word of the window style is the view's own
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 23;
constexpr int kButtonStep = kButtonWidth + 6;

class HexViewPanel : public Panel {
public:
    explicit HexViewPanel(HWND window) : Panel{window}
    {
        InitialiseZoHexViewA(Module());
        view = Add(WC_ZOHEXVIEWA, "", WS_TABSTOP | kGroupings[0].style, {0, 0, Width(), Height() - kButtonHeight - 8},
                   kView, WS_EX_CLIENTEDGE);
        // A fixed-pitch font keeps the byte columns in line, and a stock object needs no freeing.
        Send(view, WM_SETFONT, GetStockObject(ANSI_FIXED_FONT), TRUE);

        // The start of this very program: its headers, and the message for those who run it under DOS.
        const HMODULE self = Module();
        // A module handle is the address at which the module is mapped, so it can serve as the
        // data pointer.
        HexViewData data{QHVDF_COPY, self, 512, 0};
        Send(view, QHVM_SETDATA, 0, &data);

        for (int index = 0; index < static_cast<int>(std::size(kGroupings)); ++index)
            Add("Button", kGroupings[index].label, WS_TABSTOP | BS_PUSHBUTTON,
                {index * kButtonStep, Height() - kButtonHeight, kButtonWidth, kButtonHeight}, kFirstGrouping + index);
        Add("Button", "Copy", WS_TABSTOP | BS_PUSHBUTTON,
            {Width() - kButtonWidth, Height() - kButtonHeight, kButtonWidth, kButtonHeight}, kCopy);
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
            return std::nullopt;
        const int id = LOWORD(wParam);
        if (id == kCopy)
            Copy();
        else if (id >= kFirstGrouping && id < kFirstGrouping + static_cast<int>(std::size(kGroupings)))
            Group(kGroupings[id - kFirstGrouping]);
        return 0;
    }

private:
    void Group(const Grouping& grouping) const
    {
        const DWORD style = GetWindowLongA(view, GWL_STYLE);
        // The high word holds the general styles and is kept: WS_CHILD, WS_VISIBLE and WS_TABSTOP
        // make 0x50010000. The low word is replaced whole, or bits of the old grouping would mix
        // with the new.
        SetWindowLongA(view, GWL_STYLE, (style & ~kViewStyles) | grouping.style);
        Say(std::string{"Shown as "} + grouping.label);
    }

    void Copy() const
    {
        // An LRESULT is wider than an HRESULT in 64-bit builds; the cast takes back the 32 bits
        // that SUCCEEDED tests.
        const auto result = static_cast<HRESULT>(Send(view, QHVM_COPYTOCLIPBOARD, QHVCCF_C2C_ALL | QHVCCF_C2C_TEXT, 0));
        Say(SUCCEEDED(result) ? "The bytes are on the clipboard, as text" : "The bytes could not be copied");
    }

    HWND view = nullptr;
};

const PanelEntry entry{Slot::HexView, "Hex view", MakePanel<HexViewPanel>};

} // namespace
