// Directory listings in the list controls: a row for each file, folder or drive, with cells for its size, type,
// date, folder and attributes. The walk over the folders and the rows it makes are the same in both controls; what
// differs, each control supplies.
#pragma once

#include "list_control.h"

#include <shellapi.h>

#include <span>

// Pumps a message for each window, as YieldLoop does. False when the application is ending; WM_QUIT is then posted
// again with its exit code.
bool PumpOrQuit(const HWND* windows, int count);

class DirectoryControl : public ListControl {
public:
    using ListControl::ListControl;

    // LB_DIR, LB_ADDFILE and WM_DROPFILES, with the parent told when each is done.
    LRESULT OnDir(UINT attributes, LPCSTR path);
    LRESULT OnAddFile(LPCSTR path);
    LRESULT OnDropFiles(HDROP drop);

protected:
    // Whether the rows are a listing.
    virtual bool InDirectoryMode() const = 0;
    virtual void SetDirectoryMode(bool on) = 0;
    // The ignore-case flag; gives the previous one.
    virtual bool ExchangeIgnoreCase(bool ignore) = 0;
    virtual bool IsSorted() const = 0;
    // The place of a folder that a listing finds.
    virtual int FolderPlace() const = 0;
    // Whether the name cell holds the file's icon.
    virtual bool ShowsFileImages() const = 0;
    // The Folder cell shows the containing folder without its "\", rather than the folder as it was found.
    virtual bool FolderWithoutEnd() const = 0;
    // Lays the columns out for the style, before a listing.
    virtual void MakeDirColumns() = 0;
    // Inserts a row of the cells, from column 0 on: its index once all are stored, or -1 when it is not in the list
    // then.
    virtual int InsertDirRow(std::span<const CellItemA> cells) = 0;

private:
    struct Search;

    int AddEntry(LPCSTR path, const WIN32_FIND_DATAA& entry, int place, bool single);
    int AddFile(LPCSTR path);
    // False when the listing is to stop.
    bool ListFolders(LPCSTR path);
    bool ListFiles(UINT attributes, LPCSTR path);
    void ListDrives();
    bool NextEntry(bool first);
    LRESULT Complete(LRESULT result) const;

    static BOOL WINAPI AddDropped(HWND window, LPCSTR path, LPARAM value);
};
