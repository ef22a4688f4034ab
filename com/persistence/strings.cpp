/*
 * Saves and loads BSTRs and OLE strings in one format, a ULONG count of bytes and then the bytes.
 * The exported functions only choose how the size is worked out and how the loaded block becomes
 * the caller's string; the shared helpers do the rest.
 */
#include "stream_io.h"

#include <dostal/persistence.h>
#include <incpriv/chars.h>

namespace {

// The bytes that follow the count: the text and its terminator, and none for NULL.
ULONG StoredBstrSize(BSTR string) { return string ? SysStringByteLen(string) + sizeof(OLECHAR) : 0; }
// An empty string counts 2 bytes for its terminator, which tells it from NULL with 0.
ULONG StoredTextSize(LPCOLESTR string) { return string ? (rt::Length(string) + 1) * sizeof(OLECHAR) : 0; }

// Counts just what Save writes: 4 bytes for NULL, and 4 + 8 = 12 for the OLE string "abc".
HRESULT GetSizeMax(ULONG storedSize, ULONG* size)
{
    if (!size)
        return E_POINTER;
    *size = sizeof(storedSize) + storedSize;
    return S_OK;
}

HRESULT Save(IStream* stream, LPCOLESTR string, ULONG size)
{
    if (!stream)
        return E_POINTER;
    StreamPositionGuard guard{stream};
    const HRESULT result = WriteValue(stream, size);
    return guard.Conclude(FAILED(result) ? result : WriteBytes(stream, string, size));
}

// Reads a count and its bytes, and lets `handOut` make the caller's string of them unless it is NULL.
HRESULT Load(IStream* stream, LPOLESTR* string, HRESULT (*handOut)(TaskBlock<OLECHAR>&, ULONG size, LPOLESTR*))
{
    if (!stream || !string)
        return E_POINTER;
    StreamPositionGuard guard{stream};
    *string = nullptr;

    ULONG size;
    // A zero count is a complete record, so the position after it is kept and the string stays
    // NULL.
    if (const HRESULT result = ReadValue(stream, size); FAILED(result) || size == 0)
        return guard.Conclude(result);
    TaskBlock<OLECHAR> text;
    const HRESULT result = ReadText(stream, size, text);
    return guard.Conclude(FAILED(result) ? result : handOut(text, size, string));
}

HRESULT HandOutBstr(TaskBlock<OLECHAR>& text, ULONG size, BSTR* string)
{
    // Without room for a terminator, the subtraction below would wrap to a huge length.
    if (size < sizeof(OLECHAR))
        return STG_E_READFAULT;
    *string = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(text.Get()), size - sizeof(OLECHAR));
    return *string ? S_OK : E_OUTOFMEMORY;
}

// The block itself becomes the caller's string, with no copy, as ReadText has already terminated
// it.
HRESULT HandOutOleString(TaskBlock<OLECHAR>& text, ULONG, LPOLESTR* string)
{
    *string = text.Release();
    return S_OK;
}

} // namespace

HRESULT WINAPI BSTR_GetSizeMax(BSTR string, ULONG* size) { return GetSizeMax(StoredBstrSize(string), size); }
HRESULT WINAPI BSTR_SaveToStream(IStream* stream, BSTR string) { return Save(stream, string, StoredBstrSize(string)); }
HRESULT WINAPI BSTR_LoadFromStream(IStream* stream, BSTR* string) { return Load(stream, string, HandOutBstr); }

HRESULT WINAPI OleString_GetSizeMax(LPCOLESTR string, ULONG* size) { return GetSizeMax(StoredTextSize(string), size); }
HRESULT WINAPI OleString_SaveToStream(IStream* stream, LPCOLESTR string)
{
    return Save(stream, string, StoredTextSize(string));
}
HRESULT WINAPI OleString_LoadFromStream(IStream* stream, LPOLESTR* string)
{
    return Load(stream, string, HandOutOleString);
}
