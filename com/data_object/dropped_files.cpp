// Asks a data object for CF_HDROP in global memory and gives the caller a handle of its own,
// either the provider's or a copy. Once the arguments have passed, a failure leaves *drop null.
#define ZO_UNIT "QODatObj"
#include "global_blocks.h"

#include <dostal/data_object.h>
#include <incpriv/assertion.h>

HRESULT WINAPI DataObject_GetHDrop(IDataObject* object, HGLOBAL* drop)
{
    if (!ZO_ASSERT(object, "pDO != NULL") || !drop)
        return E_INVALIDARG;
    *drop = nullptr;

    FORMATETC request{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    const HRESULT result = object->GetData(&request, &medium);
    if (FAILED(result))
        return result;
    // Without pUnkForRelease the handle is already the receiver's, so it goes on uncopied. This
    // return must stay ahead of the ScopeExit, which would free the block just handed over.
    if (medium.tymed == TYMED_HGLOBAL && !medium.pUnkForRelease) {
        *drop = medium.hGlobal;
        return result;
    }

    // The medium is still the provider's.
    const ScopeExit release{[&] { ReleaseStgMedium(&medium); }};
    if (medium.tymed != TYMED_HGLOBAL)
        return DV_E_TYMED;
    *drop = CopyBlock(medium.hGlobal, GlobalSize(medium.hGlobal)).Release();
    return *drop ? result : E_OUTOFMEMORY;
}
