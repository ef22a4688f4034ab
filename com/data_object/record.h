// The data object and its enumerator are plain records behind tables of functions, not classes, because their methods
// must survive a NULL object. Include this first: it asks the system's headers for the C form of the interfaces.
#pragma once

#define CINTERFACE
#define CONST_VTABLE
#define WIN32_LEAN_AND_MEAN
#define ZO_UNIT "QODatObj"

#include <incpriv/assertion.h>

#include <ole2.h>

// A record derives from this, and gives `kIid`, the identifier of its interface.
template <class Record, class Interface>
struct CountedRecord : Interface {
    LONG references = 1;

    // Reports a NULL object.
    static Record* From(Interface* face)
    {
        return ZO_ASSERT(face, "pThis != NULL") ? static_cast<Record*>(face) : nullptr;
    }

    static HRESULT WINAPI QueryInterface(Interface* face, REFIID iid, void** result)
    {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        if (!From(face))
            return CO_E_RELEASED;
        if (iid != IID_IUnknown && iid != Record::kIid)
            return E_NOINTERFACE;
        AddRef(face);
        *result = face;
        return S_OK;
    }

    static ULONG WINAPI AddRef(Interface* face)
    {
        Record* self = From(face);
        return self ? InterlockedIncrement(&self->references) : 0;
    }

    static ULONG WINAPI Release(Interface* face)
    {
        Record* self = From(face);
        if (!self)
            return 0;
        const LONG left = InterlockedDecrement(&self->references);
        if (left == 0) {
            self->lpVtbl = nullptr;
            delete self;
        }
        return left;
    }
};

// A new enumerator of the one format, at its beginning.
HRESULT CreateFormatEnumerator(CLIPFORMAT format, IEnumFORMATETC** enumerator);
