#include "resources.h"

#include <brenvik/diagnostics.h>
#include <incpriv/assertion.h>
#include <incpriv/chars.h>

#include <algorithm>
#include <span>

namespace {

HINSTANCE resourceModule;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);

struct IdRange {
    UINT first;
    UINT last;

    bool Contains(UINT id) const { return id >= first && id <= last; }
};

struct BitmapRow {
    IdRange ids;
    int width;
    COLORREF mask;
};

constexpr BitmapRow kBitmaps[] = {
    {{QCCIDB_ARROW_LEFT, QCCIDB_ARROW_DOWN}, 15, kRed},
    {{QCCIDB_CHECKS_TRANSPARENT, QCCIDB_CHECKS_OPAQUE}, 14, kRed},
    {{QCCIDB_CHECKS_SUNKEN, QCCIDB_CHECKS_SUNKEN}, 16, kRed},
    {{QCCIDB_EDITBAR_FACE, QCCIDB_EDITBAR_FACE}, 16, kYellow},
    {{QCCIDB_SORT_DESCENDING, QCCIDB_SORT_ASCENDING}, 15, kRed},
    {{QCCIDB_EDITBAR_LARGE_FACE, QCCIDB_EDITBAR_LARGE_FACE}, 20, kYellow},
    {{QCCIDB_EDITBAR_SYMBOLS, QCCIDB_EDITBAR_SYMBOLS}, 7, kYellow},
    {{QCCIDB_EDITBAR_LARGE_SYMBOLS, QCCIDB_EDITBAR_LARGE_SYMBOLS}, 12, kGreen},
    {{QCCIDB_SORT_DESCENDING_SOLID, QCCIDB_SORT_ASCENDING_SOLID}, 0, 0}, // only ever used as plain bitmaps
};

constexpr IdRange kMenus{QCCIDR_EDITCELL_MENU, QCCIDR_CHECKLISTBOX_MENU};

// Identifiers of the library that name nothing to be loaded here.
constexpr IdRange kNotLoaded[] = {
    {QCCIDC_NUMBER_EDIT, QCCIDC_NUMBER_SPARE},
    {QCCIDD_NUMBER, QCCIDD_NUMBER},
    {QCCIDM_ACTIVE_COLUMN_1, QCCIDM_ACTIVE_COLUMN_1},
    {QCCIDM_SORT_COLUMN_1, QCCIDM_SORT_COLUMN_1},
    {QCCIDM_ACTIVE_COLUMN_MORE, QCCIDM_COPY_SELECTED},
    {QCCIDM_VIEW_LARGE_ICONS, QCCIDM_AUTO_ARRANGE},
    {QCCIDM_UNDO, QCCIDM_CELL_CURSOR},
    {QCCIDM_TOGGLE_SELECTED, QCCIDM_UNCHECK_ALL},
};

constexpr IdRange kTableStrings[] = {
    {QCCIDS_TIP_ADD, QCCIDS_COLUMN_ERROR},
    {QCCIDS_DIR_FILE, QCCIDS_LOAD_FAILURE_CAPTION},
};

template <class Char>
constexpr const Char* kMakerNames[] = {
    ZO_TEXT(Char, "Torvale Software Pty Ltd"),
    ZO_TEXT(Char, "Torvale Software"),
    ZO_TEXT(Char, "Torvale Group"),
    ZO_TEXT(Char, "Torvale Group"),
};

template <class Char>
constexpr const Char* kMakerAddresses[] = {
    ZO_TEXT(Char, "https://www.torvale.example/software"),
    ZO_TEXT(Char, "www.torvale.example/software"),
    ZO_TEXT(Char, "https://www.torvale.example"),
    ZO_TEXT(Char, "www.torvale.example"),
};

// The fields of a size made with QCCLOAD_FORM. A size with any other bit, a negative one among them, is refused.
constexpr int kFormShift = 28;
constexpr int kFormMask = 3;
constexpr int kSizeMask = 0x00FFFFFF;
constexpr int kFormFields = kFormMask << kFormShift | kSizeMask;

bool AnyContains(std::span<const IdRange> ranges, UINT id)
{
    return std::ranges::any_of(ranges, [id](IdRange range) { return range.Contains(id); });
}

HANDLE LoadImages(UINT id, const BitmapRow& row, int* width, COLORREF* mask, UINT command)
{
    if (!width && !mask)
        return LoadBitmapA(resourceModule, MAKEINTRESOURCEA(id));

    HIMAGELIST list = nullptr;
    if (command != QCCLOADCMD_QUERYSIZE) {
        list = ImageList_LoadImageA(resourceModule, MAKEINTRESOURCEA(id), row.width, 0, row.mask, IMAGE_BITMAP, 0);
        if (!list)
            return nullptr;
    }
    if (width && width != QCCLOAD_IMAGELIST)
        *width = row.width;
    if (mask)
        *mask = row.mask;
    return list;
}

// For the resources that have no size to ask about.
template <class Loader>
HANDLE LoadWith(Loader load, UINT id, UINT command)
{
    ZO_ASSERT(command == QCCLOADCMD_LOAD, "cmd == QCCLOADCMD_LOAD");
    return load(resourceModule, MAKEINTRESOURCEA(id));
}

template <class Char>
int LoadText(UINT id, Char* buffer, int size)
{
    if (AnyContains(kTableStrings, id))
        return ZO_AW(Char, LoadString)(resourceModule, id, buffer, size);

    if (id == QCCIDS_MAKER_NAME || id == QCCIDS_MAKER_ADDRESS) {
        if (size & ~kFormFields)
            return -1;
        const auto& forms = id == QCCIDS_MAKER_NAME ? kMakerNames<Char> : kMakerAddresses<Char>;
        rt::CopyPadded(buffer, forms[size >> kFormShift & kFormMask], size & kSizeMask);
        return size & kSizeMask;
    }

    Trace_PrintfA("Unrecognised id (%d) in _QCCLoadString%c!\n", id, Pick<Char>('A', 'W'));
    return -1;
}

} // namespace

int WINAPI Resources_Initialise(HINSTANCE module)
{
    resourceModule = module;
    return 0;
}

void WINAPI Resources_Uninitialise() { resourceModule = nullptr; }

HANDLE WINAPI _QCCLoadResource(UINT id, int* width, COLORREF* mask, UINT command)
{
    if (id == QCCID_MODULE)
        return resourceModule;
    if (id == QCCIDA_EDITBAR)
        return LoadWith(LoadAcceleratorsA, id, command);
    if (id == QCCIDCUR_EDITCELL)
        return LoadWith(LoadCursorA, id, command);
    if (kMenus.Contains(id))
        return LoadWith(LoadMenuA, id, command);
    for (const BitmapRow& row : kBitmaps) {
        if (row.ids.Contains(id))
            return LoadImages(id, row, width, mask, command);
    }

    if (!AnyContains(kNotLoaded, id))
        Trace_PrintfA("Unrecognised id (%d) in _QCCLoadResource!\n", id);
    return nullptr;
}

int WINAPI _QCCLoadStringA(UINT id, LPSTR buffer, int size) { return LoadText(id, buffer, size); }
int WINAPI _QCCLoadStringW(UINT id, LPWSTR buffer, int size) { return LoadText(id, buffer, size); }
