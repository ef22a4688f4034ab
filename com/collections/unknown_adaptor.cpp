// Treating an enumeration of variants that hold objects as an enumeration of the objects.
#include <com/core/object.h>
#include <dostal/collections.h>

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

// Fills a slot for each variant, up to the first that holds no object, whose slot is left NULL.
HRESULT QueryEach(std::span<const VARIANT> variants, IUnknown** objects, ULONG& filled)
{
    for (filled = 0; filled < variants.size(); ++filled) {
        const HRESULT status = QueryVariant(variants[filled], IID_IUnknown, reinterpret_cast<void**>(&objects[filled]));
        if (FAILED(status)) {
            objects[filled] = nullptr;
            return status;
        }
    }
    return S_OK;
}

void ReleaseAll(IUnknown** objects, ULONG count)
{
    for (IUnknown*& object : std::span{objects, count})
        std::exchange(object, nullptr)->Release();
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
        if (count == 1) {
            *objects = nullptr;
            return NextOne(objects, fetched);
        }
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

    // Variants are asked for a batch at a time, so that a call costs what the elements there are cost, whatever the
    // count asked for. Slots are cleared only as far as the batches reach.
    HRESULT NextMany(ULONG count, IUnknown** objects, ULONG& fetched)
    {
        constexpr ULONG kBatch = 32;

        ULONG stored = 0;
        while (stored < count) {
            const ULONG asked = std::min(count - stored, kBatch);
            std::fill_n(objects + stored, asked, nullptr);
            VARIANT batch[kBatch]{};
            ULONG supplied = 0;
            HRESULT status = variants->Next(asked, batch, &supplied);
            ULONG filled = 0;
            const std::span received{batch, std::min(supplied, asked)};
            if (SUCCEEDED(status))
                status = QueryEach(received, objects + stored, filled);
            for (VARIANT& variant : received)
                VariantClear(&variant);
            if (FAILED(status)) {
                ReleaseAll(objects, stored + filled);
                return status;
            }
            stored += filled;
            if (filled < asked)
                break;
        }
        fetched = stored;
        return stored == count ? S_OK : S_FALSE;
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
