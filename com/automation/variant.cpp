/*
 * Sets up VARIANTs that hold a LONG or a newly created BSTR, and converts a FILETIME to a variant
 * date by way of SYSTEMTIME.
 */
#include <dostal/bstr.h>
#include <dostal/variant.h>
#include <incpriv/com_ptr.h>

namespace {

// False for a null variant, so that the callers store nothing. Earlier contents are overwritten
// and not freed, so the variant must not own anything.
bool Begin(VARIANT* variant, VARTYPE type)
{
    if (!ZO_ASSERT(variant, "pvar != NULL"))
        return false;
    *variant = {};
    variant->vt = type;
    return true;
}

} // namespace

void WINAPI VARIANT_InitI4(VARIANT* variant, LONG value)
{
    if (Begin(variant, VT_I4))
        variant->lVal = value;
}

void WINAPI VARIANT_InitBSTRA(VARIANT* variant, LPCSTR text)
{
    if (Begin(variant, VT_BSTR))
        variant->bstrVal = BSTR_CreateA(text, -1);
}

void WINAPI VARIANT_InitBSTRW(VARIANT* variant, LPCOLESTR text)
{
    if (Begin(variant, VT_BSTR))
        variant->bstrVal = BSTR_CreateW(text, -1);
}

HRESULT WINAPI FileTimeToVariantTime(const FILETIME* time, DATE* date)
{
    SYSTEMTIME fields;
    if (!FileTimeToSystemTime(time, &fields))
        return LastErrorResult();
    // SystemTimeToVariantTime reports failure only as FALSE, without a last error, hence the fixed
    // code.
    return SystemTimeToVariantTime(&fields, date) ? S_OK : E_INVALIDARG;
}

HRESULT WINAPI VariantTimeToFileTime(DATE, FILETIME*) { return E_NOTIMPL; }
