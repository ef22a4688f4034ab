/*
 * Enumerates a single format, so its whole position is one flag. Next and Skip both move through
 * Advance and answer S_OK when they got the full count, otherwise S_FALSE. Clone and the data
 * object's EnumFormatEtc share CreateFormatEnumerator.
 */
#include "record.h"

namespace {

struct DataObjectFormatEnum : CountedRecord<DataObjectFormatEnum, IEnumFORMATETC> {
    static constexpr REFIID kIid = IID_IEnumFORMATETC;

    // False while the format is still to come, true once it has been passed.
    bool done = false;
    CLIPFORMAT format;

    // Moves past up to `count` formats, and returns how many there were.
    ULONG Advance(ULONG count)
    {
        // A fresh enumerator asked for 3 returns 1, and 0 after that. A count of 0 does not use up
        // the format.
        if (count == 0 || done)
            return 0;
        done = true;
        return 1;
    }
};

HRESULT WINAPI Next(IEnumFORMATETC* face, ULONG count, FORMATETC* formats, ULONG* fetched)
{
    auto* self = DataObjectFormatEnum::From(face);
    if (!self || !ZO_ASSERT(formats, "rgelt != NULL"))
        return E_POINTER;
    // Without `fetched` the status must tell the whole story, which it can for one element.
    // Refused before Advance, so that the position does not move.
    if (!fetched && count != 1)
        return E_INVALIDARG;

    const ULONG supplied = self->Advance(count);
    // At most formats[0] is written: a fresh Next of 3 fills it, sets `fetched` to 1 and returns
    // S_FALSE.
    if (supplied)
        *formats = {self->format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    if (fetched)
        *fetched = supplied;
    return supplied == count ? S_OK : S_FALSE;
}

HRESULT WINAPI Skip(IEnumFORMATETC* face, ULONG count)
{
    auto* self = DataObjectFormatEnum::From(face);
    if (!self)
        return E_POINTER;
    return self->Advance(count) == count ? S_OK : S_FALSE;
}

HRESULT WINAPI Reset(IEnumFORMATETC* face)
{
    auto* self = DataObjectFormatEnum::From(face);
    if (!self)
        return E_POINTER;
    self->done = false;
    return S_OK;
}

// Callers rely on the clone starting at the beginning, wherever the original stands.
HRESULT WINAPI Clone(IEnumFORMATETC* face, IEnumFORMATETC** clone)
{
    const auto* self = DataObjectFormatEnum::From(face);
    return self ? CreateFormatEnumerator(self->format, clone) : E_POINTER;
}

constexpr IEnumFORMATETCVtbl kMethods = {
    .QueryInterface = DataObjectFormatEnum::QueryInterface,
    .AddRef = DataObjectFormatEnum::AddRef,
    .Release = DataObjectFormatEnum::Release,
    .Next = Next,
    .Skip = Skip,
    .Reset = Reset,
    .Clone = Clone,
};

} // namespace

// The new record carries a count of 1, which the caller must release.
HRESULT CreateFormatEnumerator(CLIPFORMAT format, IEnumFORMATETC** enumerator)
{
    if (!ZO_ASSERT(enumerator, "ppenum != NULL"))
        return E_POINTER;
    *enumerator = new DataObjectFormatEnum{{{&kMethods}}, false, format};
    return *enumerator ? S_OK : E_OUTOFMEMORY;
}
