// Owners of COM's resources: interface references, BSTRs, task memory and variants.
#pragma once

#include <incpriv/assertion.h>
#include <incpriv/owner.h>

#include <ole2.h>

// Owns one reference on an interface. The constructor takes over a reference; Share adds one.
template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(Interface* adopted) : pointer{adopted} {}
    ComPtr(ComPtr&& other) noexcept : pointer{other.Detach()} {}
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        Reset(other.Detach());
        return *this;
    }
    ~ComPtr() { Reset(); }

    static ComPtr Share(Interface* shared)
    {
        if (Check(shared, "NULL != p"))
            shared->AddRef();
        return ComPtr{shared};
    }

    Interface* Get() const { return pointer; }
    operator Interface*() const { return pointer; }
    Interface* operator->() const
    {
        Check(pointer, "NULL != m_p");
        return pointer;
    }

    // Gives the reference up to the caller.
    Interface* Detach() { return std::exchange(pointer, nullptr); }

    void Reset(Interface* adopted = nullptr)
    {
        if (Interface* old = std::exchange(pointer, adopted))
            old->Release();
    }

    // Release what is held, and give the address for an out-parameter to fill.
    Interface** Put()
    {
        Reset();
        return &pointer;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    // Holds the object's answer to QueryInterface, and nothing when it refuses.
    HRESULT Query(IUnknown* object, REFIID iid)
    {
        void* answer = nullptr;
        const HRESULT result = object->QueryInterface(iid, &answer);
        Reset(SUCCEEDED(result) ? static_cast<Interface*>(answer) : nullptr);
        return result;
    }

private:
    static bool Check(bool holds, LPCSTR text) { return ReportUnless(holds, __FILE__ " [QLRelItf]", __LINE__, text); }

    Interface* pointer = nullptr;
};

using OwnedBstr = Owner<BSTR, SysFreeString>;

template <class T>
using TaskBlock = Owner<T*, CoTaskMemFree>;

// A VARIANT that starts empty and is cleared when it ends.
struct OwnedVariant : VARIANT {
    OwnedVariant() : VARIANT{} {}
    OwnedVariant(const OwnedVariant&) = delete;
    OwnedVariant& operator=(const OwnedVariant&) = delete;
    ~OwnedVariant() { VariantClear(this); }

    // Gives the contents up to the caller.
    VARIANT Detach() { return std::exchange<VARIANT>(*this, {}); }
};

// The HRESULT of the thread's last error.
inline HRESULT LastErrorResult()
{
    const DWORD error = GetLastError();
    return HRESULT_FROM_WIN32(error);
}
