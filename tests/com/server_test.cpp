/*
 * Tests the COM server through its exported entry points and through the type library inside its
 * module. CanUnload serves as the probe for leaks: it turns true once no object and no lock is
 * left, so tests release what they made before they ask. Class objects that a test still holds do
 * not count, which is why the factories may outlive those checks. The type library tests compare
 * names, order and identifiers with fixed texts, so a change to any of these shows up as a
 * failure.
 */
#include "fixtures.h"

#include <dostal/collections.h>

namespace {

// Classes that refuse aggregation and whose class objects make no proxy or stub for IUnknown.
// Several tests loop over them and expect the same answers from each, so a class that differs in
// this does not belong here.
constexpr CLSID kPlainClasses[] = {CLSID_EnumString,  CLSID_EnumBSTR,    CLSID_EnumUnknown,   CLSID_EnumGUID,
                                   CLSID_EnumVARIANT, CLSID_PropertyBag, CLSID_PropertyBag_ST};

bool CanUnload() { return DOSTAL_ENTRY(DllCanUnloadNow)() == S_OK; }

ComPtr<ITypeLib> LoadTypeLibrary()
{
    WCHAR path[MAX_PATH];
    // The type library is a resource of the module itself, so it is loaded from the path of the
    // module under test. REGKIND_NONE keeps the load from registering anything on the machine.
    GetModuleFileNameW(DostalModule(), path, MAX_PATH);
    ComPtr<ITypeLib> library;
    REQUIRE(LoadTypeLibEx(path, REGKIND_NONE, library.Put()) == S_OK);
    return library;
}

// The methods of an interface as "name(parameters)=identifier ".
std::wstring Methods(ITypeLib* library, REFIID iid)
{
    ComPtr<ITypeInfo> type;
    REQUIRE(library->GetTypeInfoOfGuid(iid, type.Put()) == S_OK);
    std::wstring text;
    FUNCDESC* method;
    // GetFuncDesc fails for an index past the last method, which ends the loop without a count.
    for (UINT i = 0; type->GetFuncDesc(i, &method) == S_OK; ++i) {
        // Room for the method's name and three parameters. The name comes first, and `count` says
        // how many were filled in. The strings belong to the caller, so each one goes through
        // TakeBstr.
        BSTR names[4];
        UINT count;
        type->GetNames(method->memid, names, 4, &count);
        text += TakeBstr(names[0]) + L'(';
        for (UINT n = 1; n < count; ++n)
            text += (n > 1 ? L"," : L"") + TakeBstr(names[n]);
        text += L")=" + std::to_wstring(method->memid) + L' ';
        // The description belongs to the type information and goes back to it, after the last use
        // of its identifier.
        type->ReleaseFuncDesc(method);
    }
    return text;
}

} // namespace

TEST_CASE("the library can unload once its last object and its last lock have gone")
{
    for (const CLSID& clsid : kPlainClasses) {
        const auto factory = FactoryOf(clsid);
        // The factory is held here, so this also shows that a class object alone does not keep the
        // library loaded.
        CHECK(CanUnload());
        auto object = Create<IUnknown>(clsid, IID_IUnknown);
        CHECK(!CanUnload());
        object.Reset();
        // None of these classes is a stream, so the request fails at the interface. Whatever was
        // made on the way must be gone again for the next check to pass.
        CHECK(factory->CreateInstance(nullptr, IID_IStream, object.PutVoid()) == E_NOINTERFACE);
        CHECK(CanUnload());
    }

    ComPtr<IZoEnumGUID> clone;
    // The original enumerator is a temporary that goes at the end of this statement, so from here
    // on only the clone keeps the library loaded.
    Create<IZoEnumGUID>(CLSID_EnumGUID, IID_IZoEnumGUID)->Clone(clone.Put());
    CHECK(!CanUnload());
    clone.Reset();

    const auto factory = FactoryOf(CLSID_EnumGUID);
    CHECK(factory->LockServer(TRUE) == S_OK);
    // Locks are counted: after two of them the first unlock must still leave the library in use.
    CHECK((factory->LockServer(TRUE) == S_OK && !CanUnload()));
    CHECK((factory->LockServer(FALSE) == S_OK && !CanUnload()));
    CHECK((factory->LockServer(FALSE) == S_OK && CanUnload()));

    // An unlock too many is refused and leaves nothing to make up for.
    CHECK((factory->LockServer(FALSE) == E_UNEXPECTED && CanUnload()));
    // Had the refused unlock taken the count to -1, this lock would only bring it back to 0 and
    // the library would claim that it can unload.
    CHECK((factory->LockServer(TRUE) == S_OK && !CanUnload()));
    CHECK((factory->LockServer(FALSE) == S_OK && CanUnload()));
}

TEST_CASE("class objects refuse what their classes cannot do")
{
    const auto getClassObject = DOSTAL_ENTRY(DllGetClassObject);
    // The variable starts with its own address, so it is not null and a failing call has to clear
    // it.
    void* result = &result;
    // An interface identifier that the server does not offer as a class.
    CHECK((getClassObject(IID_ICollString, IID_IUnknown, &result) == CLASS_E_CLASSNOTAVAILABLE && !result));
    CHECK(getClassObject(CLSID_EnumGUID, IID_IMarshal, &result) == E_NOINTERFACE);
    CHECK(getClassObject(CLSID_EnumGUID, IID_IUnknown, nullptr) == E_POINTER);

    Fake outer;
    for (const CLSID& clsid : kPlainClasses) {
        const auto factory = FactoryOf(clsid);
        // IUnknown is the one interface that COM lets an outer object ask for at creation, so this
        // refusal is about the class and not about the interface.
        CHECK(factory->CreateInstance(&outer, IID_IUnknown, &result) == CLASS_E_NOAGGREGATION);

        const auto proxyFactory = Query<IPSFactoryBuffer>(factory, IID_IPSFactoryBuffer);
        // A pointer that is not null and must never be followed. The refused calls have to replace
        // it with null.
        auto* proxy = As<IRpcProxyBuffer*>(1);
        auto* stub = As<IRpcStubBuffer*>(1);
        CHECK(proxyFactory->CreateProxy(&outer, IID_IUnknown, &proxy, &result) == E_NOINTERFACE);
        CHECK(proxyFactory->CreateStub(IID_IUnknown, &outer, &stub) == E_NOINTERFACE);
        CHECK((!proxy && !stub && !result && CanUnload()));
    }
}

TEST_CASE("a shortage of memory makes no object, and leaves nothing behind")
{
    CheckNoLeaks([] {
        for (const CLSID& clsid : kPlainClasses) {
            // Each round lets one more allocation succeed before one fails. A class that needs two
            // fails in rounds 0 and 1 and gets through in round 2, where no failure struck, and
            // the loop ends.
            for (int successes = 0;; ++successes) {
                const FailingComAllocation failing{successes};
                ComPtr<IClassFactory> factory;
                ComPtr<IUnknown> object;
                // If the class object itself cannot be made, this result stands, so the check
                // below covers a failure at either stage.
                HRESULT result = DOSTAL_ENTRY(DllGetClassObject)(clsid, IID_IClassFactory, factory.PutVoid());
                if (factory)
                    result = factory->CreateInstance(nullptr, IID_IUnknown, object.PutVoid());
                // This comes before the check, since a round without a failure has made its
                // object, and E_OUTOFMEMORY would be the wrong thing to expect.
                if (!failing.Struck())
                    break;
                CHECK((result == E_OUTOFMEMORY && !object && CanUnload()));
            }
        }
    });
}

TEST_CASE("the type library describes the interfaces and classes")
{
    const auto library = LoadTypeLibrary();
    TLIBATTR* attributes;
    REQUIRE(library->GetLibAttr(&attributes) == S_OK);
    CHECK(IsEqualGUID(attributes->guid, LIBID_TorSoftCOMBaseLib));
    // 0x409 is the locale of US English.
    CHECK((attributes->wMajorVerNum == 1 && attributes->wMinorVerNum == 4 && attributes->lcid == 0x409));
    CHECK(attributes->syskind == SYS_WIN32);
    library->ReleaseTLibAttr(attributes);

    std::wstring names;
    // Index -1 stands for the library itself. The cast matters: compared with an unsigned count,
    // -1 would become the largest number and the loop would not run at all.
    for (int i = -1; i < static_cast<int>(library->GetTypeInfoCount()); ++i) {
        BSTR name;
        library->GetDocumentation(i, &name, nullptr, nullptr, nullptr);
        names += TakeBstr(name) + L' ';
    }
    // The indexes count through the list of names below from 0, where EnumVARIANT is number 14.
    // Spelling out the first pair settles the type of the whole list.
    for (const auto& [index, help] : {std::pair{-1, L"Torvale Software COM Base 1.4 Type Library"},
                                      {0, L"IPropertyBagEdit Interface"},
                                      {14, L"EnumVARIANT Class"}}) {
        BSTR text;
        library->GetDocumentation(index, nullptr, &text, nullptr, nullptr);
        CHECK(TakeBstr(text) == help);
    }
    CHECK(names ==
          L"TorSoftCOMBaseLib IPropertyBagEdit IEnumString ICollBSTR IEnumBSTR ICollGUID IEnumGUID ICollString "
          L"ICollUnknown IEnumUnknown ICollVARIANT EnumGUID EnumUnknown EnumString EnumBSTR EnumVARIANT "
          L"PropertyBag PropertyBag_ST ");
    // Identifier 0 marks the default member and -4 is the one that Automation looks for when a
    // script enumerates a collection. The order in the text is that of the descriptions.
    CHECK(Methods(library, IID_IPropertyBagEdit) ==
          L"Count(rcount)=1 Remove(propName)=5 Empty()=3 Add(propName,prop)=2 "
          L"Item(propName,prop)=0 _NewEnum(ppenum)=-4 ");
    for (const IID& iid : {IID_ICollBSTR, IID_ICollGUID, IID_ICollString, IID_ICollUnknown, IID_ICollVARIANT})
        CHECK(Methods(library, iid) == L"Count(rcount)=1 Add(items,cItems)=2 Empty()=3 _NewEnum(ppenum)=-4 ");
    ComPtr<ITypeInfo> collection;
    REQUIRE(library->GetTypeInfoOfGuid(IID_ICollBSTR, collection.Put()) == S_OK);
    BSTR help;
    // The 1 is a member identifier, not an index: it is Count, whose index is 0.
    collection->GetDocumentation(1, nullptr, &help, nullptr, nullptr);
    CHECK(TakeBstr(help) == L"Returns the number of items");
    // Only the presence of each class matters, so its description goes to a temporary that
    // releases it at the end of the check.
    for (const CLSID& clsid : kPlainClasses)
        CHECK(library->GetTypeInfoOfGuid(clsid, ComPtr<ITypeInfo>{}.Put()) == S_OK);
}

TEST_CASE("the enumerator of variants is the one that Automation's library describes")
{
    const auto library = LoadTypeLibrary();
    ComPtr<ITypeInfo> coclass, enumerator, collection, newEnum;
    REQUIRE(library->GetTypeInfoOfGuid(CLSID_EnumVARIANT, coclass.Put()) == S_OK);
    HREFTYPE reference;
    int flags;
    // The reference means something only to the type information that gave it, so `coclass` has to
    // resolve it below too.
    REQUIRE(coclass->GetRefTypeOfImplType(0, &reference) == S_OK);
    CHECK((coclass->GetImplTypeFlags(0, &flags) == S_OK && flags == IMPLTYPEFLAG_FDEFAULT));
    TYPEATTR* classAttributes;
    REQUIRE(coclass->GetTypeAttr(&classAttributes) == S_OK);
    // An exact comparison: any further flag on the class fails it.
    CHECK(classAttributes->wTypeFlags == TYPEFLAG_FCANCREATE);
    coclass->ReleaseTypeAttr(classAttributes);
    REQUIRE(coclass->GetRefTypeInfo(reference, enumerator.Put()) == S_OK);

    // The collection's enumerator is the same description.
    REQUIRE(library->GetTypeInfoOfGuid(IID_ICollVARIANT, collection.Put()) == S_OK);
    FUNCDESC* method;
    // Index 3 is _NewEnum, the fourth method after Count, Add and Empty.
    REQUIRE(collection->GetFuncDesc(3, &method) == S_OK);
    // The parameter is a pointer to a pointer to an interface, so two steps lead to the interface.
    // The result refers into the method's description and must be used before that is released.
    const TYPEDESC& pointee = *method->lprgelemdescParam[0].tdesc.lptdesc->lptdesc;
    REQUIRE(pointee.vt == VT_USERDEFINED);
    REQUIRE(collection->GetRefTypeInfo(pointee.hreftype, newEnum.Put()) == S_OK);
    collection->ReleaseFuncDesc(method);

    for (ITypeInfo* type : {enumerator.Get(), newEnum.Get()}) {
        TYPEATTR* attributes;
        REQUIRE(type->GetTypeAttr(&attributes) == S_OK);
        CHECK(IsEqualGUID(attributes->guid, IID_IEnumVARIANT));
        // Next, Skip, Reset and Clone. The three methods of IUnknown are not counted.
        CHECK(attributes->cFuncs == 4);
        type->ReleaseTypeAttr(attributes);
        ComPtr<ITypeLib> owner;
        UINT index;
        // The owner must be Automation's own library, which shows that the interface is referred
        // to there and not described a second time here.
        REQUIRE(type->GetContainingTypeLib(owner.Put(), &index) == S_OK);
        BSTR name;
        owner->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
        CHECK(TakeBstr(name) == L"stdole");
    }
}

TEST_CASE("an outer object that asks any class for more than its inner unknown gets nothing")
{
    // `asked` is an interface other than IUnknown, which COM forbids an outer object to ask for at
    // creation. Aggregatable classes must therefore refuse it as well, and differ from the others
    // only when IUnknown is asked for. Five rows use an interface identifier as the class
    // identifier.
    const struct {
        CLSID clsid;
        IID asked;
        bool aggregatable;
    } rows[] = {
        {CLSID_EnumString, IID_ICollString, false},
        {CLSID_EnumBSTR, IID_ICollBSTR, false},
        {CLSID_EnumUnknown, IID_ICollUnknown, false},
        {CLSID_EnumGUID, IID_ICollGUID, false},
        {CLSID_EnumVARIANT, IID_ICollVARIANT, false},
        {CLSID_PropertyBag, IID_IPropertyBag, false},
        {CLSID_PropertyBag_ST, IID_IPropertyBag, false},
        {CLSID_FTP, IID_IMarshal, false},
        {CLSID_FTM, IID_IMarshal, true},
        {IID_IZoEnumGUID, IID_IZoEnumGUID, true},
        {IID_ICollGUID, IID_ICollGUID, true},
        {IID_ISeqGUID, IID_ISeqGUID, true},
        {IID_ICollUnknown, IID_ICollUnknown, true},
        {IID_ISeqUnknown, IID_ISeqUnknown, true},
    };
    Fake outer;
    for (const auto& row : rows) {
        // The rows have no names, so two parts of the class identifier tell which one failed.
        CAPTURE(row.clsid.Data1);
        CAPTURE(row.clsid.Data3);
        const auto factory = FactoryOf(row.clsid);
        for (const IID& asked : {row.asked, IID_IRpcProxyBuffer, IID_IMarshal}) {
            void* result = &result;
            CHECK(factory->CreateInstance(&outer, asked, &result) == CLASS_E_NOAGGREGATION);
            CHECK(!result);
        }

        // An aggregatable object gives the outer one an inner unknown that is its own, and a working identity.
        ComPtr<IUnknown> inner;
        const HRESULT made = factory->CreateInstance(&outer, IID_IUnknown, inner.PutVoid());
        CHECK(made == (row.aggregatable ? S_OK : CLASS_E_NOAGGREGATION));
        if (inner) {
            ComPtr<IUnknown> identity;
            // Asked for IUnknown, the inner unknown must answer with itself and not pass the
            // question to the outer object, or the outer one could not control its lifetime.
            CHECK(identity.Query(inner, IID_IUnknown) == S_OK);
            CHECK(identity.Get() == inner.Get());
        }
        // The inner object goes first, as it keeps the library loaded. After that no reference
        // that it took on the outer one may remain.
        inner.Reset();
        CHECK((outer.references == 0 && CanUnload()));
    }
}
