#include "measure.h"

#include <incpriv/owner.h>
#include <incpriv/window.h>
#include <lumret/list_box.h>
#include <lumret/list_view.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// A folder of empty files. Making many files takes minutes under emulation, so the folder is kept for later runs and
// made again only when it does not hold the files it should.
class Folder {
public:
    explicit Folder(int files)
    {
        char temporary[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temporary);
        path = std::string{temporary} + "zo-listing-" + std::to_string(files);
        count = CountFiles();
        if (count == files)
            return;
        DeleteFiles();
        CreateDirectoryA(path.c_str(), nullptr);
        for (int file = 0; file < files; ++file) {
            const std::string name = path + "\\Document " + std::to_string(file * 7919 % 100'000) + ".txt";
            CloseHandle(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        }
        count = CountFiles();
    }

    std::string Pattern() const { return path + "\\*.*"; }
    int Files() const { return count; }

private:
    // Calls visit(name) for each file of the folder.
    template <class Visit>
    void ForFiles(Visit visit) const
    {
        WIN32_FIND_DATAA found{};
        const FindHandle search{FindFirstFileA(Pattern().c_str(), &found)};
        for (BOOL more = static_cast<bool>(search); more; more = FindNextFileA(search, &found)) {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                visit(found.cFileName);
        }
    }

    int CountFiles() const
    {
        int files = 0;
        ForFiles([&](LPCSTR) { ++files; });
        return files;
    }

    void DeleteFiles() const
    {
        std::vector<std::string> names;
        ForFiles([&](LPCSTR name) { names.push_back(path + "\\" + name); });
        for (const std::string& name : names)
            DeleteFileA(name.c_str());
    }

    std::string path;
    int count = 0;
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

    // Listing the large folder costs each file the same as listing the small one. The small folder is listed ten
    // times for each timing, in turns with the large one, so that both timings are as long and meet the same changes
    // in the machine's load: the best of a few short timings would otherwise be luckier than that of long ones.
    constexpr int kRounds = 3;
    constexpr int kGrowth = 10;
    const Folder small{Load(5'000)};
    const Folder large{Load(50'000)};
    Report("The list view's listing of " + std::to_string(large.Files()) + " files, sizes, dates, attributes / of " +
               std::to_string(small.Files()),
           kGrowth * BestRatio([&] { return ViewListing(parent, large); },
                               [&] {
                                   double seconds = 0;
                                   for (int time = 0; time < kGrowth; ++time)
                                       seconds += ViewListing(parent, small);
                                   return seconds;
                               },
                               kRounds),
           12);
    Report("The list view's listing of " + std::to_string(large.Files()) +
               " files, sizes, dates, attributes / the list box's",
           BestRatio([&] { return ViewListing(parent, large); }, [&] { return Listing(parent, WC_ZOLISTBOXA, large); },
                     kRounds),
           3);
}
