// The main text, the custom areas' texts and the borders.
#include "status_bar.h"

#include <controls/core/stored_text.h>
#include <lumret/string_provider.h>

namespace {

// A callback text is asked of the parent with this code.
constexpr UINT kTextRequest = 0;

constexpr UINT_PTR kBorderBytes = sizeof(int[3]);

} // namespace

LRESULT StatusBar::SetMainText(LPCSTR text)
{
    mainText.Set(text);
    Repaint(&layout.main);
    return TRUE;
}

bool StatusBar::IsValidArea(WPARAM index) const
{
    if (index < kAreaCount)
        return true;
    Trace_PrintfA("Invalid index (%d) in setting custom area text!\n", index);
    ZO_FAIL("nIndex >= 0 && nIndex < QSB_MAXCUSTOMAREAS");
    return false;
}

LRESULT StatusBar::SetAreaText(WPARAM index, LPCSTR text)
{
    if (!IsValidArea(index))
        return FALSE;
    StrPrv_SetTextA(hwnd, &areas[index].text, text, LPSTR_TEXTCALLBACKA);
    LayOut();
    return TRUE;
}

// The caller names no size, so the buffer must hold the whole text, which gets no terminator. Without a buffer this is
// the length. An area without text has the length -1.
LRESULT StatusBar::GetAreaText(WPARAM index, LPSTR buffer) const
{
    if (!IsValidArea(index))
        return -1;
    const LPCSTR text = areas[index].text;
    if (!text)
        return -1;

    const int length = stored::IsCallback(text) ? StrPrv_GetTextA(hwnd, text, 0, nullptr, text, kTextRequest)
                                                : QSTRING_GetLengthA(text);
    if (!buffer || length <= 0 || !Alive())
        return length;
    return StrPrv_GetTextA(hwnd, text, length, buffer, LPSTR_TEXTCALLBACKA, kTextRequest);
}

LRESULT StatusBar::GetBorders(int* target) const
{
    if (IsBadWritePtr(target, kBorderBytes)) {
        Trace_PrintfA("Border-elicitation error. Invalid pointer to int[3]!\n");
        ZO_FAIL("!IsBadWritePtr(lpnBorders, sizeof(int[3]))");
        return FALSE;
    }
    target[0] = borders.horizontal;
    target[1] = borders.vertical;
    target[2] = borders.gap;
    return TRUE;
}

LRESULT StatusBar::SetBorders(const int* source)
{
    if (IsBadReadPtr(source, kBorderBytes)) {
        Trace_PrintfA("Border-specification error. Invalid pointer to int[3]!\n");
        ZO_FAIL("!IsBadReadPtr(lpnBorders, sizeof(int[3]))");
        return FALSE;
    }
    borders = {source[0], source[1], source[2]};
    return TRUE;
}
