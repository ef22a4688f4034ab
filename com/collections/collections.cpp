// Makes collections of five element types, and enumerators over arrays of them. Each Enum struct
// is a policy that tells the shared templates the element type, its identifiers and how to copy
// and free an element. CreateCollection picks the policy by class identifier. The CreateEnum
// functions share CreateFilled, which gets a collection from the class factory, adds the items and
// asks the collection for its enumerator.
#define ZO_UNIT "QOEnXXXX"
#include "sequence_enumerator.h"

#include <com/server/class_table.h>
#include <com/strings/bstr_value.h>
#include <dostal/bstr.h>
#include <dostal/ole_string.h>

#include <comcat.h>

#include <span>

namespace {

// The first identifier of each list is the one that the CreateEnum functions ask for.
struct EnumBSTR {
    using Element = BSTR;
    using Enumerator = IEnumBSTR;
    static constexpr REFCLSID kClsid = CLSID_EnumBSTR;
    static constexpr const IID* kEnumeratorIids[] = {&IID_IEnumBSTR};
    static constexpr const IID* kCollectionIids[] = {&IID_ICollBSTR, &IID_ISeqBSTR};
    static constexpr LPCSTR kTraceName = nullptr;

    // The copy is a separate string, so the caller's array can be freed independently of the
    // collection.
    static BSTR Copy(BSTR string) { return CopyBstr(string); }
    static void Free(BSTR& string) { BSTR_Destroy(&string); }
};

struct EnumGUID {
    using Element = GUID;
    using Enumerator = IZoEnumGUID;
    static constexpr REFCLSID kClsid = CLSID_EnumGUID;
    static constexpr const IID* kEnumeratorIids[] = {&IID_IZoEnumGUID, &IID_IEnumGUID};
    static constexpr const IID* kCollectionIids[] = {&IID_ICollGUID, &IID_ISeqGUID};
    static constexpr LPCSTR kTraceName = "_EnumGUID";

    // A GUID owns nothing, so plain assignment copies it and there is nothing to free.
    static GUID Copy(REFGUID guid) { return guid; }
    static void Free(GUID&) {}
};

struct EnumString {
    using Element = LPOLESTR;
    using Enumerator = IEnumString;
    static constexpr REFCLSID kClsid = CLSID_EnumString;
    static constexpr const IID* kEnumeratorIids[] = {&IID_IEnumString};
    static constexpr const IID* kCollectionIids[] = {&IID_ICollString, &IID_ISeqString};
    static constexpr LPCSTR kTraceName = nullptr;

    static LPOLESTR Copy(LPCOLESTR string) { return OleString_Dup(string); }
    static void Free(LPOLESTR& string) { OleString_Destroy(&string); }
};

struct EnumUnknown {
    using Element = IUnknown*;
    using Enumerator = IEnumUnknown;
    static constexpr REFCLSID kClsid = CLSID_EnumUnknown;
    static constexpr const IID* kEnumeratorIids[] = {&IID_IEnumUnknown};
    static constexpr const IID* kCollectionIids[] = {&IID_ICollUnknown, &IID_ISeqUnknown};
    static constexpr LPCSTR kTraceName = "_EnumUnknown";

    // A copy of an interface pointer is one more reference to the same object, which Free gives
    // back. Null elements are allowed and stay null.
    static IUnknown* Copy(IUnknown* object)
    {
        if (object)
            object->AddRef();
        return object;
    }

    static void Free(IUnknown*& object)
    {
        if (object)
            object->Release();
    }
};

struct EnumVARIANT {
    using Element = VARIANT;
    using Enumerator = IEnumVARIANT;
    static constexpr REFCLSID kClsid = CLSID_EnumVARIANT;
    static constexpr const IID* kEnumeratorIids[] = {&IID_IEnumVARIANT};
    static constexpr const IID* kCollectionIids[] = {&IID_ICollVARIANT};
    static constexpr LPCSTR kTraceName = "_EnumVARIANT";

    // Copy has no way to report a failure, so a variant that cannot be copied, for want of memory
    // for instance, becomes VT_EMPTY. The target must be initialised because VariantCopy clears it
    // before it writes.
    static VARIANT Copy(const VARIANT& variant)
    {
        VARIANT copy{};
        return SUCCEEDED(VariantCopy(&copy, const_cast<VARIANT*>(&variant))) ? copy : VARIANT{};
    }

    static void Free(VARIANT& variant) { VariantClear(&variant); }
};

// Tries the kinds in order, one for each level of recursion. The last kind is created without a
// comparison, so the caller must pass the identifier of one of the listed kinds.
template <class Kind, class... Others>
HRESULT CreateOneOf(REFCLSID clsid, LONG* liveObjects, REFIID iid, void** result)
{
    // Has to be decided at compile time: with no kinds left, CreateOneOf<Others...> would have no
    // Kind and would not compile.
    if constexpr (sizeof...(Others) > 0) {
        if (clsid != Kind::kClsid)
            return CreateOneOf<Others...>(clsid, liveObjects, iid, result);
    }
    return HandOut(new SequenceEnumerator<Kind>{liveObjects}, iid, result);
}

void TraceStrings(std::span<const LPOLESTR> strings)
{
    // The array may contain null strings, which print nothing.
    for (const LPCOLESTR string : strings) {
        if (string) {
            OutputDebugStringW(string);
            OutputDebugStringW(L"\n");
        }
    }
}

template <class Kind>
HRESULT CreateFilled(const typename Kind::Element* items, ULONG count, typename Kind::Enumerator** enumerator)
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    // No items at all is valid, even with a null array, and leads to an enumerator of an empty
    // collection.
    if (count && !items)
        return E_INVALIDARG;

    ComPtr<IClassFactory> factory;
    ComPtr<SequenceOf<Kind>> collection;
    HRESULT result = DllGetClassObject(Kind::kClsid, IID_IClassFactory, factory.PutVoid());
    // PutVoid drops the type, so the first collection identifier of a kind must name the interface
    // that SequenceOf<Kind> stands for. Another order in that list would put the wrong interface
    // behind `collection`.
    if (SUCCEEDED(result))
        result = factory->CreateInstance(nullptr, *Kind::kCollectionIids[0], collection.PutVoid());
    if (FAILED(result))
        return result;

    // Only strings are traced. The test is made at compile time because the items of the other
    // kinds do not convert to a span of strings.
    if constexpr (std::is_same_v<Kind, EnumString>)
        TraceStrings({items, count});
    // If adding fails, the caller's pointer is still null from above, and the ComPtr gives up the
    // collection.
    result = collection->Add(items, count);
    return FAILED(result) ? result : collection->_NewEnum(enumerator);
}

} // namespace

HRESULT CreateCollection(const CLSID* clsid, IUnknown* outer, LONG* liveObjects, REFIID iid, void** result)
{
    // A collection is never aggregated: an outer object that asks for IUnknown gets an ordinary one.
    if (const HRESULT status = CheckAggregation(outer, iid, result); FAILED(status))
        return status;
    // EnumVARIANT stands last and is therefore the kind that is made without a comparison.
    return CreateOneOf<EnumString, EnumBSTR, EnumUnknown, EnumGUID, EnumVARIANT>(*clsid, liveObjects, iid, result);
}

HRESULT WINAPI CreateEnumBSTR(const BSTR* items, ULONG count, IEnumBSTR** enumerator)
{
    return CreateFilled<EnumBSTR>(items, count, enumerator);
}

HRESULT WINAPI CreateEnumGUID(const GUID* items, ULONG count, IZoEnumGUID** enumerator)
{
    return CreateFilled<EnumGUID>(items, count, enumerator);
}

HRESULT WINAPI CreateEnumString(const LPCOLESTR* items, ULONG count, IEnumString** enumerator)
{
    // The element type is a pointer to mutable characters, so the cast drops their const. The
    // strings are only read here, and EnumString's Copy duplicates them.
    return CreateFilled<EnumString>(const_cast<const LPOLESTR*>(items), count, enumerator);
}

HRESULT WINAPI CreateEnumUnknown(IUnknown* const* items, ULONG count, IEnumUnknown** enumerator)
{
    return CreateFilled<EnumUnknown>(items, count, enumerator);
}

HRESULT WINAPI CreateEnumVARIANT(const VARIANT* items, ULONG count, IEnumVARIANT** enumerator)
{
    return CreateFilled<EnumVARIANT>(items, count, enumerator);
}

// Neither form writes to the enumerator pointer, so a caller must not read it after the E_NOTIMPL.
HRESULT WINAPI ParseCommandLineAsEnumStringA(LPCSTR, IEnumString**) { return E_NOTIMPL; }
HRESULT WINAPI ParseCommandLineAsEnumStringW(LPCWSTR, IEnumString**) { return E_NOTIMPL; }
