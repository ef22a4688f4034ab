/*
 * Calls the helpers over IDispatch, the thread's error object and EXCEPINFO, then reads back what
 * they left behind. A fake server answers a name with its length and keeps a vector of the latest
 * call, which the tests compare with the identifier, flags and arguments they expect. The error
 * tests run once for char and once for WCHAR text, and fetch the error object after each call that
 * sets one.
 */
#include "fixtures.h"

#include <dostal/dispatch.h>
#include <dostal/error_info.h>
#include <tests/support/char_sets.h>

namespace {

// A name's identifier is its length. "?" is unknown and "!" fails. Every call returns a string.
struct Server : Fake<IDispatch> {
    HRESULT WINAPI GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT WINAPI GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT WINAPI GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* id) override
    {
        CHECK(count == 1);
        // Both failures return before the write to id, so what a caller finds in that slot
        // afterwards was put there by the library or by the test.
        if (**names == L'?' || **names == L'!')
            return **names == L'?' ? DISP_E_UNKNOWNNAME : E_FAIL;
        *id = wcslen(*names);
        return S_OK;
    }

    // The string goes into result with no test for null, so a wrapper that is given no place for a
    // result has to pass one of its own and clear it.
    HRESULT WINAPI Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                          EXCEPINFO*, UINT*) override
    {
        CHECK(locale == LOCALE_SYSTEM_DEFAULT);
        call = {id, flags, static_cast<long>(parameters->cArgs)};
        call.insert(call.end(), parameters->rgdispidNamedArgs, parameters->rgdispidNamedArgs + parameters->cNamedArgs);
        *result = Variant(VT_BSTR, SysAllocString(L"result"));
        return S_OK;
    }

    // The member, the flags, the number of arguments and the named ones.
    std::vector<long> call;
};

using Call = std::vector<long>;

} // namespace

TEST_CASE("each name is looked up by itself, and a miss is remembered")
{
    Server server;
    OLECHAR two[] = L"ab", unknown[] = L"?", failing[] = L"!";
    LPOLESTR names[] = {two, unknown, two, failing, two};
    Call ids(5, 9);
    // The walk goes on past "?", storing DISPID_UNKNOWN, and stops at "!", so the last two slots
    // keep their 9. The earlier miss is what is returned, not the E_FAIL that ended the walk.
    CHECK(Dispatch_GetMethodIDs(&server, IID_NULL, names, 5, 0, ids.data()) == DISP_E_UNKNOWNNAME);
    CHECK(ids == Call{2, DISPID_UNKNOWN, 2, 9, 9});
    CHECK(Dispatch_GetMethodIDs(&server, IID_NULL, names + 2, 3, 0, ids.data()) == E_FAIL);
    CHECK(Dispatch_GetMethodIDs(&server, IID_NULL, names, 0, 0, ids.data()) == E_INVALIDARG);
}

TEST_CASE("only a plain property put by name gets the named argument")
{
    CheckNoLeaks([] {
        Server server;
        OLECHAR name[] = L"abc";
        VARIANT argument{};
        for (const WORD flags : {DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF}) {
            CHECK(_Dispatch_NamedInvoke_old(&server, name, flags, 1, &argument) == S_OK);
            CHECK(server.call == Call{3, flags, 1, DISPID_PROPERTYPUT});
            CHECK(Dispatch_NamedInvoke(&server, name, flags | DISPATCH_METHOD, 1, &argument, nullptr) == S_OK);
            CHECK(server.call == Call{3, flags | DISPATCH_METHOD, 1});
            // By identifier no named argument is added, even for a plain put: the caller's flags
            // and count go through as they are.
            CHECK(_Dispatch_Invoke_old(&server, 7, flags, 1, &argument) == S_OK);
            CHECK(server.call == Call{7, flags, 1});
        }
        // One argument is announced but the pointer is null, which is refused.
        CHECK(Dispatch_Invoke(&server, 7, DISPATCH_METHOD, 1, nullptr, nullptr) == E_INVALIDARG);

        VARIANT result{};
        CHECK(Dispatch_GetNamedProperty(&server, name, &result) == S_OK);
        CHECK(server.call == Call{3, DISPATCH_PROPERTYGET, 0});
        CHECK(TakeBstr(result.bstrVal) == L"result");
        Fake plain;
        CHECK(Dispatch_GetProperty(&plain, 1, &result) == E_NOINTERFACE);
    });
}

TEST_CASE_TEMPLATE("error information carries what each form is given", Char, char, WCHAR)
{
    using Text = TextIn<Char>;
    // GetErrorInfo also clears the thread's error object, so S_OK here shows that the call just
    // before set a new one.
    const auto takeError = [] {
        ComPtr<IErrorInfo> error;
        REQUIRE(GetErrorInfo(0, error.Put()) == S_OK);
        BSTR description, source, helpFile;
        GUID guid;
        DWORD context;
        error->GetDescription(&description);
        error->GetSource(&source);
        error->GetHelpFile(&helpFile);
        error->GetGUID(&guid);
        error->GetHelpContext(&context);
        return TakeBstr(description) + L' ' + TakeBstr(source) + L' ' + std::to_wstring(guid.Data1) + L' ' +
               TakeBstr(helpFile) + L' ' + std::to_wstring(context);
    };
    CHECK(ZO_AW(Char, ErrorInfo_SetHelp)(Text{"what"}, Text{"who"}, GUID{5}, Text{"help"}, 7) == S_OK);
    CHECK(takeError() == L"what who 5 help 7");
    CHECK(ZO_AW(Char, ErrorInfo_Set)(Text{"what"}, Text{"who"}, GUID{5}) == S_OK);
    CHECK(takeError() == L"what who 5 <null> 0");
    CHECK(ZO_AW(Char, ErrorInfo_SetDesc)(Text{"what"}) == S_OK);
    CHECK(TakeErrorDescription() == L"what");
}

TEST_CASE_TEMPLATE("an exception record has a code or a status, not both", Char, char, WCHAR)
{
    using Text = TextIn<Char>;
    EXCEPINFO record{.wCode = 9};
    // A code of 1 together with E_FAIL is refused before the record is touched, hence the 9 that
    // survives.
    CHECK(ZO_AW(Char, EXCEPINFO_Init)(&record, 1, E_FAIL, nullptr, nullptr, nullptr, 0) == E_INVALIDARG);
    CHECK(record.wCode == 9);
    CHECK(ZO_AW(Char, EXCEPINFO_Init)(&record, 0, E_FAIL, Text{"who"}, Text{"what"}, nullptr, 7) == S_OK);
    CHECK(std::wstring{record.bstrSource} + record.bstrDescription == L"whowhat");
    // Clearing frees the strings and nulls their pointers, but leaves the numbers.
    CHECK(EXCEPINFO_Clear(&record) == S_OK);
    CHECK((!record.bstrSource && !record.bstrDescription && record.scode == E_FAIL && record.dwHelpContext == 7));

    CHECK(EXCEPINFO_InitCallback(&record, 3, 0, nullptr) == E_INVALIDARG);
    // The record still holds E_FAIL and 7 from above, so the zeros show that it is filled afresh.
    CHECK(EXCEPINFO_InitCallback(&record, 3, 0, EXCEPINFO_Clear) == S_OK);
    CHECK((record.wCode == 3 && record.scode == 0 && record.dwHelpContext == 0 && record.pfnDeferredFillIn));
}
