// Jantor, the outside dialog library that asks the user for a number. Lumret imports it by ordinal.
#pragma once

#include <windows.h>

struct JantorNumberRequest {
    DWORD size;
    HWND owner;
    DWORD reserved;
    int lowest;
    int highest;
    int number;       // shown at first, and replaced by the one entered
    HINSTANCE module; // holds the dialog template and the four strings
    UINT captionId;
    UINT promptId;
    UINT errorCaptionId;
    UINT errorFormatId; // given the number entered, the lowest and the highest
    DWORD options[2];   // not read here
};
static_assert(sizeof(JantorNumberRequest) == 52);

// IDOK with a number in range. IDCANCEL when the user cancels, and when the dialog cannot be made.
extern "C" int WINAPI Jantor_AskNumber(JantorNumberRequest* request);
