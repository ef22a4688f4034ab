/*
 * Shows a modal dialog that asks for a whole number, and writes it to the caller's request only
 * when it lies in range. The request travels as the dialog's parameter; WM_INITDIALOG stores its
 * address in the window's user data, and OK fetches it from there. A number out of range brings an
 * error message and leaves the dialog open.
 */
#include "jantor.h"

#include <incpriv/cast.h>
#include <incpriv/chars.h>

#include <iterator>

namespace {

constexpr int kTemplateId = 4001;
constexpr int kNumberId = 101;
constexpr int kPromptId = 102;

// When the string cannot be loaded the text stays empty. A temporary lasts until the end of the
// call it is passed to.
struct ResourceText {
    ResourceText(HINSTANCE module, UINT id) { LoadStringA(module, id, text, std::size(text)); }
    operator LPCSTR() const { return text; }

    char text[256] = "";
};

// Unlike SetFocus, this message also selects the field's text and updates the default button.
void SelectNumber(HWND dialog) { SendMessageA(dialog, WM_NEXTDLGCTL, As<WPARAM>(GetDlgItem(dialog, kNumberId)), TRUE); }

INT_PTR OnInitDialog(HWND dialog, const JantorNumberRequest& request)
{
    SetWindowLongA(dialog, DWL_USER, As<LONG>(&request));
    SetWindowTextA(dialog, ResourceText{request.module, request.captionId});
    SetDlgItemTextA(dialog, kPromptId, ResourceText{request.module, request.promptId});
    SetDlgItemInt(dialog, kNumberId, request.number, TRUE);
    return TRUE;
}

void Accept(HWND dialog)
{
    auto& request = *As<JantorNumberRequest*>(GetWindowLongA(dialog, DWL_USER));
    BOOL isNumber = FALSE;
    const int number = GetDlgItemInt(dialog, kNumberId, &isNumber, TRUE);
    // Both bounds are allowed. When the field holds no number that fits an int, isNumber is FALSE
    // and the error text is given 0.
    if (isNumber && number >= request.lowest && number <= request.highest) {
        request.number = number;
        EndDialog(dialog, IDOK);
        return;
    }

    char error[kWsprintfRoom] = {};
    wsprintfA(error, ResourceText{request.module, request.errorFormatId}, number, request.lowest, request.highest);
    MessageBoxA(dialog, error, ResourceText{request.module, request.errorCaptionId}, MB_OK | MB_ICONEXCLAMATION);
    SelectNumber(dialog);
}

INT_PTR OnCommand(HWND dialog, UINT id)
{
    if (id == IDOK)
        Accept(dialog);
    else if (id == IDCANCEL)
        EndDialog(dialog, IDCANCEL);
    return TRUE;
}

INT_PTR CALLBACK NumberDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, *As<JantorNumberRequest*>(lParam));
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    default: return FALSE;
    }
}

} // namespace

int WINAPI Jantor_AskNumber(JantorNumberRequest* request)
{
    if (!request || request->size < sizeof *request)
        return IDCANCEL;
    // A dialog that cannot be made gives 0 or -1, and both end up as IDCANCEL.
    const INT_PTR result = DialogBoxParamA(request->module, MAKEINTRESOURCEA(kTemplateId), request->owner,
                                           NumberDialogProc, As<LPARAM>(request));
    return result == IDOK ? IDOK : IDCANCEL;
}
