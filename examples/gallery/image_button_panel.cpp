/*
 * Arranges image buttons in three rows: plain, sticky and hot-tracked. A running position does the
 * layout: AddRow moves it down and back to the left, AddButton puts a button there and moves it
 * right, so the order of calls is the order on screen. The buttons are given no ids, and OnMessage
 * tells them apart by the window handle that comes with a click.
 */
#include "panel.h"
#include "symbols.h"

#include <lumret/image_button.h>

namespace {

constexpr DWORD kLabelled = WS_TABSTOP | QIBS_3DFRAME | QIBS_TEXT | QIBS_IMAGELEFT;
// There is no WS_TABSTOP here, so the Tab key passes these buttons by.
constexpr DWORD kTool = QIBS_THINFRAME | QIBS_HOTTRACK | QIBS_NOFOCUSRECT | QIBS_TOOLTIP;
constexpr int kControlsStart = 80;
constexpr int kRowHeight = 32;
constexpr int kRowStep = 40;

class ImageButtonPanel : public Panel {
public:
    explicit ImageButtonPanel(HWND window) : Panel{window}
    {
        InitialiseZoImageButtonA(Module());

        AddRow("Push");
        AddButton("Play", kLabelled, 68, MakeSymbols({{Shape::Triangle, kLeafGreen}}));
        AddButton("Stop", kLabelled, 68, MakeSymbols({{Shape::Square, kBrickRed}}));
        AddButton("Mark", kLabelled | WS_DISABLED, 68, MakeSymbols({{Shape::Diamond, kSkyBlue}}));

        AddRow("Sticky");
        // Two discs to go with the two slots named below; both sticky buttons share the one list.
        const ImageList lamp = MakeSymbols({{Shape::Disc, kSlateGrey}, {Shape::Disc, kAmber}});
        const HWND hall = AddButton("Hall", kLabelled | QIBS_STICKY, 68, lamp, QIBI_NORMAL | QIBI_CHECKED);
        Send(hall, QIBM_SETSTATE, BST_CHECKED, QIBST_CHECKMASK);
        AddButton("Attic", kLabelled | QIBS_STICKY, 68, lamp, QIBI_NORMAL | QIBI_CHECKED);

        AddRow("Hot, with tips");
        AddButton("Triangle", kTool, kRowHeight, MakeSymbols({{Shape::Triangle, kLeafGreen}}));
        AddButton("Square", kTool, kRowHeight, MakeSymbols({{Shape::Square, kBrickRed}}));
        AddButton("Disc", kTool, kRowHeight, MakeSymbols({{Shape::Disc, kAmber}}));
        AddButton("Diamond", kTool, kRowHeight, MakeSymbols({{Shape::Diamond, kSkyBlue}}));
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
            return std::nullopt;
        // Room for 31 characters; the longest caption, Triangle, has 8.
        char caption[32];
        GetWindowTextA(reinterpret_cast<HWND>(lParam), caption, sizeof caption);
        Say(std::string{caption} + " was clicked");
        return 0;
    }

private:
    void AddRow(LPCSTR label)
    {
        next = {kControlsStart, next.y + kRowStep};
        AddLabel(label, {0, next.y, kControlsStart, kRowHeight});
    }

    HWND AddButton(LPCSTR caption, DWORD style, int width, const ImageList& images, UINT slots = QIBI_NORMAL)
    {
        const HWND button = Add(WC_ZOIMAGEBUTTONA, caption, style, {next.x, next.y, width, kRowHeight});
        Send(button, QIBM_SETMARGIN, 2);
        Send(button, QCCM_SETIMAGELIST, slots, images.get());
        // The button gets only the raw handle from get(), so the panel keeps a copy of its holder
        // for as long as it lives.
        imageLists.push_back(images);
        // After a button 68 wide at 80, the next one starts at 80 + 68 + 6 = 154.
        next.x += width + 6;
        return button;
    }

    // Starts one step above the top, so that the first AddRow brings y to 0.
    POINT next{0, -kRowStep};
    std::vector<ImageList> imageLists;
};

const PanelEntry entry{Slot::ImageButton, "Image button", MakePanel<ImageButtonPanel>};

} // namespace
