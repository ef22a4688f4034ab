#pragma once

#include <hoskel/file_image.h>
#include <lumret/list_box.h>
#include <tests/support/memory.h>
#include <tests/support/pixels.h>
#include <tests/support/temp_directory.h>
#include <tests/support/window.h>

#include <shlobj.h>

#include <algorithm>
#include <string>

inline constexpr DWORD kAllColumns = QDIRS_SIZE | QDIRS_TYPE | QDIRS_DATE | QDIRS_FOLDER | QDIRS_ATTRIBUTES;

// A drop of the given paths, as the shell hands it over.
inline HDROP MakeDrop(const Strings& paths)
{
    std::string names;
    for (const std::string& path : paths)
        names += path + '\0';
    names += '\0';
    const auto drop = static_cast<DROPFILES*>(GlobalAlloc(GPTR, sizeof(DROPFILES) + names.size()));
    *drop = {.pFiles = sizeof(DROPFILES)};
    CopyMemory(drop + 1, names.data(), names.size());
    return As<HDROP>(drop);
}

// What the lister should find for a file: its attributes, size and local write time.
inline WIN32_FIND_DATAA Found(const std::string& path)
{
    WIN32_FIND_DATAA entry{};
    const HANDLE search = FindFirstFileA(path.c_str(), &entry);
    REQUIRE(search != INVALID_HANDLE_VALUE);
    FindClose(search);
    return entry;
}

inline ULONGLONG Ticks(const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

inline std::string TypeOf(const std::string& path)
{
    char type[262] = "";
    ULONG size = sizeof type;
    FileImage_GetIndexA(path.c_str(), type, &size);
    return type;
}

// A cell as QLBM_GETITEM or QLVM_GETITEMA gives it. Its text stays until the next read.
inline CellItemA ReadCell(HWND list, UINT message, int item, int column, UINT mask)
{
    static char text[1024];
    text[0] = 0;
    CellItemA cell{.mask = mask, .nItem = item, .nSubItem = column, .pszVal = text, .cchTextMax = sizeof text};
    CHECK(Send(list, message, 0, &cell));
    return cell;
}

// A folder of text files, a log, a hidden and a read-only file, and two subfolders.
struct Tree {
    Tree()
    {
        folder.AddFile("a.txt", "alpha");
        folder.AddFile("b.TXT", "bravo bravo");
        folder.AddFile("c.log", "charlie");
        folder.AddFile("hidden.txt", "h");
        folder.AddFile("ro.txt", "read only");
        folder.AddFile("sub\\inner.txt", "0123456789");
        folder.AddFile("sub\\deeper\\more.txt", "01234");
        folder.AddDirectory("Zed");
        SetFileAttributesA((folder / "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
        SetFileAttributesA((folder / "ro.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    }

    std::string operator/(std::string_view name) const { return folder / name; }

    TempDirectory folder;
};

struct ListingFixture : Tree {
    ListingFixture() { REQUIRE(InitialiseZoListBoxA(GetModuleHandleA(nullptr)) > 0); }

    HWND Make(DWORD style = LBS_NOTIFY | WS_BORDER | WS_VSCROLL)
    {
        if (list)
            DestroyWindow(list);
        list = parent.Add(WC_ZOLISTBOXA, style, "", {10, 10, 610, 450});
        REQUIRE(list);
        parent.Clear();
        return list;
    }

    LRESULT Dir(UINT attributes, const std::string& path) const { return Send(list, LB_DIR, attributes, path.c_str()); }

    CellItemA Cell(int item, int column) const
    {
        return ReadCell(list, QLBM_GETITEM, item, column, QCCIF_TYPE | QCCIF_TEXT | QCCIF_TEXTCLR | QCCIF_IMAGE);
    }

    std::string Text(int item, int column = 0) const
    {
        const CellItemA cell = Cell(item, column);
        return cell.type == QCCIT_STRING ? cell.pszVal : "<" + std::to_string(cell.type) + ">";
    }

    Strings Names() const
    {
        Strings names;
        for (int item = 0; item < Send(list, LB_GETCOUNT); ++item)
            names.push_back(Text(item));
        return names;
    }

    int Completions() const { return parent.Count(QLBN_ADDFILECOMPLETE); }

    ParentWindow parent;
    HWND list = nullptr;
};
