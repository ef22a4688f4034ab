// The text as a value of the mode's type.
#include "edit_cell.h"

#include <controls/core/value_parsers.h>
#include <fennor/file_time.h>
#include <fennor/number_text.h>

namespace {

// Buffer sizes, with the terminator. A longer text is cut.
constexpr int kLongSize = 20;
constexpr int kDoubleWriteSize = 41;
constexpr int kDoubleReadSize = 50;
constexpr int kFileTimeSize = 100;

constexpr int kSpareBytes = 40;
constexpr int kNoWidth = 0;
constexpr int kDecimalPlaces = 2;

} // namespace

EditCell::Text EditCell::CopyText() const
{
    const int length = GetWindowTextLengthA(hwnd);
    Text text{DebugBlock<char>{ZO_ALLOC_ARRAY(char, 2 * length + kSpareBytes)}, 0};
    if (!text.characters) {
        Trace_PrintfA("%s: failure to allocate storage for text!\n", WC_ZOEDITCELLA);
        return text;
    }
    text.length = GetWindowTextA(hwnd, text.characters, length + 1);
    text.characters[text.length] = 0;
    ZO_ASSERT(text.length == length, "cchCopied == cchText");
    return text;
}

bool EditCell::SetLong(LONG value) const
{
    if (Type() != QCCIT_LONG)
        return false;
    char text[kLongSize];
    ltostr(value, text, -kLongSize, kNoWidth);
    SetWindowTextA(hwnd, text);
    return true;
}

bool EditCell::GetLong(LONG* value) const
{
    if (!value || Type() != QCCIT_LONG)
        return false;
    char text[kLongSize]{};
    GetWindowTextA(hwnd, text, kLongSize);
    *value = LongFromStringA(text, nullptr);
    return *text;
}

bool EditCell::SetDouble(const double* value) const
{
    if (!value || Type() != QCCIT_DOUBLE)
        return false;
    char text[kDoubleWriteSize];
    dtostr(*value, text, -kDoubleWriteSize, kNoWidth, kDecimalPlaces);
    SetWindowTextA(hwnd, text);
    return true;
}

bool EditCell::GetDouble(double* value) const
{
    if (!value || Type() != QCCIT_DOUBLE)
        return false;
    char text[kDoubleReadSize]{};
    GetWindowTextA(hwnd, text, kDoubleReadSize);
    *value = ParseDouble(text);
    return *text;
}

bool EditCell::SetFileTime(const FILETIME* value) const
{
    if (!value || !HoldsFileTime())
        return false;
    char text[kFileTimeSize]{};
    const UINT layout = (nMode & FTS_LAYOUTMASK) | (nMode & ECM_NOSECONDS ? FTS_NOSECONDS : 0);
    FileTimeStringA(value, layout, text, kFileTimeSize - 1);
    SetWindowTextA(hwnd, text);
    return true;
}

bool EditCell::GetFileTime(FILETIME* value) const
{
    if (!value || !HoldsFileTime())
        return false;
    const Text text = CopyText();
    FILETIME read{};
    if (!text.characters || !ParseFileTime(text.characters, Type(), read))
        return false;
    *value = read;
    return true;
}

// The position at which the text stops being a value of the type.
std::optional<int> EditCell::FindFault(LPCSTR text) const
{
    ZO_ASSERT(As<UINT>(rt::Length(text)) <= As<UINT>(SendToSelf(EM_GETLIMITTEXT)), "cchText <= cchLimit");

    LPCSTR end = "";
    if (Type() == QCCIT_LONG) {
        LongFromStringA(text, &end);
    } else if (Type() == QCCIT_DOUBLE) {
        ParseDouble(text, &end);
    } else if (Type() == ECM_CALLBACK) {
        Trace_PrintfA("EditCell in ECM_CALLBACK mode sent validation request. Ignored!\n");
    } else if (HoldsFileTime()) {
        // Unlike a number, a date can be at fault by ending too soon.
        FILETIME value{};
        if (!ParseFileTime(text, Type(), value, &end))
            return end - text;
    }
    return *end ? std::optional<int>{end - text} : std::nullopt;
}

// Both are false only when memory is short.
bool EditCell::Validate(int* position) const
{
    const Text text = CopyText();
    if (!text.characters)
        return false;
    if (const auto fault = FindFault(text.characters); fault && position)
        *position = *fault;
    return true;
}

bool EditCell::ValidateAndNotify() const
{
    const Text text = CopyText();
    if (!text.characters)
        return false;
    if (const auto fault = FindFault(text.characters)) {
        EditCellCharInfo info{Header(QECNM_INVALIDCHAR), *fault, text.characters[*fault]};
        if (!SendToSelf(WM_NOTIFY, info.hdr.idFrom, As<LPARAM>(&info)))
            Notify(info.hdr);
    }
    return true;
}
