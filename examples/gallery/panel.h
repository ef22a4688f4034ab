// The gallery is a grid of panels, one for each control. A panel is one source file, with a class derived from Panel
// and a PanelEntry that gives it its slot.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// Row by row. The status bar has a strip of its own along the bottom.
enum class Slot {
    ImageButton,
    ButtonBox,
    Hyperlink,
    Progress,
    EditCell,
    HexView,
    ListBox,
    ListView,
    Directory,
    StatusBar
};

struct Place {
    int x, y, width, height;
};

class Panel {
public:
    // A derived constructor registers its control's class and adds the controls. Messages arrive once it has returned.
    explicit Panel(HWND window) : window{window} {}
    virtual ~Panel() = default;

    // What the controls send to their parent. No answer leaves the message to default processing.
    virtual std::optional<LRESULT> OnMessage(UINT /*message*/, WPARAM, LPARAM) { return std::nullopt; }

    // What any panel has just said with Say.
    virtual void OnStatus(const std::string& /*text*/) {}

protected:
    static HINSTANCE Module() { return GetModuleHandleA(nullptr); }

    // A visible child in the gallery's font.
    HWND Add(LPCSTR className, LPCSTR text, DWORD style, Place place, int id = 0, DWORD exStyle = 0) const;
    HWND AddLabel(LPCSTR text, Place place) const;

    int Width() const;
    int Height() const;

    const HWND window;
};

// const PanelEntry entry{Slot::Progress, "Progress", MakePanel<ProgressPanel>};
struct PanelEntry {
    using Factory = std::unique_ptr<Panel>(HWND window);

    PanelEntry(Slot slot, LPCSTR heading, Factory* make) : slot{slot}, heading{heading}, make{make}
    {
        All().push_back(this);
    }

    static std::vector<const PanelEntry*>& All();

    Slot slot;
    LPCSTR heading;
    Factory* make;
};

template <class Derived>
std::unique_ptr<Panel> MakePanel(HWND window)
{
    return std::make_unique<Derived>(window);
}

// Tells the user, through the status bar, what a control has just done.
void Say(const std::string& text);

HFONT GalleryFont();

// SendMessage without the casts.
template <class W = int, class L = int>
LRESULT Send(HWND window, UINT message, W wParam = 0, L lParam = 0)
{
    const auto word = []<class T>(T value) {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<LPARAM>(value);
        else
            return static_cast<LPARAM>(value);
    };
    return SendMessageA(window, message, word(wParam), word(lParam));
}
