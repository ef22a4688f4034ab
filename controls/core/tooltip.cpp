#include "tooltip.h"

#include <galdry/messages.h>

#include <algorithm>

namespace {

constexpr int kInitialDelayMs = 100;
constexpr int kSystemDelay = -1;
constexpr int kTipSize = std::size(NMTTDISPINFOA{}.szText);

template <class Char>
using TipRequest = ZO_AW_TYPE(Char, NMTTDISPINFO);

template <class Char>
HWND CreateTooltipWindow(const WindowRecord& owner)
{
    return ZO_AW(Char, CreateWindowEx)(0, ZO_AW(Char, TOOLTIPS_CLASS), nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner.hwnd, nullptr, owner.Module(),
                                       nullptr);
}

// A text pointer into one block's buffer becomes a pointer into the other's.
template <class Request>
void CopyTipMembers(Request& target, const Request& source)
{
    std::ranges::copy(source.szText, target.szText);
    target.lpszText = source.lpszText == source.szText ? target.szText : source.lpszText;
    target.hinst = source.hinst;
    target.uFlags = source.uFlags;
}

template <class Char>
void ForwardRequest(const WindowRecord& control, NMHDR& header)
{
    auto& request = reinterpret_cast<TipRequest<Char>&>(header);
    TipRequest<Char> copy{control.Header(header.code)};
    CopyTipMembers(copy, request);
    control.Notify(copy.hdr);
    CopyTipMembers(request, copy);
}

// The text that a parent has answered with, in whichever of the three ways.
template <class Char>
const Char* AnsweredText(TipRequest<Char>& request)
{
    if (request.hinst) {
        if (!ZO_AW(Char, LoadString)(request.hinst, LOWORD(request.lpszText), request.szText, kTipSize))
            request.szText[0] = 0;
    } else if (!IS_INTRESOURCE(request.lpszText) && request.lpszText != ZO_AW(Char, LPSTR_TEXTCALLBACK) &&
               request.lpszText != request.szText) {
        return request.lpszText;
    }
    request.szText[kTipSize - 1] = 0;
    return request.szText;
}

// Unlike a stored text, this gives 0 for the size 0, and the whole length however little was copied.
template <class Char>
int GetCallbackText(const WindowRecord& control, int size, void* buffer)
{
    TipRequest<Char> request{control.Header(ZO_AW(Char, TTN_NEEDTEXT))};
    request.lpszText = request.szText;
    control.Notify(request.hdr);

    const Char* text = AnsweredText<Char>(request);
    const int length = rt::Length(text);
    const int room = size < 0 ? -1 - size : size;
    if (!buffer)
        return std::min(length, room);

    const auto characters = static_cast<Char*>(buffer);
    rt::CopyPadded(characters, text, room);
    if (size < 0)
        characters[room] = 0;
    return length;
}

template <class To, class From>
void CopyToTip(const ControlText& text, NMHDR& header)
{
    const QString<From> stored = text.Snapshot<From>();
    const To* converted = qs::Convert<To, From>(stored);
    rt::CopyTruncated(reinterpret_cast<TipRequest<To>&>(header).szText, converted ? converted : ZO_TEXT(To, ""),
                      kTipSize);
}

} // namespace

void Tooltip::Create(bool wide)
{
    const HWND hwnd = control.hwnd;
    Create(wide,
           {TTTOOLINFOA_V2_SIZE, TTF_IDISHWND, hwnd, As<UINT_PTR>(hwnd), {}, control.Module(), LPSTR_TEXTCALLBACKA});
}

void Tooltip::Create(bool wide, TOOLINFOA tool)
{
    if (!control.Alive() || !ZO_ASSERT(!window, "lpCtrl->hwndTooltip == NULL"))
        return;
    window = wide ? CreateTooltipWindow<WCHAR>(control) : CreateTooltipWindow<CHAR>(control);
    if (!window)
        return;

    if (!SendMessageA(window, TTM_ADDTOOLA, 0, As<LPARAM>(&tool))) {
        Destroy();
        return;
    }
    SendMessageA(window, TTM_ACTIVATE, TRUE, 0);
    SendMessageA(window, TTM_SETDELAYTIME, TTDT_INITIAL, kInitialDelayMs);
    SendMessageA(window, TTM_SETDELAYTIME, TTDT_AUTOPOP, kSystemDelay);
    SendMessageA(window, TTM_SETDELAYTIME, TTDT_RESHOW, 0);
}

// Its real owner is the top-level window, which may have destroyed it already.
void Tooltip::Destroy()
{
    if (const HWND tooltip = std::exchange(window, nullptr); IsWindow(tooltip))
        DestroyWindow(tooltip);
}

void Tooltip::Relay(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (MSG event; window)
        SendMessageA(window, TTM_RELAYEVENT, 0, As<LPARAM>(FormatMSG(&event, control.hwnd, message, wParam, lParam)));
}

bool Tooltip::Supply(NMHDR& header, const ControlText& text) const
{
    if (header.code != TTN_NEEDTEXTA && header.code != TTN_NEEDTEXTW)
        return false;
    if (!window)
        return true;

    if (text.IsCallback())
        ForwardTipRequest(control, header);
    else
        CopyTipText(header, text);
    return true;
}

void CopyTipText(NMHDR& header, const ControlText& text)
{
    if (header.code == TTN_NEEDTEXTA)
        (text.IsWide() ? CopyToTip<CHAR, WCHAR> : CopyToTip<CHAR, CHAR>)(text, header);
    else
        (text.IsWide() ? CopyToTip<WCHAR, WCHAR> : CopyToTip<WCHAR, CHAR>)(text, header);
}

void ForwardTipRequest(const WindowRecord& control, NMHDR& header)
{
    (header.code == TTN_NEEDTEXTW ? ForwardRequest<WCHAR> : ForwardRequest<CHAR>)(control, header);
}

int GetTipText(const WindowRecord& control, const ControlText& text, int size, void* buffer)
{
    if (text.IsCallback())
        return (text.IsWide() ? GetCallbackText<WCHAR> : GetCallbackText<CHAR>)(control, size, buffer);
    return text.Get(size > kTipSize || size < -kTipSize ? -kTipSize : size, buffer);
}
