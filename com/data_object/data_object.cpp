/*
 * Serves one block of global memory, in one clipboard format, through IDataObject. Both ways in,
 * GetDataObjectFromHGlobal and GetDataObjectFromMemory, end in Create, which puts the block into a
 * record whose data, size and format then stay as they are until it is deleted. The methods
 * recover the record with From, test the request against it and hand out copies of the bytes, so
 * the block itself stays with the record. SetData and the advise methods answer E_NOTIMPL.
 */
#include "record.h"

#include "global_blocks.h"

#include <dostal/data_object.h>

#include <algorithm>

namespace {

// An aggregate that Create fills in the order of its members; the inherited count starts at 1,
// which is the caller's reference.
struct ZoDataObject : CountedRecord<ZoDataObject, IDataObject> {
    static constexpr REFIID kIid = IID_IDataObject;

    GlobalBlock data;
    // The length given at creation. Copies out of the block go by this and not by GlobalSize,
    // which may report more than was asked for.
    DWORD size;
    CLIPFORMAT format;

    ~ZoDataObject() { ZO_ASSERT(data, "pThis->hData != NULL"); }

    // A medium that merely includes TYMED_HGLOBAL does not match.
    bool Offers(const FORMATETC& request) const
    {
        // Any negative lindex passes, not just -1. The medium is compared whole: TYMED_HGLOBAL |
        // TYMED_ISTREAM is 1 | 4 = 5, which differs from 1 and is refused.
        return request.cfFormat == format && request.dwAspect == DVASPECT_CONTENT && request.lindex < 0 &&
               request.tymed == TYMED_HGLOBAL;
    }
};

HRESULT CheckRequest(const ZoDataObject* self, const FORMATETC* request, const STGMEDIUM* medium)
{
    // From has already reported a NULL self, so it is not asserted again. The pointers are tested
    // before Offers reads through the request.
    if (!self || !ZO_ASSERT(request, "lpfe != NULL") || !ZO_ASSERT(medium, "lpstm != NULL"))
        return E_POINTER;
    return self->Offers(*request) ? S_OK : DV_E_FORMATETC;
}

HRESULT WINAPI GetData(IDataObject* face, FORMATETC* request, STGMEDIUM* medium)
{
    const auto* self = ZoDataObject::From(face);
    if (const HRESULT result = CheckRequest(self, request, medium); FAILED(result))
        return result;
    medium->tymed = TYMED_HGLOBAL;
    // Release passes ownership to the medium, and the null pUnkForRelease below tells the receiver
    // to free the handle itself. As it is a copy, that leaves the record's block alone.
    medium->hGlobal = CopyBlock(self->data, self->size).Release();
    medium->pUnkForRelease = nullptr;
    return medium->hGlobal ? S_OK : E_OUTOFMEMORY;
}

HRESULT WINAPI GetDataHere(IDataObject* face, FORMATETC* request, STGMEDIUM* medium)
{
    const auto* self = ZoDataObject::From(face);
    if (const HRESULT result = CheckRequest(self, request, medium); FAILED(result))
        return result;
    // The caller supplies the memory here, so its medium must hold a global block before the call,
    // whatever the request says.
    if (medium->tymed != TYMED_HGLOBAL)
        return DV_E_TYMED;

    const LockedBlock source{self->data};
    if (!source.Bytes())
        return E_UNEXPECTED;
    // The smaller size keeps the copy inside both blocks: 100 bytes held and a target of 128 move
    // 100.
    if (const LockedBlock target{medium->hGlobal}; target.Bytes())
        Rt_memmove(target.Bytes(), source.Bytes(), std::min<SIZE_T>(GlobalSize(medium->hGlobal), self->size));
    return S_OK;
}

// Callers rely on S_FALSE for a format that is not offered.
HRESULT WINAPI QueryGetData(IDataObject* face, FORMATETC* request)
{
    const auto* self = ZoDataObject::From(face);
    if (!self || !ZO_ASSERT(request, "lpfe != NULL"))
        return E_POINTER;
    // S_FALSE passes SUCCEEDED, so a caller has to compare the answer with S_OK.
    return self->Offers(*request) ? S_OK : S_FALSE;
}

HRESULT WINAPI GetCanonicalFormatEtc(IDataObject* face, FORMATETC* request, FORMATETC* canonical)
{
    if (!ZoDataObject::From(face) || !ZO_ASSERT(request, "lpfeIn != NULL") || !ZO_ASSERT(canonical, "lpfeOut != NULL"))
        return E_POINTER;
    if (request->lindex != -1)
        return DV_E_LINDEX;
    // Zeroing leaves ptd null. The format itself is not copied: the status tells the caller that
    // its own request will do.
    Rt_memset(canonical, 0, sizeof(*canonical));
    return DATA_S_SAMEFORMATETC;
}

HRESULT WINAPI EnumFormatEtc(IDataObject* face, DWORD direction, IEnumFORMATETC** enumerator)
{
    const auto* self = ZoDataObject::From(face);
    if (!self)
        return E_POINTER;
    // Formats for setting are refused because SetData is. The creator checks `enumerator` for
    // NULL.
    return direction == DATADIR_SET ? E_NOTIMPL : CreateFormatEnumerator(self->format, enumerator);
}

// The arguments are deduced from the type of the slot it is assigned to, so one body serves slots
// with different signatures. It does not look at the object, so a NULL one gets E_NOTIMPL too.
template <class... Arguments>
HRESULT WINAPI Unsupported(Arguments...)
{
    return E_NOTIMPL;
}

constexpr IDataObjectVtbl kMethods = {
    .QueryInterface = ZoDataObject::QueryInterface,
    .AddRef = ZoDataObject::AddRef,
    .Release = ZoDataObject::Release,
    .GetData = GetData,
    .GetDataHere = GetDataHere,
    .QueryGetData = QueryGetData,
    .GetCanonicalFormatEtc = GetCanonicalFormatEtc,
    .SetData = Unsupported,
    .EnumFormatEtc = EnumFormatEtc,
    .DAdvise = Unsupported,
    .DUnadvise = Unsupported,
    .EnumDAdvise = Unsupported,
};

// Takes the block from its owner only when it succeeds.
HRESULT Create(GlobalBlock& data, DWORD size, CLIPFORMAT format, IDataObject** object)
{
    *object = data ? new ZoDataObject{{{&kMethods}}, std::move(data), size, format} : nullptr;
    // When new yields null its initialiser does not run, so the block has not been moved out of
    // `data` and still belongs to the caller's variable.
    return *object ? S_OK : E_OUTOFMEMORY;
}

} // namespace

// The tables are constants, so all that is left to do is to tell the first call from the others.
LONG WINAPI InitialiseZoDataObject()
{
    static LONG initialised;
    // The exchange returns the previous value: 0 to the first call and 1 to later ones, even when
    // threads race.
    return InterlockedExchange(&initialised, 1);
}

HRESULT WINAPI GetDataObjectFromHGlobal(HGLOBAL block, IDataObject** object, BOOL takeOwnership)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!block || GlobalFlags(block) == GMEM_INVALID_HANDLE)
        return E_HANDLE;
    const SIZE_T size = GlobalSize(block);
    if (size == 0)
        return E_UNEXPECTED;

    GlobalBlock data = takeOwnership ? GlobalBlock{block} : CopyBlock(block, size);
    const HRESULT result = Create(data, size, CF_TEXT, object);
    // Create left the block in `data`, whose destructor would free it. Letting go here means that
    // after a failure the caller still owns the handle it passed in. A copy is left to the
    // destructor.
    if (FAILED(result) && takeOwnership)
        data.Release();
    return result;
}

HRESULT WINAPI GetDataObjectFromMemory(const void* bytes, DWORD size, IDataObject** object, CLIPFORMAT format)
{
    if (!object)
        return E_POINTER;
    // NULL bytes make an empty object, whatever size came with them; BlockFromBytes skips the copy
    // when the size is 0.
    if (!bytes)
        size = 0;
    GlobalBlock data = BlockFromBytes(bytes, size);
    return Create(data, size, format, object);
}
