// IUnknown, written once for all of Dostal's objects: counting, interface tables and aggregation.
//
//     class Bag final : public ComObject<FreeThreaded, IPropertyBag, IPersistStream> {
//         IUnknown* FindInterface(REFIID iid) override
//         {
//             return FindIn(iid, {{IID_IUnknown, Face<IPropertyBag>()}, {IID_IPersistStream, Face<IPersistStream>()}});
//         }
//     };
//     return HandOut(new Bag{liveObjects}, iid, result);
//
// An object that is aggregated derives from ComObject for its inner identity, and from Delegating for the interfaces
// that it lends to the outer object. Its FindInterface answers both kinds.
#pragma once

#include <incpriv/com_ptr.h>
#include <incpriv/locks.h>

#include <initializer_list>

class NoLock final : public LockBase {
public:
    void WINAPI Lock() override {}
    void WINAPI Unlock() override {}
};

// How an object locks, and whether it counts its references atomically.
template <class LockType, bool kAtomic>
struct ThreadingPolicy {
    using Lock = LockType;

    static LONG Increment(LONG& count) { return kAtomic ? InterlockedIncrement(&count) : ++count; }
    static LONG Decrement(LONG& count) { return kAtomic ? InterlockedDecrement(&count) : --count; }
};

using FreeThreaded = ThreadingPolicy<EmbeddedCriticalSectionLock, true>;
using SingleThreaded = ThreadingPolicy<NoLock, false>;
using Immutable = ThreadingPolicy<NoLock, true>; // any thread, because nothing changes after construction

// A row of an interface table.
struct InterfaceEntry {
    REFIID iid;
    IUnknown* face;
};

inline IUnknown* FindIn(REFIID iid, std::initializer_list<InterfaceEntry> table)
{
    for (const InterfaceEntry& entry : table) {
        if (entry.iid == iid)
            return entry.face;
    }
    return nullptr;
}

// One unit of the count that keeps the library loaded. NULL counts nothing.
class LiveObject {
public:
    explicit LiveObject(LONG* count) : count{count}
    {
        if (count)
            InterlockedIncrement(count);
    }
    LiveObject(const LiveObject&) = delete;
    LiveObject& operator=(const LiveObject&) = delete;
    ~LiveObject()
    {
        if (count)
            InterlockedDecrement(count);
    }

    LONG* Count() const { return count; }

private:
    LONG* count;
};

// Reports an object that is destroyed while it is still referenced.
void CheckFinalCount(LONG references);

// An object that is born with one reference and deletes itself with the last. The first interface lies at its address.
template <class Threading, class... Interfaces>
class ComObject : public Interfaces... {
public:
    HRESULT WINAPI QueryInterface(REFIID iid, void** result) final
    {
        if (!result)
            return E_POINTER;
        IUnknown* face = FindInterface(iid);
        *result = face;
        if (!face)
            return E_NOINTERFACE;
        face->AddRef();
        return S_OK;
    }

    ULONG WINAPI AddRef() final { return Threading::Increment(references); }

    ULONG WINAPI Release() final
    {
        const LONG left = Threading::Decrement(references);
        if (left == 0) {
            // What the object lets go of may still take a reference and drop it again.
            references = 1;
            OnFinalRelease();
            delete this;
        }
        return left;
    }

protected:
    explicit ComObject(LONG* liveObjects = nullptr) : live{liveObjects} {}
    virtual ~ComObject() { CheckFinalCount(references); }

    // The interface for an identifier, IID_IUnknown included, with no reference added; NULL refuses.
    virtual IUnknown* FindInterface(REFIID iid) = 0;

    // Runs before the destructor, while the object is still whole.
    virtual void OnFinalRelease() {}

    template <class Interface>
    Interface* Face()
    {
        return this;
    }

    // const auto lock = Locked();
    auto Locked() { return LockScope{&objectLock}; }

    LONG* LiveObjects() const { return live.Count(); }

private:
    LiveObject live;
    typename Threading::Lock objectLock;
    LONG references = 1;
};

// Interfaces whose IUnknown methods are those of an outer object, on which no reference is held.
template <class... Interfaces>
class Delegating : public Interfaces... {
public:
    HRESULT WINAPI QueryInterface(REFIID iid, void** result) final { return outer->QueryInterface(iid, result); }
    ULONG WINAPI AddRef() final { return outer->AddRef(); }
    ULONG WINAPI Release() final { return outer->Release(); }

protected:
    explicit Delegating(IUnknown* outer) : outer{outer} {}
    ~Delegating() = default;

    IUnknown* Outer() const { return outer; }

    template <class Interface>
    Interface* LentFace()
    {
        return this;
    }

private:
    IUnknown* outer;
};

// Trades the first reference of a new object, or the NULL of a failed `new`, for the interface that was asked for.
template <class Threading, class... Interfaces>
HRESULT HandOut(ComObject<Threading, Interfaces...>* created, REFIID iid, void** result)
{
    if (!created) {
        if (result)
            *result = nullptr;
        return E_OUTOFMEMORY;
    }
    const HRESULT status = created->QueryInterface(iid, result);
    created->Release();
    return status;
}

// A caller in C can pass NULL where C++ sees a reference.
inline bool IsMissing(REFIID iid)
{
    const void* volatile address = &iid;
    return !address;
}

// COM's rule that an outer object may ask a new object for nothing but its inner unknown: any other identifier is
// CLASS_E_NOAGGREGATION, and none at all E_INVALIDARG, each with a NULL result. Every creator checks it, those of
// classes that are never aggregated too, for an outer object that asks for IUnknown gets an ordinary object there.
inline HRESULT CheckAggregation(IUnknown* outer, REFIID iid, void** result)
{
    if (!outer)
        return S_OK;
    if (result)
        *result = nullptr;
    if (IsMissing(iid))
        return E_INVALIDARG;
    return iid == IID_IUnknown ? S_OK : CLASS_E_NOAGGREGATION;
}

// Tells the debugger, by the name that Kelvar knows it under, whether an object has an interface.
void TraceInterface(REFIID iid, bool found);
