#include "fixtures.h"

#include <dostal/property_bag.h>
#include <tests/support/thread.h>

#include <list>

namespace {

struct Bag {
    explicit Bag(REFCLSID clsid = CLSID_PropertyBag) : bag{Create<IPropertyBag>(clsid, IID_IPropertyBag)} {}

    HRESULT Add(LPCWSTR name, int number)
    {
        VARIANT value = Variant(VT_I4, number);
        return edit->Add(name, &value);
    }

    // "name=value " for each property, in order.
    std::wstring Contents()
    {
        const OfferedClass strings{CLSID_EnumString};
        ComPtr<IEnumString> names;
        REQUIRE(edit->_NewEnum(names.Put()) == S_OK);
        std::wstring text;
        for (LPOLESTR name; names->Next(1, &name, nullptr) == S_OK;) {
            VARIANT value = Variant(VT_BSTR);
            CHECK(bag->Read(name, &value, nullptr) == S_OK);
            text += TakeOleString(name) + L'=' + TakeBstr(value.bstrVal) + L' ';
        }
        return text;
    }

    long Count()
    {
        long count = -1;
        edit->Count(&count);
        return count;
    }

    ComPtr<IPropertyBag> bag;
    ComPtr<IPropertyBagEdit> edit = Query<IPropertyBagEdit>(bag, IID_IPropertyBagEdit);
    ComPtr<IPersistStream> persistence = Query<IPersistStream>(bag, IID_IPersistStream);
};

struct ErrorLog : Fake<IErrorLog> {
    HRESULT WINAPI AddError(LPCOLESTR name, EXCEPINFO* record) override
    {
        CHECK(record->bstrSource == std::wstring{L"Torvale Software PropertyBag Implementation"});
        text += name + (L": " + std::wstring{record->bstrDescription});
        status = record->scode;
        return S_OK;
    }

    std::wstring text;
    SCODE status = S_OK;
};

} // namespace

TEST_CASE("both classes keep properties by exact name, in order")
{
    CheckNoLeaks([] {
        for (const CLSID& clsid : {CLSID_PropertyBag, CLSID_PropertyBag_ST}) {
            Bag bag{clsid};
            CLSID reported;
            bag.persistence->GetClassID(&reported);
            CHECK(IsEqualGUID(reported, clsid));
            CHECK(bag.persistence->IsDirty() == S_FALSE);

            VARIANT four = Variant(VT_I4, 4);
            CHECK((bag.Add(L"a", 1) | bag.Add(L"A", 2) | bag.Add(L"b", 3)) == S_OK);
            CHECK(bag.bag->Write(L"a", &four) == S_OK);
            CHECK(bag.bag->Write(L"", &four) == S_OK);
            CHECK(bag.Contents() == L"a=4 A=2 b=3 ");
            CHECK(bag.edit->Remove(L"A") == S_OK);
            CHECK(bag.edit->Remove(L"A") == E_FAIL);
            CHECK(bag.edit->Remove(nullptr) == S_FALSE);
            CHECK(bag.Contents() == L"a=4 b=3 ");

            VARIANT item = Variant(VT_BSTR, 1);
            CHECK(bag.edit->Item(L"b", &item) == S_OK);
            CHECK((item.vt == VT_I4 && item.lVal == 3));
            CHECK(bag.edit->Empty() == S_OK);
            CHECK(bag.Count() == 0);
            CHECK(bag.persistence->IsDirty() == S_OK);
        }
    });
}

TEST_CASE_FIXTURE(Bag, "warnings and failures come with error information")
{
    ULARGE_INTEGER size;
    CHECK((persistence->GetSizeMax(&size) == S_OK && size.QuadPart == 16));
    CHECK(edit->Empty() == S_FALSE);
    CHECK(TakeErrorDescription() == L"_PropData bag is already empty (warning only)");
    CHECK(Add(nullptr, 1) == S_FALSE);
    CHECK(TakeErrorDescription() == L"Did not add a property, as the name was empty or unspecified (warning only)");
    Add(L"a", 1);
    CHECK(Add(L"a", 2) == S_FALSE);
    CHECK(TakeErrorDescription() == L"The property already exists (warning only)");
    CHECK((persistence->GetSizeMax(&size) == E_NOTIMPL && size.QuadPart == 0));
    CHECK(TakeErrorDescription() == L"Could not determine size of one or more properties");

    const ImportPatch unregistered{kDostal, "CoCreateInstance", +[](REFCLSID, IUnknown*, DWORD, REFIID, void**) WINAPI {
                                       return REGDB_E_CLASSNOTREG;
                                   }};
    ComPtr<IEnumString> names;
    CHECK(edit->_NewEnum(names.Put()) == REGDB_E_CLASSNOTREG);
    CHECK(TakeErrorDescription().ends_with(L"EnumString class. Please ensure it is registered correctly"));

    Bag{};
    CHECK(TakeErrorDescription() == L"<null>");
}

TEST_CASE_FIXTURE(Bag, "a failed Read is told to the error log")
{
    Add(L"large", 100'000);
    ErrorLog missing, overflowing;
    VARIANT value = Variant(VT_I2);
    CHECK(bag->Read(L"other", &value, &missing) == E_INVALIDARG);
    CHECK(missing.text == L"other: The property could not be found");
    CHECK(bag->Read(L"large", &value, &overflowing) == DISP_E_OVERFLOW);
    CHECK(overflowing.text == L"large: The property could not be coerced to the type requested");
    CHECK(overflowing.status == DISP_E_OVERFLOW);
}

TEST_CASE_FIXTURE(Bag, "every interface look-up is traced")
{
    const auto support = Query<ISupportErrorInfo>(edit, IID_ISupportErrorInfo);
    const DebugOutput output;
    CHECK(support->InterfaceSupportsErrorInfo(IID_IPropertyBagEdit) == S_OK);
    CHECK(ComPtr<IUnknown>{}.Query(bag, IID_IStream) == E_NOINTERFACE);
    CHECK(output.Text() == "IID: {005A6F63-0003-0018-0001-00C0DFE64A64} - succeeded\r\n"
                           "IID: {0000000C-0000-0000-C000-000000000046} - failed\r\n");
}

TEST_CASE_FIXTURE(Bag, "Load adds the properties, and stops at the first record that fails")
{
    const Bytes good = Join(4, L"a", Variant(VT_I4, 1), 4, L"b", Variant(VT_I4, 2), 4, L"a", Variant(VT_I4, 3));
    TestStream whole{Join(1, 3, 0LL, good)};
    CHECK(persistence->Load(&whole) == S_OK);
    CHECK(Contents() == L"a=3 b=2 ");

    edit->Empty();
    TestStream damaged{Join(1, 0xFFFFFFFF, 0LL, good, 4, L"c", Variant(VT_I8), good)};
    CHECK(persistence->Load(&damaged) == DISP_E_BADVARTYPE);
    CHECK(damaged.position == whole.position);
    CHECK(Count() == 2);

    TestStream otherVersion{Join(2, 0, 0LL)}, cut{Bytes(10, 1)};
    CHECK(persistence->Load(&otherVersion) == static_cast<HRESULT>(0x800401C2));
    CHECK(TakeErrorDescription() == L"_PropData bag could not be loaded from the stream. Header information invalid");
    CHECK(persistence->Load(&cut) == E_FAIL);
    CHECK(otherVersion.position + cut.position == 0);
}

TEST_CASE_FIXTURE(Bag, "a failed Add leaves the bag as it was")
{
    for (wchar_t name[] = L"a"; Count() < 16; ++name[0])
        Add(name, 1);
    const std::wstring before = Contents();
    for (const int successes : {0, 1}) {
        const FailingComAllocation failing{successes};
        CHECK(Add(L"new", 2) == E_FAIL);
    }
    VARIANT invalid = Variant(0x0FFF);
    CHECK(edit->Add(L"a", &invalid) == DISP_E_BADVARTYPE);
    CHECK(Contents() == before);
    CHECK(Add(L"new", 2) == S_OK);
    CHECK(Contents() == before + L"new=2 ");
}

TEST_CASE_FIXTURE(Bag, "threads share a free-threaded bag")
{
    std::list<Thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < 200; ++i) {
                const std::wstring name = std::to_wstring(t * 1000 + i);
                Add(name.c_str(), i);
                if (i % 2)
                    edit->Remove(name.c_str());
            }
        });
    }
    threads.clear();
    CHECK(Count() == 400);
}

TEST_CASE("a value read out of a bag is whole, whatever its copy's calls do to the bag")
{
    const struct {
        LPCSTR name;
        std::function<void(IPropertyBagEdit*)> call;
    } comebacks[] = {
        {"Remove", [](IPropertyBagEdit* edit) { edit->Remove(L"arr"); }},
        {"Empty", [](IPropertyBagEdit* edit) { edit->Empty(); }},
        {"Add over it",
         [](IPropertyBagEdit* edit) {
             VARIANT number = Variant(VT_I4, 1);
             edit->Add(L"arr", &number);
         }},
    };
    for (const auto& comeback : comebacks) {
        for (const bool typed : {false, true}) {
            CAPTURE(comeback.name);
            CAPTURE(typed);
            ComingBack objects[3];
            {
                Bag bag;
                VARIANT array = ArrayOf(VT_UNKNOWN, objects);
                REQUIRE(bag.bag->Write(L"arr", &array) == S_OK);
                VariantClear(&array);
                objects[0].onAddRef = [&] { comeback.call(bag.edit); };

                // A value asked for in its own type is converted, which copies it too.
                VARIANT value = Variant(typed ? VT_ARRAY | VT_UNKNOWN : VT_EMPTY);
                CHECK(bag.bag->Read(L"arr", &value, nullptr) == S_OK);
                CHECK(CountSame(value, objects) == 3);
            }
            for (const ComingBack& object : objects)
                CHECK(object.references == 0);
        }
    }
}

TEST_CASE_FIXTURE(Bag, "a BSTR value keeps every byte")
{
    const OwnedBstr odd{SysAllocStringByteLen("xy\0z", 5)};
    VARIANT value = Variant(VT_BSTR, odd.Get());
    REQUIRE(bag->Write(L"text", &value) == S_OK);
    REQUIRE(edit->Add(L"over", &value) == S_OK);
    REQUIRE(edit->Add(L"over", &value) == S_FALSE);
    for (LPCOLESTR name : {L"text", L"over"}) {
        for (const VARTYPE type : {VT_EMPTY, VT_BSTR}) {
            CAPTURE(type);
            VARIANT read = Variant(type);
            CHECK(bag->Read(name, &read, nullptr) == S_OK);
            const OwnedBstr copy{read.bstrVal};
            CHECK(std::string(reinterpret_cast<const char*>(read.bstrVal), SysStringByteLen(read.bstrVal)) ==
                  std::string("xy\0z", 5));
        }
    }
}
