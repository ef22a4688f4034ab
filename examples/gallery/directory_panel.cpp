// A folder of an office's papers, listed with its sizes, types, dates and attributes. Files dropped on it are added.
#include "panel.h"

#include <hoskel/file_image.h>
#include <lumret/list_box.h>

#include <shellapi.h>

#include <string>

namespace {

constexpr int kListId = 1;
constexpr int kTitleHeight = 18;

struct Paper {
    LPCSTR name;
    int size; // bytes; -1 for a folder
    WORD year, month, day, hour, minute;
    // MakeFolder applies attributes to files alone, so for a folder this value has no effect.
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
};

const Paper kPapers[] = {
    {"Letters", -1, 2026, 11, 3, 9, 12},
    {"Photos", -1, 2026, 8, 21, 17, 40},
    {"Annual report.doc", 48'640, 2026, 12, 18, 16, 5},
    {"Budget 2027.csv", 7'310, 2026, 12, 22, 11, 30},
    {"Meeting notes.txt", 2'046, 2026, 12, 28, 14, 55},
    {"Price list.pdf", 131'072, 2026, 10, 2, 8, 45, FILE_ATTRIBUTE_READONLY},
    {"Readme.txt", 912, 2025, 4, 9, 10, 0, FILE_ATTRIBUTE_READONLY},
    {"Staff rota.xls", 22'528, 2026, 12, 27, 18, 20},
};

// Writes one time as creation, access and last-write time, so the listing shows the paper's date
// and not that of the run. The table holds local time while files store UTC, hence the two
// conversions. A file that cannot be opened keeps the times it has.
void StampTime(const std::string& path, const Paper& paper, bool folder)
{
    // The third member is the day of the week, which the conversion ignores, so 0 will do.
    const SYSTEMTIME local{paper.year, paper.month, 0, paper.day, paper.hour, paper.minute, 0, 0};
    FILETIME localTime{};
    FILETIME time{};
    SystemTimeToFileTime(&local, &localTime);
    LocalFileTimeToFileTime(&localTime, &time);
    // CreateFile opens a directory only with FILE_FLAG_BACKUP_SEMANTICS; without it the folders
    // would not get their dates.
    const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, folder ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    SetFileTime(file, &time, &time, &time);
    CloseHandle(file);
}

class DirectoryPanel : public Panel {
public:
    explicit DirectoryPanel(HWND window) : Panel{window}
    {
        InitialiseZoListBoxA(Module());
        // The papers have to be on disk before QDlgDirListA reads them below.
        MakeFolder();

        list =
            Add(WC_ZOLISTBOXA, "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT,
                {0, kTitleHeight, Width(), Height() - kTitleHeight}, kListId);
        Send(list, QLBM_SETDIRSTYLE,
             QDIRS_SMALLICONS | QDIRS_COLOURS | QDIRS_SIZE | QDIRS_TYPE | QDIRS_DATE | QDIRS_ATTRIBUTES);
        COLORREF colours[QDIRCLR_COUNT] = {};
        // A zero left in a slot would read as black, so all are marked CLR_INVALID before two get
        // a colour.
        for (COLORREF& colour : colours)
            colour = CLR_INVALID;
        colours[QDIRCLR_READONLY] = RGB(0, 110, 40);
        colours[QDIRCLR_DIRECTORY] = RGB(0, 60, 150);
        Send(list, QLBM_SETDIRATTRIBCLRS, 0, colours);
        QDlgDirListA(window, (folder + "\\*.*").c_str(), kListId, 0, DDL_READONLY | DDL_DIRECTORY);
        // Has to follow the listing, which makes the columns, and precede AddTitles, which reads
        // their widths back.
        FitColumns();
        // Drops are accepted by the list's first child window, so that child has to exist by now.
        DragAcceptFiles(GetWindow(list, GW_CHILD), TRUE);
        AddTitles();
    }

    // Removes by name what MakeFolder made. RemoveDirectory takes only an empty directory, so the
    // folder stays if anything else is in it.
    ~DirectoryPanel() override
    {
        for (const Paper& paper : kPapers) {
            const std::string path = folder + '\\' + paper.name;
            // DeleteFile refuses a read-only file, and two of the papers are read-only.
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (paper.size < 0)
                RemoveDirectoryA(path.c_str());
            else
                DeleteFileA(path.c_str());
        }
        RemoveDirectoryA(folder.c_str());
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        // The count comes from the list and not from kPapers, so entries from elsewhere are
        // included.
        if (message == WM_COMMAND && LOWORD(wParam) == kListId && HIWORD(wParam) == QLBN_ADDFILECOMPLETE)
            Say("The folder lists " + std::to_string(Send(list, LB_GETCOUNT)) + " entries");
        return std::nullopt;
    }

private:
    void MakeFolder()
    {
        char temporary[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, temporary);
        // GetTempPath ends its result with a backslash, so the name can follow directly.
        folder = std::string{temporary} + "Office papers";
        // Fails if the folder exists, and the result is ignored: one left from an earlier run is
        // used again.
        CreateDirectoryA(folder.c_str(), nullptr);
        for (const Paper& paper : kPapers) {
            const std::string path = folder + '\\' + paper.name;
            if (paper.size < 0) {
                CreateDirectoryA(path.c_str(), nullptr);
            } else {
                // CREATE_ALWAYS cannot overwrite a read-only file, which a leftover may be. If
                // there is no such file, this call merely fails.
                SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                const HANDLE file =
                    CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
                if (file == INVALID_HANDLE_VALUE)
                    continue;
                // Moving the end of the file gives it its size without writing any content: 48,640
                // bytes for the annual report.
                SetFilePointer(file, paper.size, nullptr, FILE_BEGIN);
                SetEndOfFile(file);
                CloseHandle(file);
            }
            StampTime(path, paper, paper.size < 0);
            if (paper.size >= 0)
                SetFileAttributesA(path.c_str(), paper.attributes);
        }
    }

    // The listing makes its columns from the first one's width; here they share the panel's.
    void FitColumns() const
    {
        // Percentages that add up to 100. With 400 pixels to share, the columns get 112, 60, 76,
        // 124 and 28; the division rounds down, so together they never exceed the width.
        constexpr int kShares[] = {28, 15, 19, 31, 7};
        const int width = Width() - GetSystemMetrics(SM_CXVSCROLL) - 4;
        for (int column = 0; column < 5; ++column)
            Send(list, QLBM_SETCOLUMNWIDTH, column, width * kShares[column] / 100);
    }

    void AddTitles() const
    {
        LPCSTR titles[] = {"Name", "Size", "Type", "Modified", "Attr."};
        int x = 0;
        for (int column = 0; column < 5; ++column) {
            const int width = static_cast<int>(Send(list, QLBM_GETCOLUMNWIDTH, column));
            // With those widths the Size column starts at 112 and its title covers 116 to 172,
            // four pixels in from the left edge.
            const HWND title = AddLabel(titles[column], {x + 4, 0, width - 4, kTitleHeight});
            if (column == 1 || column == 4)
                SetWindowLongA(title, GWL_STYLE, GetWindowLongA(title, GWL_STYLE) | SS_RIGHT);
            x += width;
        }
    }

    std::string folder;
    HWND list;
};

const PanelEntry entry{Slot::Directory, "Directory listing", MakePanel<DirectoryPanel>};

} // namespace
