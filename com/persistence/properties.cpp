/*
 * Stores a property as one record, a byte count, the name and then the variant, and reads such a
 * record back. One position guard spans both halves, so a value that fails also takes back the
 * name that went before it.
 */
#include "stream_io.h"

#include <com/strings/wide_text.h>
#include <dostal/persistence.h>

namespace {

HRESULT SaveName(IStream* stream, LPCOLESTR name)
{
    const ULONG size = rt::Length(name) * sizeof(OLECHAR);
    // Rounds up to a multiple of four: 3 characters are 6 bytes and stored as 8, while 4
    // characters are 8 already and go out with no terminator.
    const ULONG paddedSize = (size + 3) & ~3ul;
    const HRESULT result = WriteValue(stream, paddedSize);

    // The padding is one character at most, so the terminator serves for it.
    return FAILED(result) ? result : WriteBytes(stream, name, paddedSize);
}

HRESULT LoadName(IStream* stream, TaskBlock<OLECHAR>& name)
{
    ULONG size;
    if (const HRESULT result = ReadValue(stream, size); FAILED(result))
        return result;
    return size % sizeof(OLECHAR) != 0 || size > kMaxStringBytes ? STG_E_READFAULT : ReadText(stream, size, name);
}

} // namespace

HRESULT WINAPI Property_GetSizeMax(LPCOLESTR name, const VARIANT* value, ULONG* size)
{
    if (!name || !size)
        return E_POINTER;
    if (!*name)
        return E_INVALIDARG;
    *size = 0;
    return VARIANT_GetSizeMax(value, size);
}

HRESULT WINAPI Property_SaveToStream(IStream* stream, LPCOLESTR name, const VARIANT* value)
{
    if (!stream || !name)
        return E_POINTER;
    if (!*name)
        return E_INVALIDARG;

    StreamPositionGuard guard{stream};
    // A missing value is saved as VT_EMPTY, so that a record still has both halves.
    const VARIANT empty{};
    const HRESULT result = SaveName(stream, name);
    return guard.Conclude(FAILED(result) ? result : VARIANT_SaveToStream(stream, value ? value : &empty));
}

HRESULT WINAPI Property_LoadFromStream(IStream* stream, LPOLESTR* name, VARIANT* value)
{
    if (!stream || !name || !value)
        return E_POINTER;
    StreamPositionGuard guard{stream};
    *name = nullptr;
    VariantInit(value);

    TaskBlock<OLECHAR> loadedName;
    HRESULT result = LoadName(stream, loadedName);
    if (SUCCEEDED(result))
        result = VARIANT_LoadFromStream(stream, value);
    // The name is handed over only once the value has loaded too; until then the caller's pointer
    // stays NULL.
    if (SUCCEEDED(result))
        *name = loadedName.Release();
    return guard.Conclude(result);
}
