// Copies of the whole block to the clipboard: as text in the digits of the style, or as the bytes themselves. A block
// whose pages fail to be read puts nothing on the clipboard.
#include "guarded_read.h"
#include "hex_view.h"
#include "items.h"

#include <dostal/data_object.h>
#include <incpriv/com_ptr.h>

#include <algorithm>
#include <climits>
#include <iterator>

namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr HRESULT kUnreadable = HRESULT_FROM_WIN32(ERROR_SWAPERROR); // the system's error of a failed in-page read
constexpr int kLineEndLength = std::size(kLineEnd) - 1;

// The copy's result when the content is not the whole block, or nothing when it is.
std::optional<HRESULT> RefusedContent(UINT content)
{
    switch (content) {
    case QHVCCF_C2C_ALL: return std::nullopt;
    case QHVCCF_C2C_VISIBLE_ONLY:
        Trace_PrintfA("%s: QHVCCF_C2C_VISIBLE_ONLY not currently supported\n", WC_ZOHEXVIEWA);
        return E_NOTIMPL;
    case QHVCCF_C2C_SELECTED_ONLY:
        Trace_PrintfA("%s: QHVCCF_C2C_SELECTED_ONLY not currently supported\n", WC_ZOHEXVIEWA);
        return E_NOTIMPL;
    default: Trace_PrintfA("%s: Unrecognised clipboard content: 0x%04x\n", WC_ZOHEXVIEWA, content); return E_UNEXPECTED;
    }
}

// Hands the object to the clipboard, which keeps a reference of its own.
HRESULT Place(IDataObject* adopted, LPCSTR assertion)
{
    const ComPtr<IDataObject> object{adopted};
    ZO_ASSERT(object, assertion);
    return OleSetClipboard(object);
}

} // namespace

LRESULT HexView::CopyToClipboard(UINT flags, LPCSTR separator) const
{
    const int length = separator ? lstrlenA(separator) : 0;
    switch (const UINT type = flags & QHVCCF_C2C_TYPEMASK) {
    case QHVCCF_C2C_TEXT:
        return length ? CopyText(flags & QHVCCF_C2C_CONTENTMASK, separator, length)
                      : CopyText(flags & QHVCCF_C2C_CONTENTMASK, kLineEnd, kLineEndLength);
    case QHVCCF_C2C_BINARY: return CopyBinary(flags & QHVCCF_C2C_CONTENTMASK);
    default: Trace_PrintfA("%s: Unrecognised clipboard type: 0x%04x\n", WC_ZOHEXVIEWA, type); return 0;
    }
}

// The bytes of one line of the display. Continuous digits and characters have no items, so their lines are taken as
// they are shown; a layout with no room for an item gives lines of 8.
UINT HexView::CopiedBytesPerLine() const
{
    const LineInfo info = CurrentLineInfo();
    UINT bytes;
    if (GroupCode() == QHVS_CONTINUOUS)
        bytes = Has(QHVS_TEXTONLY) ? info.itemsPerLine : info.itemsPerLine / 2;
    else
        bytes = (info.itemsPerLine ? info.itemsPerLine : 8) * DigitsPerItem(GroupCode()) / 2;
    return bytes ? bytes : 8;
}

// No block gives an empty text whatever the content asked for; an empty block does so when its content may be copied.
HRESULT HexView::CopyText(UINT content, LPCSTR separator, int separatorLength) const
{
    ZO_ASSERT(separatorLength, "0 != cbSeparator");
    ZO_ASSERT(separator, "NULL != separator");
    const UINT perLine = CopiedBytesPerLine();
    if (data.pv) {
        if (const auto refused = RefusedContent(content))
            return *refused;
    }
    if (!data.pv || !data.cb) {
        IDataObject* object = nullptr;
        const HRESULT made = GetDataObjectFromMemory("", 1, &object, CF_TEXT);
        if (FAILED(made))
            return made;
        const HRESULT placed = Place(object, "NULL != dataObj");
        return FAILED(placed) ? placed : S_OK;
    }

    // Every byte reserves its digits, its prefix and a blank; every line break the separator; and then the NUL.
    const bool prefixed = Has(QHVS_0x_PREFIX);
    const ULONGLONG count = data.cb;
    const ULONGLONG size = (count - 1) / perLine * separatorLength + 1 + count * ((prefixed ? 2 : 0) + 3);
    GlobalBlock block{size <= INT_MAX ? GlobalAlloc(GMEM_FIXED, static_cast<SIZE_T>(size)) : nullptr};
    if (!block)
        return E_OUTOFMEMORY;

    const HexDigits hex{Has(QHVS_UPPERCASE_HEX)};
    const auto* bytes = static_cast<const BYTE*>(data.pv);
    const ReadGuard guard;
    char* next = static_cast<char*>(block.Get());
    for (UINT offset = 0, column = 0; offset < data.cb; ++offset, ++column) {
        BYTE byte;
        if (!HexView_GuardedCopy(&byte, bytes + offset, 1))
            return kUnreadable;
        if (column == perLine) {
            next = std::copy_n(separator, separatorLength, next);
            column = 0;
        } else if (column) {
            *next++ = ' ';
        }
        if (prefixed)
            next = hex.Prefix(next);
        next = hex.Byte(next, byte);
    }
    *next++ = '\0';
    ZO_ASSERT(next <= static_cast<char*>(block.Get()) + size, "dest <= (char*)hMem + cbTotal");

    IDataObject* object = nullptr;
    if (const HRESULT made = GetDataObjectFromHGlobal(block, &object, TRUE); FAILED(made))
        return made;
    block.Release();
    const HRESULT placed = Place(object, "NULL != dataObj");
    return FAILED(placed) ? placed : S_OK;
}

// Answers the number of bytes copied, which is 0 for a block without an address. The bytes are first copied into a
// block of the view's own while the guard lives, so that a page that fails to be read ends the copy, not the process.
HRESULT HexView::CopyBinary(UINT content) const
{
    if (const auto refused = RefusedContent(content))
        return *refused;
    DebugBlock<BYTE> copy;
    if (data.pv && data.cb) {
        copy.Reset(static_cast<BYTE*>(ZO_ALLOC(data.cb)));
        if (!copy)
            return E_OUTOFMEMORY;
        const ReadGuard guard;
        if (HexView_GuardedCopy(copy, data.pv, data.cb) != data.cb)
            return kUnreadable;
    }
    IDataObject* object = nullptr;
    if (const HRESULT made = GetDataObjectFromMemory(copy ? copy.Get() : data.pv, data.cb, &object, clipboardFormat);
        FAILED(made)) {
        ZO_ASSERT(!object, "NULL == pDataObj");
        return made;
    }
    const HRESULT placed = Place(object, "NULL != pDataObj");
    return FAILED(placed) ? placed : static_cast<HRESULT>(data.pv ? data.cb : 0);
}
