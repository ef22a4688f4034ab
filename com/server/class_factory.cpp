#include "class_table.h"
#include "module.h"

#include <com/core/object.h>

namespace {

class ClassFactory final : public ComObject<Immutable, IClassFactory, IPSFactoryBuffer> {
public:
    explicit ClassFactory(const ClassTableEntry& row) : row{row} {}

    HRESULT WINAPI CreateInstance(IUnknown* outer, REFIID iid, void** result) override
    {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        if (outer && row.aggregation == Aggregation::Refused)
            return CLASS_E_NOAGGREGATION;
        return Create(outer, iid, result);
    }

    // An unlock without a lock is refused and changes nothing, so that the count never goes below 0: a later lock
    // must keep the library loaded.
    HRESULT WINAPI LockServer(BOOL lock) override
    {
        LONG* const locks = &serverModule.serverLocks;
        if (lock)
            return InterlockedIncrement(locks) < 0 ? E_UNEXPECTED : S_OK;
        for (LONG held = *locks; held > 0;) {
            const LONG seen = InterlockedCompareExchange(locks, held - 1, held);
            if (seen == held)
                return S_OK;
            held = seen;
        }
        return E_UNEXPECTED;
    }

    HRESULT WINAPI CreateProxy(IUnknown* outer, REFIID iid, IRpcProxyBuffer** proxy, void** result) override
    {
        if (proxy)
            *proxy = nullptr;
        if (result)
            *result = nullptr;
        if (!outer || !proxy || !result)
            return E_POINTER;

        ComPtr<IUnknown> inner;
        ComPtr<IRpcProxyBuffer> buffer;
        HRESULT status = Create(outer, IID_IUnknown, inner.PutVoid());
        if (SUCCEEDED(status))
            status = buffer.Query(inner, IID_IRpcProxyBuffer);
        if (SUCCEEDED(status))
            status = inner->QueryInterface(iid, result);
        if (SUCCEEDED(status))
            *proxy = buffer.Detach();
        return status;
    }

    // The row alone decides which interface a stub serves.
    HRESULT WINAPI CreateStub(REFIID, IUnknown* server, IRpcStubBuffer** result) override
    {
        if (!result)
            return E_POINTER;
        *result = nullptr;

        ComPtr<IRpcStubBuffer> stub;
        HRESULT status = Create(nullptr, IID_IRpcStubBuffer, stub.PutVoid());
        if (SUCCEEDED(status) && server)
            status = stub->Connect(server);
        if (SUCCEEDED(status))
            *result = stub.Detach();
        return status;
    }

private:
    IUnknown* FindInterface(REFIID iid) override
    {
        return FindIn(iid, {{IID_IUnknown, Face<IClassFactory>()},
                            {IID_IClassFactory, Face<IClassFactory>()},
                            {IID_IPSFactoryBuffer, Face<IPSFactoryBuffer>()}});
    }

    HRESULT Create(IUnknown* outer, REFIID iid, void** result) const
    {
        return row.create(row.clsid, outer, &serverModule.liveObjects, iid, result);
    }

    const ClassTableEntry& row;
};

} // namespace

HRESULT CreateClassFactory(const ClassTableEntry& row, REFIID iid, void** result)
{
    return HandOut(new ClassFactory{row}, iid, result);
}
