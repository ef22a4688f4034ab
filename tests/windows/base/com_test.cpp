#include "common.h"

#include <dostal/collections.h>
#include <galdry/com_window.h>
#include <incpriv/com_ptr.h>
#include <tests/support/char_sets.h>

namespace {

// An object whose value property is a text.
struct ValueObject : IDispatch {
    explicit ValueObject(LPCWSTR value = nullptr) : value{value} {}

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override
    {
        *result = iid == IID_IUnknown || iid == IID_IDispatch ? this : nullptr;
        references += *result != nullptr;
        return *result ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override
    {
        result->vt = VT_BSTR;
        result->bstrVal = SysAllocString(value);
        return member == DISPID_VALUE ? S_OK : DISP_E_MEMBERNOTFOUND;
    }

    LPCWSTR value;
    int references = 0;
};

ValueObject windowObject;

LRESULT CALLBACK ObjectProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    BOOL succeeded;
    return ComWnd_HandleQuery(message, wParam, lParam, &windowObject, &succeeded)
               ? TRUE
               : DefWindowProcA(window, message, wParam, lParam);
}

template <class Enumerator, class Element>
ComPtr<Enumerator> Enumerate(HRESULT(WINAPI* create)(const Element*, ULONG, Enumerator**),
                             const std::vector<std::type_identity_t<Element>>& elements)
{
    ComPtr<Enumerator> enumerator;
    REQUIRE(create(elements.data(), elements.size(), enumerator.Put()) == S_OK);
    return enumerator;
}

VARIANT Variant(VARTYPE type, SHORT value = 0)
{
    VARIANT variant{};
    variant.vt = type;
    variant.iVal = value;
    return variant;
}

std::wstring ErrorDescription()
{
    ComPtr<IErrorInfo> error;
    OwnedBstr description;
    REQUIRE(GetErrorInfo(0, error.Put()) == S_OK);
    error->GetDescription(description.Put());
    return description.Get();
}

int libraryLoads;
DWORD bindingError;

HMODULE WINAPI CountLoad(LPCSTR name) { return ++libraryLoads, LoadLibraryA(name); }
BOOL WINAPI CountFree(HMODULE module) { return --libraryLoads, FreeLibrary(module); }

FARPROC WINAPI FindAllButTextMakers(HMODULE module, LPCSTR name)
{
    if (lstrcmpA(name, "StringFromCLSID") && lstrcmpA(name, "OleString_Dup"))
        return GetProcAddress(module, name);
    SetLastError(bindingError);
    return nullptr;
}

} // namespace

TEST_CASE_TEMPLATE("a window is asked for an interface, and a new one that lacks it is destroyed", Char, char, WCHAR)
{
    const ParentWindow parent;
    const HINSTANCE program = GetModuleHandleA(nullptr);
    const WNDCLASSA objectClass{.lpfnWndProc = ObjectProcedure, .hInstance = program, .lpszClassName = "Object"};
    RegisterClassA(&objectClass);
    const RECT rect{1, 2, 30, 40};
    const auto create = [&](const IID& iid, void** result) {
        return ZO_AW(Char, ComWnd_CreateWindowEx)(0, TextIn<Char>{"Object"}, nullptr, WS_CHILD, &rect, parent, nullptr,
                                                  program, nullptr, &iid, result);
    };

    ComPtr<IDispatch> object;
    CHECK(!create(IID_IStream, object.PutVoid()));
    CHECK(!GetWindow(parent, GW_CHILD));
    CHECK(create(IID_IStream, nullptr));
    const HWND window = create(IID_IDispatch, object.PutVoid());
    CHECK(PlaceOf(window) == rect);
    CHECK(object.Get() == &windowObject);
    CHECK(windowObject.references == 1);

    ComWndQuery query{IID_IUnknown};
    CHECK(!Send(window, RegisterWindowMessageA("TorvaleSoftware.ComWnd.Query.MSG"), 0, &query));
    CHECK(Send(window, RegisterWindowMessageA("TorvaleSoftware.ComWnd.Query.MSG"), 0x7B0, &query));
    static_cast<IUnknown*>(query.pointer)->Release();

    void* result = &query;
    CHECK(ComWnd_Query(parent, &IID_IUnknown, &result) == E_NOINTERFACE);
    CHECK(!result);
    CHECK(ComWnd_Query(nullptr, &IID_IUnknown, &result) == E_INVALIDARG);
}

TEST_CASE_TEMPLATE("each kind of control is filled from a Dostal enumerator", Char, char, WCHAR)
{
    const ControlParent parent;
    const auto strings = Enumerate(CreateEnumString, {L"one", L"two"});
    const HWND box = parent.Add(ZO_TEXT(Char, "ListBox"));
    const HWND combo = parent.Add(ZO_TEXT(Char, "ComboBox"), CBS_DROPDOWN);
    const HWND list = parent.AddReport({50});
    const HWND edit = parent.Add(ZO_TEXT(Char, "Edit"), ES_MULTILINE | ES_AUTOVSCROLL, ZO_TEXT(Char, "had "));

    CHECK(Control_FillFromEnum(edit, strings, 0) == S_OK);
    CHECK(TextOf(edit) == "had one\r\ntwo\r\n");
    for (const HWND control : {box, combo, list, edit}) {
        for (const DWORD flags : {0, ZOCFEF_RESET, 0})
            CHECK(Control_FillFromEnum(control, strings, flags) == S_OK);
    }
    for (const Strings& texts : {ListBoxTexts(box), ComboTexts(combo), ListViewTexts(list)})
        CHECK(texts == Strings{"one", "two", "one", "two"});
    CHECK(TextOf(edit) == "one\r\ntwo\r\none\r\ntwo\r\n");

    CHECK(Control_FillFromEnum(list, nullptr, ZOCFEF_RESET) == TRUE);
    CHECK(ListViewTexts(list).empty());
}

TEST_CASE("each kind of element becomes a text")
{
    const ParentWindow parent;
    const HWND box = parent.Add("ListBox");
    const OwnedBstr text{SysAllocString(L"text")};
    ValueObject named{L"value"}, nameless;

    CHECK(Control_FillFromEnum(box, Enumerate(CreateEnumBSTR, {text, nullptr}), 0) == S_OK);
    CHECK(Control_FillFromEnum(box, Enumerate(CreateEnumGUID, {IID_IUnknown}), 0) == S_OK);
    CHECK(Control_FillFromEnum(box, Enumerate(CreateEnumUnknown, {&named, &nameless}), 0) == S_OK);
    CHECK(Control_FillFromEnum(box,
                               Enumerate(CreateEnumVARIANT, {Variant(VT_I2, 12), Variant(VT_BOOL, VARIANT_TRUE),
                                                             Variant(VT_NULL), Variant(VT_I2)}),
                               0) == DISP_E_TYPEMISMATCH);
    CHECK(ListBoxTexts(box) ==
          Strings{"text", "", "{00000000-0000-0000-C000-000000000046}", "value", "", "12", "True"});
    CHECK(named.references == 0);
}

TEST_CASE("a fill that cannot start says why, and one that fails keeps what it added")
{
    const ParentWindow parent;
    const HWND box = parent.Add("ListBox");
    const auto strings = Enumerate(CreateEnumString, {L"one", L"two", L"three"});
    const MessageSpy full{box, [&](UINT message, WPARAM, LPARAM) {
                              return message == LB_ADDSTRING && Send(box, LB_GETCOUNT) ? Answer{LB_ERRSPACE}
                                                                                       : std::nullopt;
                          }};
    CHECK(Control_FillFromEnum(box, strings, 0) == E_FAIL);
    CHECK(full.Count(LB_ADDSTRING) == 2);

    ValueObject noEnumerator;
    CHECK(Control_FillFromEnum(box, nullptr, 0) == E_INVALIDARG);
    CHECK(Control_FillFromEnum(parent, strings, 0) == E_INVALIDARG);
    CHECK(ErrorDescription() == L"Window not of recognised class");
    CHECK(Control_FillFromEnum(box, &noEnumerator, ZOCFEF_RESET) == E_INVALIDARG);
    CHECK(ErrorDescription() == L"Enumerator not of recognised type");
    CHECK(Control_FillFromEnumEx(box, strings, 0, nullptr) == E_NOTIMPL);
    CHECK(ListBoxTexts(box) == Strings{"one"});
}

TEST_CASE("a function that cannot be bound fails the fill, and its library is freed")
{
    const ParentWindow parent;
    const HWND box = parent.Add("ListBox");
    const auto guids = Enumerate(CreateEnumGUID, {IID_IUnknown});
    ValueObject object{L"value"};
    const ImportPatch load{"Galdry.dll", "LoadLibraryA", CountLoad};
    const ImportPatch free{"Galdry.dll", "FreeLibrary", CountFree};
    const ImportPatch find{"Galdry.dll", "GetProcAddress", FindAllButTextMakers};

    CHECK(Control_FillFromEnum(box, guids, 0) == E_FAIL);
    bindingError = ERROR_PROC_NOT_FOUND;
    CHECK(Control_FillFromEnum(box, guids, 0) == HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND));
    CHECK(Control_FillFromEnum(box, Enumerate(CreateEnumUnknown, {&object}), 0) == E_OUTOFMEMORY);
    CHECK(ListBoxTexts(box).empty());
    CHECK(libraryLoads == 0);
}
