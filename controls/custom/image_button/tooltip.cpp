// The tooltip window, and the text that it shows.
#include "image_button.h"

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

// Passes the tooltip's request on to the parent as the button's own.
template <class Char>
void ForwardRequest(const WindowRecord& button, TipRequest<Char>& request)
{
    TipRequest<Char> copy{button.Header(request.hdr.code), request.lpszText, {}, request.hinst, request.uFlags};
    Char offered[kTipSize];
    std::ranges::copy(request.szText, offered);
    std::ranges::copy(offered, copy.szText);
    button.Notify(copy.hdr);

    // A parent that wrote through lpszText has filled the tooltip's own buffer.
    if (!std::ranges::equal(copy.szText, offered))
        std::ranges::copy(copy.szText, request.szText);
    request.lpszText = copy.lpszText == copy.szText ? request.szText : copy.lpszText;
    request.hinst = copy.hinst;
    request.uFlags = copy.uFlags;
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
int GetCallbackText(const WindowRecord& button, int size, void* buffer)
{
    TipRequest<Char> request{button.Header(ZO_AW(Char, TTN_NEEDTEXT))};
    request.lpszText = request.szText;
    button.Notify(request.hdr);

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
void CopyToTip(const ControlText& text, To* tip)
{
    const QString<From> stored = text.Snapshot<From>();
    const To* converted = qs::Convert<To, From>(stored);
    rt::CopyTruncated(tip, converted ? converted : ZO_TEXT(To, ""), kTipSize);
}

} // namespace

void ImageButton::CreateTooltip()
{
    if (!Alive() || !ZO_ASSERT(!hwndTooltip, "lpCtrl->hwndTooltip == NULL"))
        return;
    hwndTooltip = wide ? CreateTooltipWindow<WCHAR>(*this) : CreateTooltipWindow<CHAR>(*this);
    if (!hwndTooltip)
        return;

    TOOLINFOA tool{TTTOOLINFOA_V2_SIZE, TTF_IDISHWND, hwnd, As<UINT_PTR>(hwnd), {}, Module(), LPSTR_TEXTCALLBACKA};
    if (!SendMessageA(hwndTooltip, TTM_ADDTOOLA, 0, As<LPARAM>(&tool))) {
        DestroyTooltip();
        return;
    }
    SendMessageA(hwndTooltip, TTM_ACTIVATE, TRUE, 0);
    SendMessageA(hwndTooltip, TTM_SETDELAYTIME, TTDT_INITIAL, kInitialDelayMs);
    SendMessageA(hwndTooltip, TTM_SETDELAYTIME, TTDT_AUTOPOP, kSystemDelay);
    SendMessageA(hwndTooltip, TTM_SETDELAYTIME, TTDT_RESHOW, 0);
}

// Its real owner is the top-level window, which may have destroyed it already.
void ImageButton::DestroyTooltip()
{
    if (const HWND tooltip = std::exchange(hwndTooltip, nullptr); IsWindow(tooltip))
        DestroyWindow(tooltip);
}

void ImageButton::RelayToTooltip(UINT message, WPARAM wParam, LPARAM lParam) const
{
    if (MSG event; hwndTooltip)
        SendMessageA(hwndTooltip, TTM_RELAYEVENT, 0, As<LPARAM>(FormatMSG(&event, hwnd, message, wParam, lParam)));
}

LRESULT ImageButton::OnNotify(NMHDR* header) const
{
    if (!header)
        return 0;
    Trace_Nfy(QWC_ZoImageButton, hwnd, header);
    if (hwndTooltip && header->code == TTN_NEEDTEXTA)
        SupplyTooltipText<CHAR>(*header);
    else if (hwndTooltip && header->code == TTN_NEEDTEXTW)
        SupplyTooltipText<WCHAR>(*header);
    return 0;
}

template <class Char>
void ImageButton::SupplyTooltipText(NMHDR& header) const
{
    auto& request = reinterpret_cast<TipRequest<Char>&>(header);
    const ControlText& shown = tooltipText ? tooltipText : text;
    if (shown.IsCallback())
        ForwardRequest<Char>(*this, request);
    else
        (wide ? CopyToTip<Char, WCHAR> : CopyToTip<Char, CHAR>)(shown, request.szText);
}

LRESULT ImageButton::GetTooltipText(int size, void* buffer) const
{
    if (tooltipText.IsCallback())
        return (wide ? GetCallbackText<WCHAR> : GetCallbackText<CHAR>)(*this, size, buffer);
    return tooltipText.Get(size > kTipSize || size < -kTipSize ? -kTipSize : size, buffer);
}
