#include "measure.h"

#include <incpriv/window.h>
#include <lumret/list_box.h>
#include <lumret/list_view.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// A folder of empty files, removed at the end.
class Folder {
public:
    explicit Folder(int files)
    {
        char temporary[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temporary);
        path = std::string{temporary} + "zo-listing-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(path.c_str(), nullptr);
        for (int file = 0; file < files; ++file) {
            names.push_back(path + "\\Document " + std::to_string(file * 7919 % 100'000) + ".txt");
            CloseHandle(CreateFileA(names.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        }
    }
    ~Folder()
    {
        for (const std::string& name : names)
            DeleteFileA(name.c_str());
        RemoveDirectoryA(path.c_str());
    }

    std::string Pattern() const { return path + "\\*.*"; }
    int Files() const { return static_cast<int>(names.size()); }

private:
    std::string path;
    std::vector<std::string> names;
};

double Listing(HWND parent, LPCSTR className, const Folder& folder)
{
    const HWND list = CreateWindowA(className, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 0, 0,
                                    400, 300, parent, nullptr, nullptr, nullptr);
    const std::string pattern = folder.Pattern();
    const double seconds = Seconds([&] { SendMessageA(list, LB_DIR, 0, As<LPARAM>(pattern.c_str())); });
    if (SendMessageA(list, LB_GETCOUNT, 0, 0) != folder.Files())
        std::printf("%s listed %d of %d files\n", className, static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0)),
                    folder.Files());
    DestroyWindow(list);
    return seconds;
}

// The list view's listing with the size, date and attribute columns.
double ViewListing(HWND parent, const Folder& folder)
{
    const HWND view = CreateWindowA(ZO_LISTVIEW_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 0, 0, 400,
                                    300, parent, nullptr, nullptr, nullptr);
    SendMessageA(view, QLVM_SETDIRSTYLE, QDIRS_SIZE | QDIRS_DATE | QDIRS_ATTRIBUTES, 0);
    const std::string pattern = folder.Pattern();
    const double seconds = Seconds([&] { SendMessageA(view, LB_DIR, 0, As<LPARAM>(pattern.c_str())); });
    if (SendMessageA(view, LVM_GETITEMCOUNT, 0, 0) != folder.Files())
        std::printf("the list view listed %d of %d files\n",
                    static_cast<int>(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0)), folder.Files());
    DestroyWindow(view);
    return seconds;
}

} // namespace

int main()
{
    InitialiseZoListBoxA(GetModuleHandleA(nullptr));
    InitialiseZoListViewA(GetModuleHandleA(nullptr));
    const OwnedWindow parent = PopupParent(420, 320);
    {
        const Folder folder{Load(5'000)};
        Report("Listing a folder of " + std::to_string(folder.Files()) + " files / LB_DIR of a system list box",
               BestRatio([&] { return Listing(parent, WC_ZOLISTBOXA, folder); },
                         [&] { return Listing(parent, "ListBox", folder); }),
               3);
    }

    // Listing the large folder costs each file the same as listing the small one.
    constexpr int kRounds = 3;
    const Folder small{Load(5'000)};
    const double smallListing = Best([&] { return ViewListing(parent, small); }, kRounds);
    const Folder large{Load(50'000)};
    Report("The list view's listing of " + std::to_string(large.Files()) + " files, sizes, dates, attributes / of " +
               std::to_string(small.Files()),
           Best([&] { return ViewListing(parent, large); }, kRounds) / smallListing, 12);
    Report("The list view's listing of " + std::to_string(large.Files()) +
               " files, sizes, dates, attributes / the list box's",
           BestRatio([&] { return ViewListing(parent, large); }, [&] { return Listing(parent, WC_ZOLISTBOXA, large); },
                     kRounds),
           3);
}
