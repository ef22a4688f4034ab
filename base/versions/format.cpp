// Formats with version tokens, which are all that the version functions need the string library for.
#include <brenvik/version_info.h>
#include <incpriv/library.h>
#include <incpriv/qstring.h>

namespace {

constexpr LibInitEntry kDependencies[] = {{QSTRING_Initialise, QSTRING_Uninitialise}};

template <class Char>
bool ReplaceToken(QString<Char>& format, char letter, WORD number)
{
    const Char token[] = {'%', static_cast<Char>(letter), 0};
    Char digits[sizeof "65535"] = {};
    ZO_AW(Char, wsprintf)(digits, ZO_TEXT(Char, "%d"), number);

    Char* text = format.Release();
    const int replaced = ZO_AW(Char, QSTRING_Replace)(&text, token, digits, -1);
    format.Reset(text);
    return replaced >= 0;
}

template <class Char>
int Format(const ZO_AW_TYPE(Char, VerInfoBlock) & block, Char* buffer, const Char* format, va_list values)
{
    QString<Char> expanded{qs::Create(format)};
    if (!expanded)
        return -1;

    SYSTEMTIME time{};
    FileTimeToSystemTime(&block.fileTime, &time);
    const struct {
        char letter;
        WORD number;
    } tokens[] = {{'Y', time.wYear},
                  {'j', block.fileVersion[0]},
                  {'n', block.fileVersion[1]},
                  {'r', block.fileVersion[2]},
                  {'b', block.fileVersion[3]}};

    // Digits cannot form a new token, so one pass finds them all.
    for (const auto& [letter, number] : tokens) {
        if (!ReplaceToken(expanded, letter, number))
            return -1;
    }
    return ZO_AW(Char, wvsprintf)(buffer, expanded, values);
}

} // namespace

int WINAPI VerInfo_Initialise() { return LibInitTable_Run(kDependencies) < 0 ? -1 : 0; }
void WINAPI VerInfo_Uninitialise() { LibInitTable_Undo(kDependencies); }

int WINAPI VerInfo_FormatVA(const VerInfoBlockA* block, LPSTR buffer, DWORD, LPCSTR format, va_list values)
{
    return Format(*block, buffer, format, values);
}

int WINAPI VerInfo_FormatVW(const VerInfoBlockW* block, LPWSTR buffer, DWORD, LPCWSTR format, va_list values)
{
    return Format(*block, buffer, format, values);
}

int WINAPIV VerInfo_FormatA(const VerInfoBlockA* block, LPSTR buffer, DWORD, LPCSTR format, ...)
{
    va_list values;
    va_start(values, format);
    const int length = Format(*block, buffer, format, values);
    va_end(values);
    return length;
}

int WINAPIV VerInfo_FormatW(const VerInfoBlockW* block, LPWSTR buffer, DWORD, LPCWSTR format, ...)
{
    va_list values;
    va_start(values, format);
    const int length = Format(*block, buffer, format, values);
    va_end(values);
    return length;
}
