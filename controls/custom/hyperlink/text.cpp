// The display text, with the tokens that stand for the maker, and the URL.
#include "hyperlink.h"

#include <lumret/resources.h>

#include <array>

namespace {

constexpr int kMakerTextSize = 260;
using MakerText = std::array<CHAR, kMakerTextSize>;

// In the order in which they are tried. The index is the form of the maker's texts.
constexpr LPCSTR kTokens[] = {QHL_TOKEN_MAKER, QHL_TOKEN_MAKER_SHORT, QHL_TOKEN_GROUP, QHL_TOKEN_GROUP_SHORT};

// The token that the text starts with, as a whole; -1 for none.
int FindToken(LPCSTR text)
{
    for (int form = 0; form < static_cast<int>(std::size(kTokens)); ++form) {
        if (rt::Compare(kTokens[form], text, rt::Length(kTokens[form])) == 0)
            return form;
    }
    return -1;
}

// The maker's texts fill the buffer with zeros, so one character less keeps a terminator.
MakerText LoadMakerText(UINT id, int form)
{
    MakerText text{};
    _QCCLoadStringA(id, text.data(), QCCLOAD_FORM(form, kMakerTextSize - 1));
    return text;
}

} // namespace

// NULL and the callback value have no characters to look at.
LRESULT Hyperlink::SetText(LPCSTR value)
{
    const int form = IS_INTRESOURCE(value) || value == LPSTR_TEXTCALLBACKA ? -1 : FindToken(value);
    if (form < 0) {
        text.Set(value);
        Repaint();
        return TRUE;
    }

    const MakerText address = LoadMakerText(QCCIDS_MAKER_ADDRESS, form);
    const LPCSTR rest = value + rt::Length(kTokens[form]);
    const MakerText name = LoadMakerText(QCCIDS_MAKER_NAME, form);
    const LPCSTR shown = *rest ? rest : name.data();
    SendToSelf(QHLM_SETTIPTEXT, 0, As<LPARAM>(shown));
    SendToSelf(QHLM_SETURL, 0, As<LPARAM>(address.data()));
    text.Set(shown);
    Repaint();
    return TRUE;
}

LRESULT Hyperlink::SetUrl(LPCSTR value)
{
    url.Set(value);
    visited = false;
    Repaint();
    return TRUE;
}

LRESULT Hyperlink::SetTipText(LPCSTR value)
{
    tipText.Set(value);
    if (!tooltip)
        tooltip.Create();
    return TRUE;
}
