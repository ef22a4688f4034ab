#include "fixtures.h"

#include <dostal/persistence.h>
#include <dostal/property_bag.h>

namespace {

constexpr CLSID kNoteClass = {0x7E570001, 1, 1, {1, 2, 3, 4, 5, 6, 7, 8}};

// An object whose saved state is one string.
struct Note : Fake<IPersistStream> {
    using Fake::Fake;

    HRESULT WINAPI GetClassID(CLSID* clsid) override { return *clsid = kNoteClass, S_OK; }
    HRESULT WINAPI IsDirty() override { return S_OK; }
    HRESULT WINAPI Load(IStream* stream) override { return OleString_LoadFromStream(stream, text.Put()); }
    HRESULT WINAPI Save(IStream* stream, BOOL) override { return OleString_SaveToStream(stream, L"note"); }
    HRESULT WINAPI GetSizeMax(ULARGE_INTEGER* size) override { return size->QuadPart = sizeMax, S_OK; }

    TaskBlock<OLECHAR> text;
    ULONGLONG sizeMax = 0;
};

struct NoteClass : Fake<IClassFactory> {
    HRESULT WINAPI CreateInstance(IUnknown*, REFIID iid, void** result) override
    {
        return note.QueryInterface(iid, result);
    }
    HRESULT WINAPI LockServer(BOOL) override { return S_OK; }

    Note note;
    OfferedClass offered{kNoteClass, this};
};

const Bytes kSavedNote = Join(kNoteClass, 10, L"note");

Bytes BagHeader(DWORD count) { return Join(1, count, 0LL); }

// Each loader checks that a failure hands out nothing, and frees what a success does.
template <auto kLoad, auto kTake>
HRESULT LoadText(IStream* stream)
{
    OLECHAR unset[] = L"unset";
    LPOLESTR string = unset;
    const HRESULT result = kLoad(stream, &string);
    if (FAILED(result))
        CHECK(!string);
    kTake(string);
    return result;
}

constexpr auto LoadBstr = LoadText<BSTR_LoadFromStream, TakeBstr>;
constexpr auto LoadOleString = LoadText<OleString_LoadFromStream, TakeOleString>;

HRESULT LoadVariant(IStream* stream)
{
    OwnedVariant value;
    value.vt = VT_I4;
    const HRESULT result = VARIANT_LoadFromStream(stream, &value);
    if (FAILED(result))
        CHECK(value.vt == VT_EMPTY);
    return result;
}

HRESULT LoadProperty(IStream* stream)
{
    OwnedVariant value;
    LPOLESTR name = As<LPOLESTR>(1);
    const HRESULT result = Property_LoadFromStream(stream, &name, &value);
    if (FAILED(result))
        CHECK((!name && value.vt == VT_EMPTY));
    TakeOleString(name);
    return result;
}

HRESULT LoadBag(IStream* stream)
{
    ComPtr<IPropertyBag> bag;
    const HRESULT result = PropertyBag_LoadFromStream(stream, bag.Put());
    CHECK(SUCCEEDED(result) == static_cast<bool>(bag));
    return result;
}

struct Format {
    std::string name;
    Bytes bytes;
    std::function<HRESULT(IStream*)> save;
    HRESULT (*load)(IStream*);
};

// A value of every format, with the very bytes that it is saved as.
struct Formats {
    NoteClass notes;
    OwnedBstr abc{SysAllocString(L"abc")};
    LONG number = 42;

    static Format OfVariant(std::string name, VARIANT value, const Bytes& bytes)
    {
        return {name, bytes, [=](IStream* stream) { return VARIANT_SaveToStream(stream, &value); }, LoadVariant};
    }

    const VARIANT i4 = Variant(VT_I4, 42);
    const VARIANT text = Variant(VT_BSTR, abc.Get());
    const VARIANT object = Variant<IUnknown*>(VT_UNKNOWN, &notes.note);
    const std::vector<Format> formats = {
        {"BSTR", Join(8, L"abc"), [this](IStream* s) { return BSTR_SaveToStream(s, abc); }, LoadBstr},
        {"NULL BSTR", Join(0), [](IStream* s) { return BSTR_SaveToStream(s, nullptr); }, LoadBstr},
        {"OLE string", Join(6, L"ab"), [](IStream* s) { return OleString_SaveToStream(s, L"ab"); }, LoadOleString},
        {"NULL OLE string", Join(0), [](IStream* s) { return OleString_SaveToStream(s, nullptr); }, LoadOleString},
        OfVariant("number", i4, Join(VT_I4, 0, 42, 0)),
        OfVariant("text", text, Join(text, 8, L"abc")),
        OfVariant("object", object, Join(object, kSavedNote)),
        OfVariant("NULL object", Variant(VT_DISPATCH), Join(Variant(VT_DISPATCH), CLSID_NULL)),
        {"padded property", Join(8, L"abc", text, 8, L"abc"),
         [this](IStream* s) { return Property_SaveToStream(s, L"abc", &text); }, LoadProperty},
        {"property without a value", Join(4, L'a', L'b', VARIANT{}),
         [](IStream* s) { return Property_SaveToStream(s, L"ab", nullptr); }, LoadProperty},
    };
};

const Bytes kPrefix = {1, 2, 3};

} // namespace

TEST_CASE_FIXTURE(Formats, "each format is saved as exactly its bytes, and they load to the last one")
{
    for (const Format& format : formats) {
        CAPTURE(format.name);
        TestStream stream;
        CHECK(format.save(&stream) == S_OK);
        CHECK(stream.bytes == format.bytes);

        TestStream forwardOnly{Join(format.bytes, kPrefix)};
        forwardOnly.seeks = false;
        CHECK(format.load(&forwardOnly) == S_OK);
        CHECK(forwardOnly.position == format.bytes.size());
        CHECK(format.save(nullptr) == E_POINTER);
    }
}

TEST_CASE_FIXTURE(Formats, "every truncation fails, hands out nothing and leaves the stream where it stood")
{
    CheckNoLeaks([&] {
        for (const Format& format : formats) {
            for (size_t size = 0; size < format.bytes.size(); ++size) {
                CAPTURE(format.name);
                CAPTURE(size);
                TestStream stream{kPrefix, kPrefix.size()};
                stream.limit = kPrefix.size() + size;
                CHECK(format.save(&stream) == STG_E_MEDIUMFULL);
                CHECK(stream.position == kPrefix.size());
                REQUIRE(stream.bytes.size() == stream.limit);
                CHECK(format.load(&stream) == STG_E_READFAULT);
                CHECK(stream.position == kPrefix.size());
            }
        }
    });
}

TEST_CASE_FIXTURE(Formats, "a loader that runs out of memory fails cleanly")
{
    CheckNoLeaks([&] {
        for (const Format& format : formats) {
            for (int successes = 0;; ++successes) {
                TestStream stream{format.bytes};
                const FailingComAllocation failing{successes};
                const HRESULT result = format.load(&stream);
                if (!failing.Struck())
                    break;
                CHECK(result == E_OUTOFMEMORY);
                CHECK(stream.position == 0);
            }
        }
    });
}

TEST_CASE_FIXTURE(Formats, "values come back as they were saved")
{
    const std::wstring large = std::wstring(100'000, L'x') + L'\0' + L"end";
    const OwnedBstr largeString{SysAllocStringLen(large.data(), large.size())};
    const VARIANT reference = Variant(VT_BYREF | VT_I4, &number);
    TestStream stream;
    CHECK(BSTR_SaveToStream(&stream, largeString) == S_OK);
    ULONG size;
    CHECK(BSTR_GetSizeMax(largeString, &size) == S_OK);
    CHECK(size == stream.position);
    CHECK(Property_SaveToStream(&stream, L"odd", &reference) == S_OK);
    CHECK(VARIANT_SaveToStream(&stream, &text) == S_OK);
    CHECK(VARIANT_SaveToStream(&stream, &object) == S_OK);

    stream.position = 0;
    LPOLESTR string;
    OwnedVariant value;
    CHECK(BSTR_LoadFromStream(&stream, &string) == S_OK);
    CHECK((TakeBstr(string) == large));
    CHECK(Property_LoadFromStream(&stream, &string, &value) == S_OK);
    CHECK(TakeOleString(string) == L"odd");
    CHECK((value.vt == VT_I4 && value.lVal == 42));
    CHECK(VARIANT_LoadFromStream(&stream, &value) == S_OK);
    CHECK(TakeBstr(value.Detach().bstrVal) == L"abc");
    CHECK(VARIANT_LoadFromStream(&stream, &value) == S_OK);
    CHECK(value.punkVal == &notes.note);
    CHECK(TakeOleString(notes.note.text.Release()) == L"note");
}

TEST_CASE("what a stream claims is not trusted")
{
    const struct {
        HRESULT (*load)(IStream*);
        Bytes bytes;
        HRESULT result;
    } rows[] = {
        {LoadBstr, Join(0xFFFFFFF0, L"abc"), E_OUTOFMEMORY},
        {LoadBstr, Join(0x7FFFFFFF, L"abc"), STG_E_READFAULT},
        {LoadBstr, Join(1, L"abc"), STG_E_READFAULT},
        {LoadOleString, Join(0x80000000, L"abc"), E_OUTOFMEMORY},
        {LoadProperty, Join(3, L'a', 'b', VARIANT{}), STG_E_READFAULT},
        {LoadProperty, Join(0xFFFFFFFE, VARIANT{}), STG_E_READFAULT},
        {LoadVariant, Join(Variant(VT_UNKNOWN), kSavedNote), REGDB_E_CLASSNOTREG},
        {LoadVariant, Join(Variant(VT_BYREF | VT_I4, 1)), DISP_E_BADVARTYPE},
        {LoadVariant, Join(Variant(VT_ARRAY, 1)), E_NOTIMPL},
    };
    for (const auto& [load, bytes, result] : rows) {
        TestStream stream{bytes};
        CHECK(load(&stream) == result);
        CHECK(stream.position == 0);
    }

    LPOLESTR string;
    TestStream unterminated{Join(3, L'a', 'b')};
    CHECK(OleString_LoadFromStream(&unterminated, &string) == S_OK);
    CHECK(TakeOleString(string) == L"ab");
}

TEST_CASE("variants of other types are refused")
{
    for (const int type :
         std::initializer_list<int>{VT_VARIANT, VT_DECIMAL, 15, VT_I8, VT_UI8, VT_VOID, VT_ARRAY | VT_BSTR}) {
        const VARIANT value = Variant(type);
        const DebugOutput output;
        TestStream stream;
        CHECK(VARIANT_SaveToStream(&stream, &value) == DISP_E_BADVARTYPE);
        CHECK(stream.position == 0);
        CHECK(output.Text() == "Unrecognised variant type\n");
    }
    const VARIANT array = Variant(VT_ARRAY), arrayReference = Variant(VT_BYREF | VT_ARRAY | VT_I4);
    TestStream stream;
    CHECK(VARIANT_SaveToStream(&stream, &array) == E_NOTIMPL);
    CHECK(VARIANT_SaveToStream(&stream, &arrayReference) == E_INVALIDARG);
    CHECK(Property_SaveToStream(&stream, L"", nullptr) == E_INVALIDARG);
}

TEST_CASE("an object is saved and initialised through either persistence interface, and only from its own class")
{
    for (const IID& iid : {IID_IPersistStream, IID_IPersistStreamInit}) {
        Note note{iid};
        TestStream stream;
        note.AddRef();
        CHECK(PropertyBag_SaveToStreamAndRelease(&stream, &note) == S_OK);
        CHECK(stream.bytes == kSavedNote);

        stream.position = 0;
        stream.bytes[15] ^= 1;
        CHECK(OleInitFromStream(&stream, &note) == TYPE_E_INVALIDID);
        CHECK((stream.position == 0 && !note.text));
        stream.bytes[15] ^= 1;
        CHECK(PropertyBag_InitFromStream(&stream, &note) == S_OK);
        CHECK(TakeOleString(note.text.Release()) == L"note");
    }

    Fake plain;
    plain.refusal = E_FAIL;
    TestStream stream{kSavedNote};
    CHECK(OleInitFromStream(&stream, &plain) == E_NOINTERFACE);
    CHECK(PropertyBag_SaveToStreamAndRelease(&stream, &plain) == E_FAIL);

    // A NULL stream is refused before anything else, and the object keeps its reference.
    Note held;
    held.AddRef();
    for (IUnknown* object : {static_cast<IUnknown*>(&held), static_cast<IUnknown*>(nullptr)}) {
        CHECK(OleSaveUnknownToStream(nullptr, object) == E_POINTER);
        CHECK(PropertyBag_SaveToStream(nullptr, object) == E_POINTER);
        CHECK(PropertyBag_SaveToStreamAndRelease(nullptr, object) == E_POINTER);
    }
    CHECK(held.Release() == 0);

    Note huge;
    huge.sizeMax = 1ULL << 32;
    ULONG size = 1;
    CHECK(PropertyBag_GetSizeMax(&huge, &size) == static_cast<HRESULT>(0x800B0009));
    CHECK(size == 0);
}

TEST_CASE("bags within bags load, but not to a depth that would exhaust the stack")
{
    const OfferedClass bags{CLSID_PropertyBag};
    const Bytes level = Join(Variant(VT_UNKNOWN), CLSID_PropertyBag, BagHeader(1), 4, L"a");
    for (const auto& [depth, result] : {std::pair{20'000, STG_E_READFAULT}, {10, S_OK}}) {
        TestStream stream;
        for (int i = 0; i < depth; ++i)
            stream.Write(level.data(), level.size(), nullptr);
        stream.bytes.resize(stream.position + sizeof(VARIANT));
        stream.position = 0;
        CHECK(LoadVariant(&stream) == result);
    }
    CHECK(DOSTAL_ENTRY(DllCanUnloadNow)() == S_OK);
}

TEST_CASE_FIXTURE(Formats, "mutations of saved data are read or refused")
{
    const OfferedClass bags{CLSID_PropertyBag};

    // COM is slow to search for thousands of classes that do not exist.
    const auto create = [](REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** result) WINAPI {
        const bool known = clsid == kNoteClass || clsid == CLSID_PropertyBag;
        return known ? CoCreateInstance(clsid, outer, context, iid, result) : REGDB_E_CLASSNOTREG;
    };
    const ImportPatch knownClassesOnly{kDostal, "CoCreateInstance", +create};

    const Bytes properties = Join(8, L"abc", text, 8, L"abc", 4, L"n", i4, 4, L"o", object, kSavedNote);
    const Bytes bag = Join(CLSID_PropertyBag, BagHeader(3), properties);
    const std::pair<HRESULT (*)(IStream*), Bytes> rows[] = {{LoadBstr, Join(8, L"abc")},
                                                            {LoadOleString, Join(8, L"abc")},
                                                            {LoadProperty, properties},
                                                            {LoadVariant, Join(Variant(VT_UNKNOWN), bag)},
                                                            {LoadBag, bag}};
    for (const auto& [load, valid] : rows) {
        CheckNoLeaks([&] {
            int loaded = 0;
            ForEachMutation(valid, [&](const Bytes& bytes) {
                TestStream stream{bytes};
                if (SUCCEEDED(load(&stream)))
                    ++loaded;
                else
                    CHECK(stream.position == 0);
            });
            CHECK(loaded > 100);
            notes.note.text.Reset();
        });
    }
}

TEST_CASE("a saved bag is loaded as a new object, or not at all")
{
    const OfferedClass bags{CLSID_PropertyBag_ST};
    const Bytes saved = Join(CLSID_PropertyBag_ST, BagHeader(1), 4, L"n", Variant(VT_I4, 42));
    for (size_t size = 0; size <= saved.size(); ++size) {
        TestStream stream{{saved.begin(), saved.begin() + size}};
        CHECK(SUCCEEDED(LoadBag(&stream)) == (size == saved.size()));
        CHECK(stream.position == (size == saved.size() ? size : 0));
    }
    CHECK(LoadBag(nullptr) == S_OK);
    CHECK(PropertyBag_LoadFromStream(nullptr, nullptr) == E_POINTER);
}
