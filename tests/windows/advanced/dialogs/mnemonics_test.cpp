#include <hoskel/menu.h>
#include <tests/support/char_sets.h>
#include <tests/support/window.h>

namespace {

struct Form {
    HWND Add(LPCSTR className, DWORD style, LPCSTR text)
    {
        ++id;
        return dialog.Add(className, style, text, {0, 25 * id, 100, 25 * id + 22}, 100 + id);
    }

    HWND AddButton(DWORD style, LPCSTR text) { return Add("Button", WS_TABSTOP | style, text); }

    ParentWindow dialog{{.dialog = true}};
    int id = 0;
};

} // namespace

TEST_CASE_TEMPLATE("a mnemonic leads to its control, or from a label to the control after it", Char, char, WCHAR)
{
    Form form;
    const HWND first = form.AddButton(0, "&Twin");
    form.Add("Static", 0, "&Name:");
    const HWND combo = form.Add("ComboBox", WS_TABSTOP | CBS_DROPDOWN, "");
    const HWND literal = form.Add("Static", SS_NOPREFIX, "R&D");
    form.AddButton(WS_DISABLED, "&Off");
    ShowWindow(form.AddButton(0, "&Hidden"), SW_HIDE);
    const HWND second = form.AddButton(0, "&Twin");

    const auto find = [&](Char mnemonic, HWND after = nullptr, BOOL ignoreCase = TRUE) {
        return ZO_AW(Char, FindDlgItemWithMnemonic)(form.dialog, mnemonic, after, ignoreCase);
    };
    CHECK(find('n') == combo);
    CHECK(find('n', nullptr, FALSE) == nullptr);
    CHECK(find('D') == literal);
    CHECK(find('O') == nullptr);
    CHECK(find('H') == nullptr);
    CHECK(find('T', first) == second);
    CHECK(find('T', second) == first);

    SetFocus(second);
    CHECK(find('T') == second);
    CHECK(find('T', form.dialog) == first);
    SetFocus(combo);
    REQUIRE(GetParent(GetFocus()) == combo);
    CHECK(find('T') == second);

    const ExpectAssertions assertions{"IsChild(hwndParent, hwndAfter)", "::IsWindow(hwndParent) != false"};
    CHECK(find('T', GetDesktopWindow()) == first);
    CHECK(ZO_AW(Char, FindDlgItemWithMnemonic)(nullptr, 'T', nullptr, TRUE) == nullptr);
}

TEST_CASE("activating a control gives it the focus, and clicks the kinds that a dialog clicks")
{
    const struct {
        DWORD style;
        LPCSTR text;
        WCHAR mnemonic;
        BOOL clicked;
    } rows[] = {{BS_DEFPUSHBUTTON, "&Go", 'x', TRUE},
                {BS_PUSHBUTTON, "&Go", 'g', FALSE},
                {BS_AUTOCHECKBOX, "&Bold", 'b', TRUE},
                {BS_AUTOCHECKBOX, "&Bold", 'x', FALSE},
                {BS_AUTOCHECKBOX, "&Twin", 't', FALSE},
                {BS_AUTOCHECKBOX, "&Twin", 0, TRUE},
                {BS_CHECKBOX, "&Bold", 'b', FALSE},
                {BS_AUTORADIOBUTTON, "&Left", 'L', TRUE},
                // The euro sign, which code page 1252 writes as 0x80, and the sign that its low byte stands for.
                {BS_AUTOCHECKBOX, "&\x80uro", 0x20AC, TRUE},
                {BS_AUTOCHECKBOX, "&\xACnot", 0x20AC, FALSE}};
    for (const auto& [style, text, mnemonic, clicked] : rows) {
        CAPTURE(style);
        CAPTURE(mnemonic);
        Form form;
        SetFocus(form.AddButton(BS_CHECKBOX, "&Twin"));
        const HWND button = form.AddButton(style, text);

        CHECK(ActivateDlgItem(button, mnemonic) == clicked);
        CHECK(GetFocus() == button);
        CHECK((form.dialog.Count(BN_CLICKED) > 0) == clicked);
        CHECK(Send(button, BM_GETCHECK) == (clicked && style != BS_DEFPUSHBUTTON));
    }

    const ExpectAssertions assertions{"IsWindow(hwnd)"};
    CHECK_FALSE(ActivateDlgItem(nullptr, 0));
}
