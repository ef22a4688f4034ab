// What the tests of Dostal share: objects and streams to hand to it, and ways to watch its memory.
#pragma once

#include <dostal/identifiers.h>
#include <incpriv/com_ptr.h>
#include <tests/support/import_patch.h>
#include <tests/support/mutations.h>

#include <functional>
#include <numeric>
#include <span>

inline constexpr char kDostal[] = "Dostal.dll";

// The entry points of a COM server are in no import library.
#define DOSTAL_ENTRY(name) As<decltype(&name)>(GetProcAddress(DostalModule(), #name))
HMODULE DostalModule();

ComPtr<IClassFactory> FactoryOf(REFCLSID clsid);

template <class Interface>
ComPtr<Interface> Create(REFCLSID clsid, REFIID iid)
{
    ComPtr<Interface> object;
    REQUIRE(FactoryOf(clsid)->CreateInstance(nullptr, iid, object.PutVoid()) == S_OK);
    return object;
}

template <class Interface>
ComPtr<Interface> Query(IUnknown* object, REFIID iid)
{
    ComPtr<Interface> answer;
    REQUIRE(answer.Query(object, iid) == S_OK);
    return answer;
}

// Lets CoCreateInstance find a class on this thread, without the registry.
class OfferedClass {
public:
    OfferedClass(REFCLSID clsid, IUnknown* factory);
    explicit OfferedClass(REFCLSID clsid) : OfferedClass{clsid, FactoryOf(clsid)} {}
    OfferedClass(const OfferedClass&) = delete;
    ~OfferedClass() { CoRevokeClassObject(cookie); }

private:
    DWORD cookie = 0;
};

// An object on the test's stack that answers one interface. It checks, when it ends, that nobody still holds it.
template <class Interface = IUnknown>
struct Fake : Interface {
    explicit Fake(REFIID iid = __uuidof(Interface)) : iid{iid} {}
    ~Fake() { CHECK(references == 0); }

    HRESULT WINAPI QueryInterface(REFIID asked, void** result) override
    {
        *result = asked == iid || asked == IID_IUnknown ? this : nullptr;
        return *result ? (AddRef(), S_OK) : refusal;
    }
    ULONG WINAPI AddRef() override { return ++references; }
    ULONG WINAPI Release() override { return --references; }

    IID iid;
    HRESULT refusal = E_NOINTERFACE;
    int references = 0;
};

// An object whose AddRef, when it is armed, counts and then calls back into its container, once.
struct ComingBack : Fake<> {
    ULONG WINAPI AddRef() override
    {
        const ULONG count = Fake::AddRef();
        if (const auto call = std::exchange(onAddRef, nullptr))
            call();
        return count;
    }

    std::function<void()> onAddRef;
};

// Like the system's streams, it reports a short read or a write cut at `limit` only through the count.
struct TestStream : Fake<IStream> {
    explicit TestStream(Bytes bytes = {}, size_t position = 0) : bytes{std::move(bytes)}, position{position} {}

    HRESULT WINAPI Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT WINAPI Write(const void* buffer, ULONG size, ULONG* written) override;
    HRESULT WINAPI Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* result) override;
    HRESULT WINAPI SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
    HRESULT WINAPI CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
    HRESULT WINAPI Commit(DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI Revert() override { return E_NOTIMPL; }
    HRESULT WINAPI LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
    HRESULT WINAPI Clone(IStream**) override { return E_NOTIMPL; }

    Bytes bytes;
    size_t position;
    size_t limit = SIZE_MAX;
    bool seeks = true;
};

// The bytes of several values, one after the other. A wide literal brings its terminator.
template <class... Values>
Bytes Join(const Values&... values)
{
    Bytes bytes;
    const auto append = [&]<class T>(const T& value) {
        if constexpr (std::is_same_v<T, Bytes>)
            bytes.insert(bytes.end(), value.begin(), value.end());
        else
            bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&value), reinterpret_cast<const BYTE*>(&value + 1));
    };
    (append(values), ...);
    return bytes;
}

// The numbers from `first` on, one a byte.
inline Bytes Counting(size_t size, BYTE first = 1)
{
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// A variant that does not own what it points to.
template <class T = int>
VARIANT Variant(VARTYPE type, T value = {})
{
    VARIANT variant{};
    variant.vt = type;
    std::memcpy(&variant.llVal, &value, sizeof(value));
    return variant;
}

// A variant that owns an array of the objects, each of which it holds once.
VARIANT ArrayOf(VARTYPE type, std::span<ComingBack> objects);

// How many of the array's elements are the objects, in order; the variant is then cleared.
int CountSame(VARIANT& variant, std::span<ComingBack> objects);

// The text of a string that is then freed; "<null>" for NULL.
std::wstring TakeBstr(BSTR string);
std::wstring TakeOleString(LPOLESTR string);

// The description in the thread's error information, which is then gone.
std::wstring TakeErrorDescription();

// Runs the work twice, and checks that the second run leaves no BSTR, task memory or global memory behind.
void CheckNoLeaks(const std::function<void()>& work);

// Lets `successes` of Dostal's allocations of global memory, task memory and BSTRs through, and fails the next one.
class FailingComAllocation {
public:
    explicit FailingComAllocation(int successes = 0);

    bool Struck() const;

private:
    ImportPatch patches[7];
};
