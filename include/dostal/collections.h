/* Ordered collections of BSTRs, GUIDs, OLE strings, objects and variants, each of which is its own enumerator.
 *
 * They are free-threaded. Elements are copied on the way in and on the way out, and a copy for which there is no memory
 * is left empty; a BSTR is copied whole, every byte of its length. An element whose AddRef, Release or record copy
 * calls back into its collection finds it whole: a call makes its copies before it changes anything, and then acts on
 * the collection as the callback left it, so that an index gone by then is E_INVALIDARG. An element that is being
 * copied out stays whole until its copy is made, though the callback takes it out of the collection. A clone copies no
 * more elements than there were when it began. What the elements let in while the last reference goes is freed too. */
#pragma once

#include <dostal/identifiers.h>

#include <ole2.h>

#ifdef __cplusplus

namespace dostal {

/* The shape of the system's enumerators. A collection's Skip gives S_FALSE whenever it reaches the end. */
template <class Element>
struct IEnumOf : IUnknown {
    virtual HRESULT WINAPI Next(ULONG count, Element* elements, ULONG* fetched) = 0;
    virtual HRESULT WINAPI Skip(ULONG count) = 0;
    virtual HRESULT WINAPI Reset() = 0;
    virtual HRESULT WINAPI Clone(IEnumOf** clone) = 0;
};

/* The system has an interface of this name and shape under another identifier. */
using IEnumGUID = IEnumOf<GUID>;

template <class Element, class Enumerator>
struct ICollOf : IUnknown {
    virtual HRESULT WINAPI Count(long* count) = 0;
    virtual HRESULT WINAPI Add(const Element* items, ULONG count) = 0;

    /* S_FALSE when it was empty already. */
    virtual HRESULT WINAPI Empty() = 0;

    /* The collection's own enumerator, with its one cursor. Clone it for a cursor of your own. */
    virtual HRESULT WINAPI _NewEnum(Enumerator** enumerator) = 0;
};

/* An index out of range is E_INVALIDARG. Inserting and removing leave the cursor at its index, or at the end. */
template <class Element, class Enumerator>
struct ISeqOf : ICollOf<Element, Enumerator> {
    virtual HRESULT WINAPI GetPosition(long* position) = 0;
    virtual HRESULT WINAPI SetPosition(long position) = 0;
    virtual HRESULT WINAPI RemoveAt(ULONG index) = 0;

    /* S_FALSE when there is nothing to insert. */
    virtual HRESULT WINAPI InsertAt(ULONG index, const Element* items, ULONG count) = 0;
    virtual HRESULT WINAPI SetAt(ULONG index, const Element* item) = 0;
};

} /* namespace dostal */

using IEnumBSTR = dostal::IEnumOf<BSTR>;
using IZoEnumGUID = dostal::IEnumGUID;

using ICollBSTR = dostal::ICollOf<BSTR, IEnumBSTR>;
using ICollGUID = dostal::ICollOf<GUID, IZoEnumGUID>;
using ICollString = dostal::ICollOf<LPOLESTR, IEnumString>;
using ICollUnknown = dostal::ICollOf<IUnknown*, IEnumUnknown>;
using ICollVARIANT = dostal::ICollOf<VARIANT, IEnumVARIANT>;

using ISeqBSTR = dostal::ISeqOf<BSTR, IEnumBSTR>;
using ISeqGUID = dostal::ISeqOf<GUID, IZoEnumGUID>;
using ISeqString = dostal::ISeqOf<LPOLESTR, IEnumString>;
using ISeqUnknown = dostal::ISeqOf<IUnknown*, IEnumUnknown>;

#else

/* The same interfaces for C. */
#define ZO_C_INTERFACE(Self, methods)                                                                                  \
    typedef struct Self Self;                                                                                          \
    typedef struct Self##Vtbl {                                                                                        \
        HRESULT(WINAPI* QueryInterface)(Self*, REFIID, void**);                                                        \
        ULONG(WINAPI* AddRef)(Self*);                                                                                  \
        ULONG(WINAPI* Release)(Self*);                                                                                 \
        methods                                                                                                        \
    } Self##Vtbl;                                                                                                      \
    struct Self {                                                                                                      \
        const Self##Vtbl* lpVtbl;                                                                                      \
    }

#define ZO_ENUM_METHODS(Self, Element)                                                                                 \
    HRESULT(WINAPI* Next)(Self*, ULONG, Element*, ULONG*);                                                             \
    HRESULT(WINAPI* Skip)(Self*, ULONG);                                                                               \
    HRESULT(WINAPI* Reset)(Self*);                                                                                     \
    HRESULT(WINAPI* Clone)(Self*, Self**);

#define ZO_COLL_METHODS(Self, Element, Enumerator)                                                                     \
    HRESULT(WINAPI* Count)(Self*, long*);                                                                              \
    HRESULT(WINAPI* Add)(Self*, Element const*, ULONG);                                                                \
    HRESULT(WINAPI* Empty)(Self*);                                                                                     \
    HRESULT(WINAPI* _NewEnum)(Self*, Enumerator**);

#define ZO_SEQ_METHODS(Self, Element, Enumerator)                                                                      \
    ZO_COLL_METHODS(Self, Element, Enumerator)                                                                         \
    HRESULT(WINAPI* GetPosition)(Self*, long*);                                                                        \
    HRESULT(WINAPI* SetPosition)(Self*, long);                                                                         \
    HRESULT(WINAPI* RemoveAt)(Self*, ULONG);                                                                           \
    HRESULT(WINAPI* InsertAt)(Self*, ULONG, Element const*, ULONG);                                                    \
    HRESULT(WINAPI* SetAt)(Self*, ULONG, Element const*);

ZO_C_INTERFACE(IEnumBSTR, ZO_ENUM_METHODS(IEnumBSTR, BSTR));
ZO_C_INTERFACE(IZoEnumGUID, ZO_ENUM_METHODS(IZoEnumGUID, GUID));

ZO_C_INTERFACE(ICollBSTR, ZO_COLL_METHODS(ICollBSTR, BSTR, IEnumBSTR));
ZO_C_INTERFACE(ICollGUID, ZO_COLL_METHODS(ICollGUID, GUID, IZoEnumGUID));
ZO_C_INTERFACE(ICollString, ZO_COLL_METHODS(ICollString, LPOLESTR, IEnumString));
ZO_C_INTERFACE(ICollUnknown, ZO_COLL_METHODS(ICollUnknown, IUnknown*, IEnumUnknown));
ZO_C_INTERFACE(ICollVARIANT, ZO_COLL_METHODS(ICollVARIANT, VARIANT, IEnumVARIANT));

ZO_C_INTERFACE(ISeqBSTR, ZO_SEQ_METHODS(ISeqBSTR, BSTR, IEnumBSTR));
ZO_C_INTERFACE(ISeqGUID, ZO_SEQ_METHODS(ISeqGUID, GUID, IZoEnumGUID));
ZO_C_INTERFACE(ISeqString, ZO_SEQ_METHODS(ISeqString, LPOLESTR, IEnumString));
ZO_C_INTERFACE(ISeqUnknown, ZO_SEQ_METHODS(ISeqUnknown, IUnknown*, IEnumUnknown));

#endif

ZO_BEGIN_DECLS

/* A new collection with copies of the items, which may be NULL when there are none. No registration is needed.
 * CreateEnumString also writes the strings to the debugger. */
HRESULT WINAPI CreateEnumBSTR(const BSTR* items, ULONG count, IEnumBSTR** enumerator);
HRESULT WINAPI CreateEnumGUID(const GUID* items, ULONG count, IZoEnumGUID** enumerator);
HRESULT WINAPI CreateEnumString(const LPCOLESTR* items, ULONG count, IEnumString** enumerator);
HRESULT WINAPI CreateEnumUnknown(IUnknown* const* items, ULONG count, IEnumUnknown** enumerator);
HRESULT WINAPI CreateEnumVARIANT(const VARIANT* items, ULONG count, IEnumVARIANT** enumerator);

/* The object's own IEnumUnknown, or else an adaptor over its IEnumVARIANT for use on one thread at a time. The adaptor
 * fails with DISP_E_TYPEMISMATCH at an element that holds no object. Its Next asks for the variants a few at a time and
 * clears the caller's slots only as far as it has asked, so a count far beyond the elements there are costs nothing. */
HRESULT WINAPI GetEnumUnknown(IUnknown* object, IEnumUnknown** enumerator);

/* Queries the next element of either kind of enumerator. S_FALSE, with `result` untouched, when there is none. */
HRESULT WINAPI EnumUnknown_QueryFirst(IUnknown* object, REFIID iid, void** result);

/* Reserved: E_NOTIMPL. */
HRESULT WINAPI ParseCommandLineAsEnumStringA(LPCSTR commandLine, IEnumString** enumerator);
HRESULT WINAPI ParseCommandLineAsEnumStringW(LPCWSTR commandLine, IEnumString** enumerator);

ZO_END_DECLS
