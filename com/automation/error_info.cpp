/*
 * Publishes COM error information for the calling thread, and fills and empties EXCEPINFO records.
 * The ErrorInfo functions all end in Publish, which builds an error object and hands it to
 * SetErrorInfo; the ANSI forms convert their texts and call the wide ones. The EXCEPINFO_Init
 * functions for texts store newly created strings in the record, which holds them until
 * EXCEPINFO_Clear.
 */
#include <dostal/bstr.h>
#include <dostal/error_info.h>
#include <incpriv/chars.h>
#include <incpriv/com_ptr.h>

namespace {

// Each form of ErrorInfo_Set tells what the one before it does, and more.
enum class Detail { Description, Source, Help };

// Each step runs only if the ones before it succeeded, and SetErrorInfo comes last, so a failure
// on the way leaves the thread's earlier error object in place.
HRESULT Publish(Detail detail, LPCOLESTR description, LPCOLESTR source = nullptr, REFGUID guid = GUID_NULL,
                LPCOLESTR helpFile = nullptr, DWORD helpContext = 0)
{
    ComPtr<ICreateErrorInfo> builder;
    HRESULT result = CreateErrorInfo(builder.Put());
    if (SUCCEEDED(result))
        result = builder->SetDescription(const_cast<LPOLESTR>(description));
    // Enumerators compare in the order of their declaration: Help passes this test and the ones
    // for Help below, Source passes only those for Source, and Description passes none. The
    // defaulted parameters of a lesser form therefore never reach the builder.
    if (SUCCEEDED(result) && detail >= Detail::Source)
        result = builder->SetSource(const_cast<LPOLESTR>(source));
    if (SUCCEEDED(result) && detail >= Detail::Source)
        result = builder->SetGUID(guid);
    if (SUCCEEDED(result) && detail >= Detail::Help)
        result = builder->SetHelpFile(const_cast<LPOLESTR>(helpFile));
    if (SUCCEEDED(result) && detail >= Detail::Help)
        result = builder->SetHelpContext(helpContext);

    // SetErrorInfo takes an IErrorInfo, which is another interface of the object that the builder
    // fills.
    ComPtr<IErrorInfo> error;
    if (SUCCEEDED(result))
        result = error.Query(builder, IID_IErrorInfo);
    return FAILED(result) ? result : SetErrorInfo(0, error);
}

// The ANSI functions use the result as a temporary, which lives until the end of the full
// expression and so outlasts the wide call that reads it.
OwnedBstr Wide(LPCSTR text) { return OwnedBstr{BSTR_CreateA(text, -1)}; }

// One body for both character types: ZO_AW picks the BSTR_Create that fits Char. The record is
// overwritten without freeing what it held, so it may be uninitialised, but one that still holds
// strings has to be cleared first.
template <class Char>
HRESULT InitException(EXCEPINFO* record, WORD code, SCODE status, const Char* source, const Char* description,
                      const Char* helpFile, DWORD helpContext)
{
    if (!record)
        return E_POINTER;
    // A record reports its error in wCode or in scode, not in both. Both being zero is accepted.
    if (code && status)
        return E_INVALIDARG;
    *record = {.wCode = code,
               .bstrSource = ZO_AW(Char, BSTR_Create)(source, -1),
               .bstrDescription = ZO_AW(Char, BSTR_Create)(description, -1),
               .bstrHelpFile = ZO_AW(Char, BSTR_Create)(helpFile, -1),
               .dwHelpContext = helpContext,
               .scode = status};
    return S_OK;
}

} // namespace

HRESULT WINAPI ErrorInfo_SetDescA(LPCSTR description) { return ErrorInfo_SetDescW(Wide(description)); }
HRESULT WINAPI ErrorInfo_SetDescW(LPCOLESTR description) { return Publish(Detail::Description, description); }

HRESULT WINAPI ErrorInfo_SetA(LPCSTR description, LPCSTR source, REFGUID guid)
{
    return ErrorInfo_SetW(Wide(description), Wide(source), guid);
}

HRESULT WINAPI ErrorInfo_SetW(LPCOLESTR description, LPCOLESTR source, REFGUID guid)
{
    return Publish(Detail::Source, description, source, guid);
}

HRESULT WINAPI ErrorInfo_SetHelpA(LPCSTR description, LPCSTR source, REFGUID guid, LPCSTR helpFile, DWORD helpContext)
{
    return ErrorInfo_SetHelpW(Wide(description), Wide(source), guid, Wide(helpFile), helpContext);
}

HRESULT WINAPI ErrorInfo_SetHelpW(LPCOLESTR description, LPCOLESTR source, REFGUID guid, LPCOLESTR helpFile,
                                  DWORD helpContext)
{
    return Publish(Detail::Help, description, source, guid, helpFile, helpContext);
}

HRESULT WINAPI EXCEPINFO_InitA(EXCEPINFO* record, WORD code, SCODE status, LPCSTR source, LPCSTR description,
                               LPCSTR helpFile, DWORD helpContext)
{
    return InitException(record, code, status, source, description, helpFile, helpContext);
}

HRESULT WINAPI EXCEPINFO_InitW(EXCEPINFO* record, WORD code, SCODE status, LPCOLESTR source, LPCOLESTR description,
                               LPCOLESTR helpFile, DWORD helpContext)
{
    return InitException(record, code, status, source, description, helpFile, helpContext);
}

// Stores the code and the callback and leaves the strings null; whoever receives the record calls
// pfnDeferredFillIn to get them.
HRESULT WINAPI EXCEPINFO_InitCallback(EXCEPINFO* record, WORD code, SCODE status, HRESULT(WINAPI* fillIn)(EXCEPINFO*))
{
    if (!record)
        return E_POINTER;
    if ((code && status) || !fillIn)
        return E_INVALIDARG;
    *record = {.wCode = code, .pfnDeferredFillIn = fillIn, .scode = status};
    return S_OK;
}

// Frees the three strings only. The codes, the help context and the callback keep their values.
HRESULT WINAPI EXCEPINFO_Clear(EXCEPINFO* record)
{
    if (!record)
        return E_POINTER;
    BSTR_Destroy(&record->bstrSource);
    BSTR_Destroy(&record->bstrDescription);
    BSTR_Destroy(&record->bstrHelpFile);
    return S_OK;
}
