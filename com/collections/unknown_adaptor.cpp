// Treating an enumeration of variants that hold objects as an enumeration of the objects.
#include <com/core/object.h>
#include <dostal/collections.h>
#include <incpriv/allocation.h>

#include <algorithm>
#include <span>

namespace {

HRESULT QueryVariant(const VARIANT& variant, REFIID iid, void** result)
{
    const bool holdsObject = (variant.vt == VT_UNKNOWN || variant.vt == VT_DISPATCH) && variant.punkVal;
    return holdsObject ? variant.punkVal->QueryInterface(iid, result) : DISP_E_TYPEMISMATCH;
}

HRESULT QueryNext(IEnumVARIANT* variants, REFIID iid, void** result)
{
    OwnedVariant variant;
    const HRESULT status = variants->Next(1, &variant, nullptr);
    return status == S_OK ? QueryVariant(variant, iid, result) : status;
}

HRESULT QueryNext(IEnumUnknown* objects, REFIID iid, void** result)
{
    ComPtr<IUnknown> object;
    if (const HRESULT status = objects->Next(1, object.Put(), nullptr); status != S_OK)
        return status;
    return object ? object->QueryInterface(iid, result) : E_NOINTERFACE;
}

// Fills a slot for every variant, or none.
HRESULT QueryAll(std::span<const VARIANT> variants, IUnknown** objects)
{
    for (size_t i = 0; i < variants.size(); ++i) {
        const HRESULT status = QueryVariant(variants[i], IID_IUnknown, reinterpret_cast<void**>(&objects[i]));
        if (FAILED(status)) {
            objects[i] = nullptr;
            while (i--)
                std::exchange(objects[i], nullptr)->Release();
            return status;
        }
    }
    return S_OK;
}

class EnumUnknownOnEnumVARIANT final : public ComObject<SingleThreaded, IEnumUnknown> {
public:
    static HRESULT Create(ComPtr<IEnumVARIANT> variants, IEnumUnknown** adaptor)
    {
        *adaptor = new EnumUnknownOnEnumVARIANT{std::move(variants)};
        return *adaptor ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT WINAPI Next(ULONG count, IUnknown** objects, ULONG* fetched) override
    {
        if (fetched)
            *fetched = 0;
        if (!objects)
            return E_POINTER;
        std::fill_n(objects, count, nullptr);
        if (count == 1)
            return NextOne(objects, fetched);
        return fetched ? NextMany(count, objects, *fetched) : E_INVALIDARG;
    }

    HRESULT WINAPI Skip(ULONG count) override { return variants->Skip(count); }
    HRESULT WINAPI Reset() override { return variants->Reset(); }

    HRESULT WINAPI Clone(IEnumUnknown** adaptor) override
    {
        if (!adaptor)
            return E_POINTER;
        *adaptor = nullptr;
        ComPtr<IEnumVARIANT> clone;
        const HRESULT status = variants->Clone(clone.Put());
        return FAILED(status) ? status : Create(std::move(clone), adaptor);
    }

private:
    explicit EnumUnknownOnEnumVARIANT(ComPtr<IEnumVARIANT> variants) : variants{std::move(variants)} {}

    IUnknown* FindInterface(REFIID iid) override
    {
        return FindIn(iid, {{IID_IUnknown, this}, {IID_IEnumUnknown, this}});
    }

    HRESULT NextOne(IUnknown** object, ULONG* fetched)
    {
        const HRESULT status = QueryNext(variants, IID_IUnknown, reinterpret_cast<void**>(object));
        if (fetched && status == S_OK)
            *fetched = 1;
        return status;
    }

    HRESULT NextMany(ULONG count, IUnknown** objects, ULONG& fetched)
    {
        const TaskBlock<VARIANT> block{static_cast<VARIANT*>(CoTaskMemAlloc(ArrayBytes<VARIANT>(count)))};
        if (!block)
            return E_OUTOFMEMORY;
        std::fill_n(block.Get(), count, VARIANT{});
        ULONG supplied = 0;
        if (const HRESULT status = variants->Next(count, block, &supplied); FAILED(status))
            return status;

        const std::span received{block.Get(), std::min(supplied, count)};
        const HRESULT status = QueryAll(received, objects);
        for (VARIANT& variant : received)
            VariantClear(&variant);
        if (FAILED(status))
            return status;
        fetched = received.size();
        return fetched == count ? S_OK : S_FALSE;
    }

    ComPtr<IEnumVARIANT> variants;
};

} // namespace

HRESULT WINAPI GetEnumUnknown(IUnknown* object, IEnumUnknown** enumerator)
{
    if (!object || !enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    if (ComPtr<IEnumUnknown> own; SUCCEEDED(own.Query(object, IID_IEnumUnknown))) {
        *enumerator = own.Detach();
        return S_OK;
    }
    ComPtr<IEnumVARIANT> variants;
    if (FAILED(variants.Query(object, IID_IEnumVARIANT)))
        return E_NOINTERFACE;
    return EnumUnknownOnEnumVARIANT::Create(std::move(variants), enumerator);
}

HRESULT WINAPI EnumUnknown_QueryFirst(IUnknown* object, REFIID iid, void** result)
{
    if (!object || !result)
        return E_POINTER;
    if (ComPtr<IEnumUnknown> objects; SUCCEEDED(objects.Query(object, IID_IEnumUnknown)))
        return QueryNext(objects, iid, result);
    ComPtr<IEnumVARIANT> variants;
    const HRESULT status = variants.Query(object, IID_IEnumVARIANT);
    return FAILED(status) ? status : QueryNext(variants, iid, result);
}
