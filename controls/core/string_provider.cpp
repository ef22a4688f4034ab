#include <incpriv/assertion.h>
#include <incpriv/cast.h>
#include <incpriv/qstring.h>
#include <lumret/string_provider.h>

#include <algorithm>

namespace {

template <class Char>
void SetText(Char** member, const Char* text, const Char* callback)
{
    if (!ZO_ASSERT(member, "phmstrText"))
        return;
    if (*member == callback)
        *member = nullptr;

    if (text == callback) {
        qs::Destroy(std::exchange(*member, const_cast<Char*>(callback)));
        return;
    }
    // With a text, NULL means that memory ran out and the old string is still ours.
    Char* const string = qs::Recreate(*member, text);
    if (string || !text)
        *member = string;
}

template <class Char>
int AskParent(HWND control, UINT code, Char* buffer, int size)
{
    const UINT id = GetDlgCtrlID(control);
    ZO_AW_TYPE(Char, CaptionNotify) request{{control, id, code}, buffer, size};
    return ZO_AW(Char, SendMessage)(GetParent(control), WM_NOTIFY, id, As<LPARAM>(&request));
}

template <class Char>
int GetText(HWND control, const Char* member, int size, Char* buffer, const Char* callback, UINT code)
{
    if (member != callback)
        return qs::Get(member, size, buffer);
    if (size >= 0)
        return AskParent(control, code, buffer, size);

    const int room = -(size + 1);
    const int length = std::clamp(AskParent(control, code, buffer, room), 0, room);
    if (ZO_ASSERT(buffer, "pchEnd != NULL"))
        buffer[length] = 0;
    return length;
}

} // namespace

void WINAPI StrPrv_SetTextA(HWND, HQSTRINGA* member, LPCSTR text, LPCSTR callback) { SetText(member, text, callback); }
void WINAPI StrPrv_SetTextW(HWND, HQSTRINGW* member, LPCWSTR text, LPCWSTR callback)
{
    SetText(member, text, callback);
}

int WINAPI StrPrv_GetTextA(HWND control, LPCSTR member, int size, LPSTR buffer, LPCSTR callback, UINT code)
{
    return GetText(control, member, size, buffer, callback, code);
}

int WINAPI StrPrv_GetTextW(HWND control, LPCWSTR member, int size, LPWSTR buffer, LPCWSTR callback, UINT code)
{
    return GetText(control, member, size, buffer, callback, code);
}

void WINAPI StrPrv_SetText(HWND control, void* member, const void* text, const void* callback, BOOL wide)
{
    if (wide)
        StrPrv_SetTextW(control, As<HQSTRINGW*>(member), As<LPCWSTR>(text), As<LPCWSTR>(callback));
    else
        StrPrv_SetTextA(control, As<HQSTRINGA*>(member), As<LPCSTR>(text), As<LPCSTR>(callback));
}

int WINAPI StrPrv_GetText(HWND control, HQSTRING member, int size, void* buffer, const void* callback, UINT code,
                          BOOL wide)
{
    if (wide)
        return StrPrv_GetTextW(control, As<LPCWSTR>(member), size, As<LPWSTR>(buffer), As<LPCWSTR>(callback), code);
    return StrPrv_GetTextA(control, As<LPCSTR>(member), size, As<LPSTR>(buffer), As<LPCSTR>(callback), code);
}
