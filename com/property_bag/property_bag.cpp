/*
 * Keeps named variants in memory and hands them out by name, converted on request, and can fill
 * itself from a stream. Write and Load put their values in through Add, and Item takes its value
 * out through Read, so the rules for duplicates and lending stand in one place each. Methods that
 * touch the list take the object's lock first. Values may belong to foreign objects that call
 * back, which decides the order of many steps.
 */
#include "property_list.h"

#include <com/core/object.h>
#include <com/persistence/stream_io.h>
#include <com/server/class_table.h>
#include <dostal/collections.h>
#include <dostal/error_info.h>
#include <dostal/persistence.h>
#include <dostal/property_bag.h>

namespace {

constexpr OLECHAR kErrorSource[] = L"Torvale Software PropertyBag Implementation";

// The version is at offset 0 and the count at offset 4, after three filler bytes. Loading looks at
// no other field.
struct StreamedBagHeader {
    static constexpr BYTE kVersion = 1;

    BYTE version;
    BYTE unused[3];
    DWORD count;
    BYTE reserved[8];
};
static_assert(sizeof(StreamedBagHeader) == 16);

// Sets the thread's error information, and passes the result on.
HRESULT Explain(HRESULT result, LPCOLESTR description, REFIID iid = IID_IPropertyBagEdit)
{
    ErrorInfo_SetW(description, kErrorSource, iid);
    return result;
}

// Tells a caller's error log, when there is one, and passes the result on.
HRESULT Log(HRESULT result, LPCOLESTR description, IErrorLog* log, LPCOLESTR name)
{
    // The log is only an extra: if the record cannot be made, the caller still gets the original
    // result.
    if (EXCEPINFO record;
        log && SUCCEEDED(EXCEPINFO_InitW(&record, 0, result, kErrorSource, description, nullptr, 0))) {
        log->AddError(name, &record);
        EXCEPINFO_Clear(&record);
    }
    return result;
}

// Both failures return without Conclude, so the guard winds the stream back to the start of the
// header. Any read failure, a short one included, becomes E_FAIL.
HRESULT ReadHeader(IStream* stream, StreamedBagHeader& header)
{
    StreamPositionGuard guard{stream};
    if (FAILED(ReadValue(stream, header)))
        return E_FAIL;
    if (header.version != StreamedBagHeader::kVersion) {
        return Explain(CONVERT10_E_OLESTREAM_FMT,
                       L"_PropData bag could not be loaded from the stream. Header information invalid",
                       IID_IPersistStream);
    }
    return guard.Conclude(S_OK);
}

template <class Threading>
class PropertyBag final
    : public ComObject<Threading, IPropertyBag, IPropertyBagEdit, ISupportErrorInfo, IPersistStream> {
public:
    static HRESULT Create(REFCLSID clsid, LONG* liveObjects, REFIID iid, void** result)
    {
        ComPtr<PropertyBag> bag{new PropertyBag{clsid, liveObjects}};
        // A bag whose list got no memory is unusable, so it is dropped here and HandOut receives a
        // null pointer, as when the bag itself could not be made.
        if (bag && !bag->properties.IsReady())
            bag.Reset();
        return HandOut(bag.Detach(), iid, result);
    }

    HRESULT WINAPI Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override
    {
        if (!name || !value)
            return E_POINTER;
        const auto lock = this->Locked();
        Property* property = properties.Find(name);
        if (!property)
            return Log(E_INVALIDARG, L"The property could not be found", log, name);
        // Copying an object calls its AddRef, which may come back and remove this very property.
        // The loan keeps the value whole meanwhile, but `property` must not be used after that, as
        // the list may have moved.
        LentValues::Loan stored{properties.Loans(), property->value};
        // The type in the caller's variant is the request: VT_EMPTY takes the value as it is
        // stored, while VT_BSTR turns a stored VT_I4 of 5 into "5".
        if (value->vt == VT_EMPTY)
            return VariantCopy(value, &stored.Value());

        const HRESULT result = VariantChangeType(value, &stored.Value(), 0, value->vt);
        return FAILED(result) ? Log(result, L"The property could not be coerced to the type requested", log, name)
                              : result;
    }

    HRESULT WINAPI Write(LPCOLESTR name, VARIANT* value) override
    {
        if (!name || !value)
            return E_POINTER;
        // Add's S_FALSE, for an existing or an empty name, is a success and becomes S_OK here;
        // every failure becomes E_FAIL.
        return FAILED(Add(name, value)) ? E_FAIL : S_OK;
    }

    HRESULT WINAPI Count(long* count) override
    {
        if (!count)
            return E_POINTER;
        const auto lock = this->Locked();
        *count = properties.All().size();
        return S_OK;
    }

    HRESULT WINAPI Remove(LPCWSTR name) override
    {
        // A missing name gives S_FALSE, which passes SUCCEEDED, while a name that is not in the
        // bag gives E_FAIL.
        if (!name || !*name)
            return S_FALSE;
        const auto lock = this->Locked();
        Property* property = properties.Find(name);
        if (!property)
            return E_FAIL;
        properties.Remove(property);
        return S_OK;
    }

    HRESULT WINAPI Empty() override
    {
        const auto lock = this->Locked();
        if (properties.All().empty())
            return Explain(S_FALSE, L"_PropData bag is already empty (warning only)");
        properties.Clear();
        return S_OK;
    }

    HRESULT WINAPI Add(LPCWSTR name, VARIANT* value) override
    {
        if (!value)
            return E_POINTER;
        if (!name || !*name)
            return Explain(S_FALSE, L"Did not add a property, as the name was empty or unspecified (warning only)");

        // The copy is made aside, so that its failure leaves the bag as it was.
        const auto lock = this->Locked();
        OwnedVariant copy;
        const HRESULT copied = VariantCopy(&copy, value);
        // The search comes after the copy, because copying may run foreign code that changes the
        // bag and would leave an earlier pointer stale. If the copy failed, an existing name
        // returns the copy's own error, and a new name gets E_FAIL.
        if (Property* property = properties.Find(name)) {
            if (FAILED(copied))
                return copied;
            // The new value is in place before the old one is freed, so an object that calls back
            // while it is released finds a whole property. Freeing goes through the loans because
            // a Read may still be copying the old value.
            VARIANT old = std::exchange<VARIANT>(property->value, copy.Detach());
            properties.Loans().Free(old);
            return Explain(S_FALSE, L"The property already exists (warning only)");
        }
        if (FAILED(copied) || !properties.Append(name, copy))
            return E_FAIL;
        // Replacing a value need not set this, as the property it replaces was appended and set it
        // then. Loading sets it too, since it also goes through Add.
        dirty = true;
        return S_OK;
    }

    HRESULT WINAPI Item(LPCWSTR name, VARIANT* value) override
    {
        if (!value)
            return E_POINTER;
        // VT_EMPTY makes Read hand out the stored type unconverted. What the variant held before
        // is not freed, so it counts as output only.
        VariantInit(value);
        return Read(name, value, nullptr);
    }

    HRESULT WINAPI _NewEnum(IEnumString** enumerator) override
    {
        if (!enumerator)
            return E_POINTER;
        *enumerator = nullptr;

        ComPtr<ICollString> names;
        HRESULT result =
            CoCreateInstance(CLSID_EnumString, nullptr, CLSCTX_INPROC_SERVER, IID_ICollString, names.PutVoid());
        if (FAILED(result)) {
            return Explain(result, L"Failed to create an instance of the Torvale Software EnumString class. "
                                   L"Please ensure it is registered correctly");
        }
        // The lock is taken only for the walk over the list, after the collection has been
        // created. Names go in one at a time, in the order of their arrival.
        const auto lock = this->Locked();
        for (const Property& property : properties.All()) {
            result = names->Add(&property.name, 1);
            if (FAILED(result))
                return Explain(result, L"Failed to add one or more properties to the string enumerator");
        }
        return names->_NewEnum(enumerator);
    }

    // FindInterface adds no reference, so there is nothing to release after asking.
    HRESULT WINAPI InterfaceSupportsErrorInfo(REFIID iid) override { return FindInterface(iid) ? S_OK : S_FALSE; }

    HRESULT WINAPI GetClassID(CLSID* result) override
    {
        if (!result)
            return E_POINTER;
        *result = clsid;
        return S_OK;
    }

    HRESULT WINAPI IsDirty() override
    {
        const auto lock = this->Locked();
        return dirty ? S_OK : S_FALSE;
    }

    // A failure keeps the properties before it, and leaves the stream at the record that failed.
    HRESULT WINAPI Load(IStream* stream) override
    {
        if (!stream)
            return E_POINTER;
        StreamedBagHeader header;
        HRESULT result = ReadHeader(stream, header);
        const auto lock = this->Locked();
        // The properties join those already in the bag. After a failed header the first test stops
        // the loop before the unset count is read. A count that is too large reserves nothing and
        // ends at the first record that cannot be read.
        for (DWORD i = 0; SUCCEEDED(result) && i < header.count; ++i)
            result = LoadProperty(stream);
        // The last record may have given S_FALSE for a name that was already there, which is no
        // failure of the load.
        return FAILED(result) ? result : S_OK;
    }

    HRESULT WINAPI Save(IStream*, BOOL) override { return E_NOTIMPL; }

    HRESULT WINAPI GetSizeMax(ULARGE_INTEGER* size) override
    {
        if (!size)
            return E_POINTER;
        size->QuadPart = 0;

        const auto lock = this->Locked();
        // The sum is kept in 64 bits, so that adding ULONG sizes does not wrap at 4 GB. The caller
        // sees it only when every property could be measured, and 0 otherwise.
        ULONGLONG total = sizeof(StreamedBagHeader);
        for (const Property& property : properties.All()) {
            ULONG propertySize;
            if (const HRESULT result = Property_GetSizeMax(property.name, &property.value, &propertySize);
                FAILED(result))
                return Explain(result, L"Could not determine size of one or more properties", IID_IPersistStream);
            total += propertySize;
        }
        size->QuadPart = total;
        return S_OK;
    }

private:
    PropertyBag(REFCLSID clsid, LONG* liveObjects) : PropertyBag::ComObject{liveObjects}, clsid{clsid} {}

    // IUnknown is answered through IPropertyBag each time, because COM compares IUnknown pointers
    // to tell whether two objects are the same.
    IUnknown* FindInterface(REFIID iid) override
    {
        IUnknown* face = FindIn(iid, {{IID_IUnknown, static_cast<IPropertyBag*>(this)},
                                      {IID_IPropertyBag, static_cast<IPropertyBag*>(this)},
                                      {IID_IPropertyBagEdit, static_cast<IPropertyBagEdit*>(this)},
                                      {IID_ISupportErrorInfo, static_cast<ISupportErrorInfo*>(this)},
                                      {IID_IPersistStream, static_cast<IPersistStream*>(this)}});
        TraceInterface(iid, face);
        return face;
    }

    // The values are freed while the bag is still whole, since releasing one may call back into
    // it.
    void OnFinalRelease() override { properties.Clear(); }

    HRESULT LoadProperty(IStream* stream)
    {
        StreamPositionGuard guard{stream};
        TaskBlock<OLECHAR> name;
        OwnedVariant value;
        // Add makes its own copy, so the name and value loaded here remain this method's to free.
        // The guard covers Add as well, which puts the stream back at this record if the bag
        // cannot take it.
        const HRESULT result = Property_LoadFromStream(stream, name.Put(), &value);
        return guard.Conclude(FAILED(result) ? result : Add(name, &value));
    }

    const CLSID clsid;
    PropertyList properties;
    bool dirty = false; // from the first property on; callers rely on nothing clearing it
};

} // namespace

HRESULT CreatePropertyBag(const CLSID* clsid, IUnknown* outer, LONG* liveObjects, REFIID iid, void** result)
{
    // A bag is never aggregated: an outer object that asks for IUnknown gets an ordinary one.
    if (const HRESULT status = CheckAggregation(outer, iid, result); FAILED(status))
        return status;
    // The class id decides the threading at compile time: CLSID_PropertyBag_ST gets the
    // single-threaded bag, and any other id the free-threaded one.
    return *clsid == CLSID_PropertyBag_ST ? PropertyBag<SingleThreaded>::Create(*clsid, liveObjects, iid, result)
                                          : PropertyBag<FreeThreaded>::Create(*clsid, liveObjects, iid, result);
}
