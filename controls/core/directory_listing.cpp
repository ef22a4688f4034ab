#include "directory_listing.h"

#include <brenvik/directory.h>
#include <brenvik/file.h>
#include <brenvik/path.h>
#include <galdry/messages.h>
#include <hoskel/file_image.h>
#include <hoskel/file_size.h>
#include <incpriv/chars.h>
#include <incpriv/owner.h>

namespace {

// Room for a folder, a backslash, a name and the brackets round it, each of them shorter than MAX_PATH.
constexpr int kPathRoom = 2 * MAX_PATH + 8;
constexpr int kTypeRoom = 262;

// Files with any of these are listed only when they are asked for.
constexpr DWORD kUnlistedAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
constexpr DWORD kFilterAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// The colour entry of drives.
constexpr int kDriveColour = 9;

// The optional cells of a row, in their order.
constexpr UINT kDirColumns[] = {QDIRS_SIZE, QDIRS_TYPE, QDIRS_DATE, QDIRS_FOLDER, QDIRS_ATTRIBUTES};

// A text that is never written past its end: a part that does not fit spoils it.
class PathText {
public:
    PathText& operator<<(LPCSTR part)
    {
        const int length = rt::Length(part);
        if (fits && used + length < kPathRoom) {
            rt::Copy(text + used, part);
            used += length;
        } else {
            fits = false;
        }
        return *this;
    }
    PathText& EndInBackslash() { return used && text[used - 1] == '\\' ? *this : *this << "\\"; }

    // Cuts it at its last backslash, which a drive root keeps.
    void CutAtLastBackslash()
    {
        char* last = rt::FindLast(text, '\\');
        if (!last)
            return;
        const bool root = last == text + 2 && text[1] == ':';
        used = static_cast<int>(last - text) + (root ? 1 : 0);
        text[used] = 0;
    }

    explicit operator bool() const { return fits; }
    LPSTR Get() { return text; }
    int Length() const { return used; }

private:
    char text[kPathRoom] = "";
    int used = 0;
    bool fits = true;
};

bool IsFolder(const WIN32_FIND_DATAA& entry) { return entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY; }

bool TooLong(LPCSTR path) { return rt::Length(path, MAX_PATH) >= MAX_PATH; }

// Whether the two name one thing, whatever backslash either ends in.
bool SamePath(LPCSTR first, LPCSTR second)
{
    PathText one;
    PathText other;
    one << first;
    other << second;
    for (PathText* text : {&one, &other}) {
        if (text->Length() > 1 && text->Get()[text->Length() - 1] == '\\' && text->Get()[text->Length() - 2] != ':')
            text->Get()[text->Length() - 1] = 0;
    }
    return lstrcmpiA(one.Get(), other.Get()) == 0;
}

// Which plain files a listing takes. Under DDL_EXCLUSIVE with attributes, a file must share one of them.
bool ListsFile(UINT filter, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return false;
    if (!(attributes & kUnlistedAttributes) && !(filter & DDL_EXCLUSIVE))
        return true;
    if ((filter & DDL_EXCLUSIVE) && (filter & kFilterAttributes))
        return attributes & filter & kFilterAttributes;
    return File_MatchAttributes(filter, attributes);
}

LONG SizeOfFile(const WIN32_FIND_DATAA& entry)
{
    return entry.nFileSizeHigh ? -1 : static_cast<LONG>(entry.nFileSizeLow);
}

// What an entry's columns show besides its name.
struct EntryColumns {
    const WIN32_FIND_DATAA& entry;
    bool folder;
    LPCSTR full;
    LPSTR type;
    LPSTR container;
};

// The cell of one directory column. Counting a folder's size pumps messages, so the control may be gone afterwards.
void FillDirCell(UINT kind, UINT dirStyle, const EntryColumns& source, CellItemA& cell)
{
    switch (kind) {
    case QDIRS_SIZE:
        cell.type = QCCIT_LONG;
        cell.lVal = !source.folder                ? SizeOfFile(source.entry)
                    : dirStyle & QDIRS_FOLDERSIZE ? FileSize_CalcA(source.full, nullptr)
                                                  : -1;
        return;
    case QDIRS_TYPE:
        cell.type = QCCIT_STRING;
        cell.pszVal = source.type;
        return;
    case QDIRS_DATE:
        cell.type = QCCIT_DATETIME;
        FileTimeToLocalFileTime(&source.entry.ftLastWriteTime, &cell.ftVal);
        return;
    case QDIRS_FOLDER:
        cell.type = QCCIT_STRING;
        cell.pszVal = source.container;
        return;
    default:
        cell.type = QCCIT_LONG;
        cell.lVal = static_cast<LONG>(source.entry.dwFileAttributes);
        return;
    }
}

} // namespace

bool PumpOrQuit(const HWND* windows, int count)
{
    // The pump keeps a WM_QUIT's exit code to itself, so the code is read before each window's peek, through that
    // window's filter: the message dispatched for the window before may have posted it. A window that has gone is
    // passed over here, with the pump's own line and its place in the whole array.
    for (int i = 0; i < count; ++i) {
        if (windows[i] && !IsWindow(windows[i])) {
            Trace_PrintfA("YieldLoop(): phwnds[%d] (%p) is not a valid window!\n", i, windows[i]);
            continue;
        }
        MSG pending{};
        const bool quitWaits = PeekMessageA(&pending, windows[i], WM_QUIT, WM_QUIT, PM_NOREMOVE);
        if (YieldLoop(windows + i, 1, 0, 0, PM_REMOVE, nullptr, nullptr)) {
            PostQuitMessage(quitWaits ? static_cast<int>(pending.wParam) : 0);
            return false;
        }
    }
    return true;
}

LRESULT DirectoryControl::Complete(LRESULT result) const
{
    AskParent(QLBN_ADDFILECOMPLETE);
    return result;
}

int DirectoryControl::AddEntry(LPCSTR path, const WIN32_FIND_DATAA& entry, int place, bool single)
{
    if (!InDirectoryMode())
        return -1;
    const bool ignoredCase = ExchangeIgnoreCase(true);

    char found[kPathRoom] = "";
    File_GetFolderA(path, found);
    const bool folder = IsFolder(entry);
    PathText full;
    if (single && folder && SamePath(found, path))
        full << found;
    else
        (full << found).EndInBackslash() << entry.cFileName;

    PathText name;
    const LPCSTR shown = dirStyle & QDIRS_FULLPATH ? full.Get() : entry.cFileName;
    if (folder && !(dirStyle & QDIRS_PLAINNAMES))
        name << "[" << shown << "]";
    else
        name << shown;

    PathText container;
    if (FolderWithoutEnd()) {
        container << full.Get();
        container.CutAtLastBackslash();
    } else if (single && folder) {
        container << found;
    } else {
        (container << found).EndInBackslash();
    }

    char type[kTypeRoom] = "";
    ULONG typeSize = kTypeRoom;
    const bool images = ShowsFileImages();
    const int image =
        images || (dirStyle & QDIRS_TYPE) ? FileImage_GetIndexA(full.Get(), type, &typeSize) : QCCIV_NO_IMAGE;

    // The row is inserted whole, each cell going on from the one before it, so that the control can keep the cells
    // together whatever the parent does while they are stored; a folder's size, whose counting pumps messages, is
    // counted before the row is in the list.
    CellItemA cells[1 + std::size(kDirColumns)] = {
        {.mask = QCCIF_TYPE | QCCIF_TEXTCLR | (images ? QCCIF_IMAGE : 0u),
         .nItem = place,
         .image = image,
         .clrText = GetDirAttribColour(dirColours.data(), dirStyle & QDIRS_COLOURS, entry.dwFileAttributes),
         .type = QCCIT_STRING,
         .pszVal = name.Get()}};
    int count = 1;
    const bool fits = full && name && container;
    const EntryColumns source{entry, folder, full.Get(), type, container.Get()};
    for (const UINT kind : kDirColumns) {
        if (!fits || !(dirStyle & kind))
            continue;
        CellItemA& cell = cells[count] = cells[count - 1];
        cell.nSubItem = count++;
        FillDirCell(kind, dirStyle, source, cell);
    }
    const int item = fits && Alive() ? InsertDirRow({cells, static_cast<size_t>(count)}) : -1;

    ExchangeIgnoreCase(ignoredCase);
    return item;
}

int DirectoryControl::AddFile(LPCSTR path)
{
    if (!path || TooLong(path))
        return -1;
    WIN32_FIND_DATAA entry{};
    const FindHandle search{FindFirstFileA(path, &entry)};
    if (!search)
        return -1;
    return AddEntry(path, entry, IsSorted() ? -2 : -1, true);
}

LRESULT DirectoryControl::OnAddFile(LPCSTR path)
{
    const int item = AddFile(path);
    return Alive() ? Complete(item >= 0 ? 0 : LB_ERR) : LB_ERR;
}

bool DirectoryControl::NextEntry(bool first)
{
    HWND windows[] = {hwnd, hwndChild};
    return Alive() && (first || PumpOrQuit(windows, hwndChild ? 2 : 1)) && Alive();
}

bool DirectoryControl::ListFolders(LPCSTR path)
{
    char found[kPathRoom] = "";
    File_GetFolderA(path, found);
    PathText pattern;
    (pattern << found).EndInBackslash() << "*.*";
    if (!pattern)
        return true;

    WIN32_FIND_DATAA entry{};
    const FindHandle search{FindFirstFileA(pattern.Get(), &entry)};
    if (!search)
        return true;
    bool first = true;
    do {
        if (!IsFolder(entry) || File_IsDotsA(entry.cFileName, 0))
            continue;
        if (!NextEntry(std::exchange(first, false)))
            return false;
        AddEntry(found, entry, FolderPlace(), false);
    } while (FindNextFileA(search, &entry));
    return Alive();
}

bool DirectoryControl::ListFiles(UINT attributes, LPCSTR path)
{
    WIN32_FIND_DATAA entry{};
    const FindHandle search{FindFirstFileA(path, &entry)};
    if (!search)
        return true;
    bool first = true;
    do {
        if (!ListsFile(attributes, entry.dwFileAttributes))
            continue;
        if (!NextEntry(std::exchange(first, false)))
            return false;
        AddEntry(path, entry, -2, false);
    } while (FindNextFileA(search, &entry));
    return Alive();
}

void DirectoryControl::ListDrives()
{
    SetErrorMode(SEM_FAILCRITICALERRORS);
    for (char letter = 'a'; letter <= 'z' && Alive(); ++letter) {
        char root[] = "?:\\";
        root[0] = letter;
        char label[MAX_PATH] = "";
        const bool labelled = dirStyle & QDIRS_VOLUMELABEL;
        const bool read = GetVolumeInformationA(root, labelled ? label : nullptr, labelled ? MAX_PATH : 0, nullptr,
                                                nullptr, nullptr, nullptr, 0);
        if (!read && Drive_IsFloppy(letter) != 1)
            continue;

        PathText name;
        CellItemA cell{
            .mask = QCCIF_TYPE | QCCIF_TEXTCLR, .nItem = -1, .clrText = dirColours[kDriveColour], .type = QCCIT_STRING};
        if (dirStyle & QDIRS_PLAINNAMES) {
            const char drive[] = {letter, ':', 0};
            name << drive;
            if (labelled)
                name << "  " << label;
            char type[kTypeRoom] = "";
            ULONG typeSize = kTypeRoom;
            cell.mask |= QCCIF_IMAGE;
            cell.image = FileImage_GetIndexA(root, type, &typeSize);
        } else {
            const char drive[] = {'[', '-', letter, '-', ']', 0};
            name << drive;
        }
        cell.pszVal = name.Get();
        InsertDirRow({&cell, 1});
    }
}

LRESULT DirectoryControl::OnDir(UINT attributes, LPCSTR path)
{
    if (!path) {
        const LRESULT result = InDirectoryMode() ? 0 : -1;
        SetDirectoryMode(false);
        return Complete(result);
    }

    {
        const WaitCursor cursor;
        MakeDirColumns();
        if (!Alive())
            return 0;
        SetDirectoryMode(true);

        // A path too long to name anything is taken as one that finds nothing.
        bool going = !TooLong(path);
        if (going && (attributes & DDL_DIRECTORY))
            going = ListFolders(path);
        if (going && (attributes & DDL_DRIVES))
            ListDrives();
        if (going && !(attributes & (DDL_DIRECTORY | DDL_DRIVES)))
            ListFiles(attributes, path);
    }
    return Alive() ? Complete(0) : 0;
}

BOOL WINAPI DirectoryControl::AddDropped(HWND window, LPCSTR path, LPARAM)
{
    const auto control = FindControl<DirectoryControl>(window);
    return control && control->Alive() && control->AddFile(path) >= 0;
}

LRESULT DirectoryControl::OnDropFiles(HDROP drop)
{
    if (!InDirectoryMode())
        return -1;
    SetActiveWindow(hwnd);
    HWND windows[] = {hwnd, hwndChild};
    BOOL busy = bBusy;
    const UINT files = DropFilesA(windows, hwndChild ? 2 : 1, drop, AddDropped, 0, TRUE, TRUE, &busy);
    bBusy = busy;
    return Alive() ? Complete(files ? 0 : 1) : 0;
}
