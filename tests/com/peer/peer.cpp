// Calls the collections whose marshalled data it is given as hexadecimal text: com_peer GUIDS OBJECTS. The exit code
// has a bit set for each step that went wrong, and the steps add to the collections as they go.
#include <dostal/collections.h>
#include <incpriv/cast.h>
#include <incpriv/com_ptr.h>

#include <cstdio>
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
    if (argc != 3)
        return 255;
    CoInitialize(nullptr);
    for (const IID& iid : kProxied) {
        Offer(iid);
        CoRegisterPSClsid(iid, iid);
    }
    Offer(CLSID_EnumGUID);
    const int failures = Run(argv[1], argv[2]);
    CoUninitialize();
    return failures;
}
