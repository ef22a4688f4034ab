// For the controls that list files: their colours, and files that are dropped.
#include "control.h"
#include "directory_listing.h"

#include <galdry/messages.h>
#include <incpriv/chars.h>

namespace {

// The most telling attribute comes first.
constexpr struct {
    DWORD attribute;
    int entry;
} kAttributeColours[] = {
    {FILE_ATTRIBUTE_SYSTEM, QDIRCLR_SYSTEM},         {FILE_ATTRIBUTE_HIDDEN, QDIRCLR_HIDDEN},
    {FILE_ATTRIBUTE_READONLY, QDIRCLR_READONLY},     {FILE_ATTRIBUTE_TEMPORARY, QDIRCLR_TEMPORARY},
    {FILE_ATTRIBUTE_COMPRESSED, QDIRCLR_COMPRESSED}, {FILE_ATTRIBUTE_ARCHIVE, QDIRCLR_ARCHIVE},
};

constexpr UINT kCountOfFiles = 0xFFFFFFFF;

// Shows for the length of its scope that a window is busy, in the ways asked for.
class BusyScope {
public:
    BusyScope(HWND window, bool disable, bool waitCursor, BOOL* flag)
        : disabled{disable ? window : nullptr}, waitCursor{waitCursor}, flag{flag}
    {
        if (flag)
            *flag = TRUE;
        if (disabled)
            EnableWindow(disabled, FALSE);
        if (waitCursor)
            previousCursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    ~BusyScope()
    {
        if (disabled)
            EnableWindow(disabled, TRUE);
        if (flag)
            *flag = FALSE;
        if (waitCursor)
            SetCursor(previousCursor);
    }

    bool Shows() const { return disabled || previousCursor; }

private:
    const HWND disabled;
    const bool waitCursor;
    BOOL* const flag;
    HCURSOR previousCursor = nullptr;
};

template <class Char>
UINT DropFiles(HWND* windows, int count, HDROP drop, ZO_AW_TYPE(Char, DropFileProc) callback, LPARAM value,
               BOOL disable, BOOL waitCursor, BOOL* busy)
{
    if (!windows || count < 1 || !drop || !callback) {
        Trace_PrintfA("DropFiles(): Invalid parameter. One of phwnds (%p), cwnds (%d), hDrop (%p), pfnAddFile(%p)!\n",
                      windows, count, drop, callback);
        return 0;
    }

    const UINT files = ZO_AW(Char, DragQueryFile)(drop, kCountOfFiles, nullptr, 0);
    const BusyScope busyScope{windows[0], disable != FALSE, waitCursor != FALSE, busy};
    const Owner<HDROP, DragFinish> ownedDrop{drop};
    for (UINT i = 0; i < files; ++i) {
        // A name cut to fit would be the name of another file, so one that does not fit is passed over.
        Char path[MAX_PATH] = {};
        const bool fits = ZO_AW(Char, DragQueryFile)(drop, i, nullptr, 0) < MAX_PATH;
        if (fits)
            ZO_AW(Char, DragQueryFile)(drop, i, path, MAX_PATH);
        if (busyScope.Shows() && !PumpOrQuit(windows, count))
            break;
        if (fits)
            callback(windows[0], path, value);
    }
    return files;
}

} // namespace

COLORREF WINAPI GetDirAttribColour(const COLORREF colours[QDIRCLR_COUNT], BOOL enabled, DWORD attributes)
{
    if (!enabled)
        return CLR_INVALID;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return colours[QDIRCLR_DIRECTORY];
    for (const auto& [attribute, entry] : kAttributeColours) {
        if ((attributes & attribute) && IsValidColour(colours[entry]))
            return colours[entry];
    }
    return colours[QDIRCLR_NORMAL];
}

UINT WINAPI DropFilesA(HWND* windows, int count, HDROP drop, DropFileProcA callback, LPARAM value, BOOL disable,
                       BOOL waitCursor, BOOL* busy)
{
    return DropFiles<CHAR>(windows, count, drop, callback, value, disable, waitCursor, busy);
}

UINT WINAPI DropFilesW(HWND* windows, int count, HDROP drop, DropFileProcW callback, LPARAM value, BOOL disable,
                       BOOL waitCursor, BOOL* busy)
{
    return DropFiles<WCHAR>(windows, count, drop, callback, value, disable, waitCursor, busy);
}
