// Writes a compiled type library again, in the same order, with each interface that an imported library describes taken
// from there. The IDL compiler gives every interface that a class names a description of its own, even one that it
// imports, and then with a null identifier; the copy leaves that description out, and the class and every other
// reference name the imported interface of the same name.
//
// Run at build time, beside Brenvik.dll, which reports the owners' assertions and converts the paths:
// take_imports COMPILED OUTPUT IMPORTED...
#include <windows.h>

#include <incpriv/com_ptr.h>
#include <incpriv/qstring.h>
#include <oleauto.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

void Check(HRESULT result, const char* call)
{
    if (SUCCEEDED(result))
        return;
    std::fprintf(stderr, "take_imports: %s failed with 0x%08lx\n", call, static_cast<unsigned long>(result));
    std::exit(EXIT_FAILURE);
}

ComPtr<ITypeLib> Load(const char* path)
{
    ComPtr<ITypeLib> library;
    Check(LoadTypeLibEx(qs::Convert<WCHAR>(path), REGKIND_NONE, library.Put()), "LoadTypeLibEx");
    return library;
}

GUID LibraryGuid(ITypeLib* library)
{
    TLIBATTR* attributes;
    Check(library->GetLibAttr(&attributes), "GetLibAttr");
    const GUID guid = attributes->guid;
    library->ReleaseTLibAttr(attributes);
    return guid;
}

class Copy {
public:
    Copy(ComPtr<ITypeLib> compiled, std::vector<ComPtr<ITypeLib>> imported, const char* path);

    void Write();

private:
    ComPtr<ITypeInfo> Imported(const std::wstring& name) const;
    ComPtr<ITypeInfo> Made(UINT index) const;
    HREFTYPE Retarget(ITypeInfo* from, ICreateTypeInfo* to, HREFTYPE reference) const;
    void Retarget(ITypeInfo* from, ICreateTypeInfo* to, TYPEDESC& type) const;
    void Fill(UINT index) const;

    ComPtr<ITypeLib> compiled;
    std::vector<ComPtr<ITypeLib>> imported;
    ComPtr<ICreateTypeLib2> output;
    // For each compiled description, the one made for it or, when it is left out, the imported one.
    std::vector<ComPtr<ICreateTypeInfo>> made;
    std::vector<ComPtr<ITypeInfo>> instead;
};

Copy::Copy(ComPtr<ITypeLib> compiled, std::vector<ComPtr<ITypeLib>> imported, const char* path)
    : compiled{std::move(compiled)}, imported{std::move(imported)}
{
    Check(CreateTypeLib2(SYS_WIN32, qs::Convert<WCHAR>(path), output.Put()), "CreateTypeLib2");
}

ComPtr<ITypeInfo> Copy::Imported(const std::wstring& name) const
{
    ComPtr<ITypeInfo> type;
    for (ITypeLib* library : imported) {
        for (UINT i = 0, count = library->GetTypeInfoCount(); i < count; ++i) {
            OwnedBstr typeName;
            Check(library->GetDocumentation(i, typeName.Put(), nullptr, nullptr, nullptr), "GetDocumentation");
            if (name == typeName.Get() && SUCCEEDED(library->GetTypeInfo(i, type.Put())))
                return type;
        }
    }
    return {};
}

ComPtr<ITypeInfo> Copy::Made(UINT index) const
{
    if (instead[index])
        return ComPtr<ITypeInfo>::Share(instead[index]);
    ComPtr<ITypeInfo> type;
    Check(type.Query(made[index], IID_ITypeInfo), "QueryInterface");
    return type;
}

HREFTYPE Copy::Retarget(ITypeInfo* from, ICreateTypeInfo* to, HREFTYPE reference) const
{
    ComPtr<ITypeInfo> type;
    Check(from->GetRefTypeInfo(reference, type.Put()), "GetRefTypeInfo");
    ComPtr<ITypeLib> library;
    UINT index;
    Check(type->GetContainingTypeLib(library.Put(), &index), "GetContainingTypeLib");
    if (IsEqualGUID(LibraryGuid(library), LibraryGuid(compiled)))
        type = Made(index);
    HREFTYPE retargeted;
    Check(to->AddRefTypeInfo(type, &retargeted), "AddRefTypeInfo");
    return retargeted;
}

void Copy::Retarget(ITypeInfo* from, ICreateTypeInfo* to, TYPEDESC& type) const
{
    switch (type.vt) {
    case VT_PTR:
    case VT_SAFEARRAY: Retarget(from, to, *type.lptdesc); break;
    case VT_CARRAY: Retarget(from, to, type.lpadesc->tdescElem); break;
    case VT_USERDEFINED: type.hreftype = Retarget(from, to, type.hreftype); break;
    default: break;
    }
}

void Copy::Fill(UINT index) const
{
    ComPtr<ITypeInfo> from;
    Check(compiled->GetTypeInfo(index, from.Put()), "GetTypeInfo");
    ICreateTypeInfo* to = made[index];
    TYPEATTR* attributes;
    Check(from->GetTypeAttr(&attributes), "GetTypeAttr");
    if (attributes->cVars || attributes->typekind == TKIND_ALIAS)
        Check(E_NOTIMPL, "copying a record or an alias");

    Check(to->SetGuid(attributes->guid), "SetGuid");
    Check(to->SetTypeFlags(attributes->wTypeFlags), "SetTypeFlags");
    Check(to->SetVersion(attributes->wMajorVerNum, attributes->wMinorVerNum), "SetVersion");
    Check(to->SetAlignment(attributes->cbAlignment), "SetAlignment");
    OwnedBstr help;
    DWORD context;
    Check(from->GetDocumentation(MEMBERID_NIL, nullptr, help.Put(), &context, nullptr), "GetDocumentation");
    if (help.Get())
        Check(to->SetDocString(help.Get()), "SetDocString");
    Check(to->SetHelpContext(context), "SetHelpContext");

    for (UINT i = 0; i < attributes->cImplTypes; ++i) {
        HREFTYPE reference;
        INT flags;
        Check(from->GetRefTypeOfImplType(i, &reference), "GetRefTypeOfImplType");
        Check(from->GetImplTypeFlags(i, &flags), "GetImplTypeFlags");
        Check(to->AddImplType(i, Retarget(from, to, reference)), "AddImplType");
        if (attributes->typekind == TKIND_COCLASS)
            Check(to->SetImplTypeFlags(i, flags), "SetImplTypeFlags");
    }

    for (UINT i = 0; i < attributes->cFuncs; ++i) {
        FUNCDESC* function;
        Check(from->GetFuncDesc(i, &function), "GetFuncDesc");
        Retarget(from, to, function->elemdescFunc.tdesc);
        for (SHORT p = 0; p < function->cParams; ++p)
            Retarget(from, to, function->lprgelemdescParam[p].tdesc);
        Check(to->AddFuncDesc(i, function), "AddFuncDesc");

        BSTR names[64];
        UINT count;
        Check(from->GetNames(function->memid, names, std::size(names), &count), "GetNames");
        Check(to->SetFuncAndParamNames(i, names, count), "SetFuncAndParamNames");
        for (UINT n = 0; n < count; ++n)
            SysFreeString(names[n]);
        OwnedBstr functionHelp;
        Check(from->GetDocumentation(function->memid, nullptr, functionHelp.Put(), &context, nullptr),
              "GetDocumentation");
        if (functionHelp.Get())
            Check(to->SetFuncDocString(i, functionHelp.Get()), "SetFuncDocString");
        Check(to->SetFuncHelpContext(i, context), "SetFuncHelpContext");
        from->ReleaseFuncDesc(function);
    }
    from->ReleaseTypeAttr(attributes);
    Check(to->LayOut(), "LayOut");
}

void Copy::Write()
{
    TLIBATTR* attributes;
    Check(compiled->GetLibAttr(&attributes), "GetLibAttr");
    Check(output->SetGuid(attributes->guid), "SetGuid");
    Check(output->SetLcid(attributes->lcid), "SetLcid");
    Check(output->SetVersion(attributes->wMajorVerNum, attributes->wMinorVerNum), "SetVersion");
    Check(output->SetLibFlags(attributes->wLibFlags), "SetLibFlags");
    compiled->ReleaseTLibAttr(attributes);
    OwnedBstr name, help, helpFile;
    DWORD context;
    Check(compiled->GetDocumentation(-1, name.Put(), help.Put(), &context, helpFile.Put()), "GetDocumentation");
    Check(output->SetName(name.Get()), "SetName");
    if (help.Get())
        Check(output->SetDocString(help.Get()), "SetDocString");
    if (helpFile.Get())
        Check(output->SetHelpFileName(helpFile.Get()), "SetHelpFileName");
    Check(output->SetHelpContext(context), "SetHelpContext");

    // Every description is made before any is filled, so that each can refer to those after it.
    const UINT count = compiled->GetTypeInfoCount();
    made.resize(count);
    instead.resize(count);
    for (UINT i = 0; i < count; ++i) {
        TYPEKIND kind;
        OwnedBstr typeName;
        Check(compiled->GetTypeInfoType(i, &kind), "GetTypeInfoType");
        Check(compiled->GetDocumentation(i, typeName.Put(), nullptr, nullptr, nullptr), "GetDocumentation");
        if (kind != TKIND_INTERFACE || !(instead[i] = Imported(typeName.Get())))
            Check(output->CreateTypeInfo(typeName.Get(), kind, made[i].Put()), "CreateTypeInfo");
    }
    for (UINT i = 0; i < count; ++i) {
        if (!instead[i])
            Fill(i);
    }
    Check(output->SaveAllChanges(), "SaveAllChanges");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: take_imports COMPILED OUTPUT IMPORTED...\n");
        return EXIT_FAILURE;
    }
    Check(CoInitialize(nullptr), "CoInitialize");
    {
        std::vector<ComPtr<ITypeLib>> imported;
        for (int i = 3; i < argc; ++i)
            imported.push_back(Load(argv[i]));
        Copy{Load(argv[1]), std::move(imported), argv[2]}.Write();
    }
    CoUninitialize();
    return EXIT_SUCCESS;
}
