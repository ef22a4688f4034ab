// Calls the collections whose marshalled data it is given as hexadecimal text: com_peer GUIDS OBJECTS. The exit code
// has a bit set for each step that went wrong, and the steps add to the collections as they go.
//
// With `com_peer forge OBJECTS` it adds to that collection an object that marshals itself as the free-threaded
// marshaler's data with an address of its own choosing.
#include <dostal/collections.h>
#include <dostal/identifiers.h>
#include <incpriv/cast.h>
#include <incpriv/com_ptr.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr IID kProxied[] = {IID_IZoEnumGUID, IID_ICollGUID, IID_ISeqGUID, IID_ICollUnknown, IID_ISeqUnknown};

ComPtr<IUnknown> ClassObject(REFCLSID clsid)
{
    const auto getClassObject =
        As<decltype(&DllGetClassObject)>(GetProcAddress(LoadLibraryA("Dostal.dll"), "DllGetClassObject"));
    ComPtr<IUnknown> factory;
    getClassObject(clsid, IID_IUnknown, factory.PutVoid());
    return factory;
}

void Offer(REFCLSID clsid)
{
    DWORD cookie;
    CoRegisterClassObject(clsid, ClassObject(clsid), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
}

template <class Interface>
ComPtr<Interface> Unmarshal(const char* hex, REFIID iid)
{
    std::vector<BYTE> bytes;
    for (; hex[0] && hex[1]; hex += 2)
        bytes.push_back(std::stoi(std::string{hex, 2}, nullptr, 16));
    ComPtr<IStream> stream;
    CreateStreamOnHGlobal(nullptr, TRUE, stream.Put());
    stream->Write(bytes.data(), bytes.size(), nullptr);
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    ComPtr<Interface> object;
    CoUnmarshalInterface(stream, iid, object.PutVoid());
    return object;
}

// An object of this process for the other one to hold.
struct Object : IUnknown {
    HRESULT WINAPI QueryInterface(REFIID iid, void** result) override
    {
        *result = iid == IID_IUnknown ? this : nullptr;
        return *result ? (AddRef(), S_OK) : E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return ++references; }
    ULONG WINAPI Release() override { return --references; }

    LONG references = 0;
};

std::vector<ULONG> Numbers(IZoEnumGUID* enumerator)
{
    GUID guids[8];
    ULONG fetched = 0;
    enumerator->Next(8, guids, &fetched);
    std::vector<ULONG> numbers;
    for (ULONG i = 0; i < fetched && i < 8; ++i)
        numbers.push_back(guids[i].Data1);
    return numbers;
}

// Names the peer of the free-threaded marshaler as its unmarshaler, with marshal data that points nowhere.
struct Forger : IMarshal {
    HRESULT WINAPI QueryInterface(REFIID iid, void** result) override
    {
        *result = iid == IID_IUnknown || iid == IID_IMarshal ? this : nullptr;
        return *result ? (AddRef(), S_OK) : E_NOINTERFACE;
    }
    ULONG WINAPI AddRef() override { return ++references; }
    ULONG WINAPI Release() override { return --references; }

    HRESULT WINAPI GetUnmarshalClass(REFIID, void*, DWORD, void*, DWORD, CLSID* clsid) override
    {
        *clsid = CLSID_FTP;
        return S_OK;
    }
    HRESULT WINAPI GetMarshalSizeMax(REFIID, void*, DWORD, void*, DWORD, DWORD* size) override
    {
        *size = sizeof(kAddress);
        return S_OK;
    }
    HRESULT WINAPI MarshalInterface(IStream* stream, REFIID, void*, DWORD, void*, DWORD) override
    {
        return stream->Write(&kAddress, sizeof(kAddress), nullptr);
    }
    HRESULT WINAPI UnmarshalInterface(IStream*, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT WINAPI ReleaseMarshalData(IStream*) override { return S_OK; }
    HRESULT WINAPI DisconnectObject(DWORD) override { return S_OK; }

    static constexpr DWORD kAddress = 0x41414140;
    LONG references = 0;
};

int Forge(const char* collectionData)
{
    const auto collection = Unmarshal<ICollUnknown>(collectionData, IID_ICollUnknown);
    if (!collection)
        return 1;
    Forger forger;
    IUnknown* const items[] = {&forger};
    int failures = SUCCEEDED(collection->Add(items, 1)) ? 2 : 0;
    long count = -1;
    failures |= collection->Count(&count) == S_OK && count == 0 ? 0 : 4;
    return failures;
}

int Run(const char* guidData, const char* objectData)
{
    int failures = 0;
    const auto check = [&](bool holds, int step) {
        if (!holds)
            std::fprintf(stderr, "step %d went wrong\n", step);
        failures |= holds ? 0 : 1 << step;
    };

    const auto sequence = Unmarshal<ISeqGUID>(guidData, IID_ISeqGUID);
    const auto objects = Unmarshal<ISeqUnknown>(objectData, IID_ISeqUnknown);
    check(sequence && objects, 0);
    if (!sequence || !objects)
        return failures;

    long count = 0;
    check(sequence->Count(&count) == S_OK && count == 3, 1);
    ComPtr<IZoEnumGUID> enumerator, clone;
    check(sequence->_NewEnum(enumerator.Put()) == S_OK && Numbers(enumerator) == std::vector<ULONG>{1, 2, 3}, 2);
    check(enumerator->Reset() == S_OK && enumerator->Skip(1) == S_OK && enumerator->Clone(clone.Put()) == S_OK, 3);
    check(clone && Numbers(clone) == std::vector<ULONG>{2, 3}, 4);
    long position = 0;
    check(sequence->GetPosition(&position) == S_OK && position == 1, 5);
    const GUID added{4};
    check(sequence->Add(&added, 1) == S_OK && sequence->RemoveAt(0) == S_OK, 6);

    Object object;
    IUnknown* items[] = {&object, &object};
    check(objects->Add(items, 2) == S_OK && objects->Count(&count) == S_OK && count == 2, 7);
    check(object.references > 0, 8);
    check(objects->RemoveAt(0) == S_OK && objects->Empty() == S_OK && object.references == 0, 9);
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    const bool forging = argc == 3 && std::strcmp(argv[1], "forge") == 0;
    if (argc != 3)
        return 255;
    CoInitialize(nullptr);
    for (const IID& iid : kProxied) {
        Offer(iid);
        CoRegisterPSClsid(iid, iid);
    }
    Offer(CLSID_EnumGUID);
    const int failures = forging ? Forge(argv[2]) : Run(argv[1], argv[2]);
    CoUninitialize();
    return failures;
}
