// The texts of the result codes, and the drives.
#include "text_copy.h"

#include <brenvik/runtime.h>
#include <incpriv/assertion.h>

#include <algorithm>
#include <iterator>

namespace {

struct ResultText {
    TrevsResult result;
    LPCSTR text;
};

// The misspelling of "specifed" is kept: callers may compare the text.
constexpr ResultText kTexts[] = {
    {TREVS_RC_NO_CURRENT_NODE, "Search has no current node"},
    {TREVS_RC_INVALID_DIRECTORY, "Invalid directory"},
    {TREVS_RC_NO_MORE_DATA, "No more data"},
    {TREVS_RC_OUT_OF_MEMORY, "No more memory"},
    {TREVS_RC_NOT_IMPLEMENTED, "Not implemented"},
    {TREVS_RC_INVALID_SEARCH_TYPE, "The search type was invalid"},
    {TREVS_RC_INVALID_SEARCH_PROTOCOL, "The search protocol was invalid"},
    {TREVS_RC_UNEXPECTED, "An unexpected internal condition was encountered"},
    {TREVS_RC_DOTS_IN_RECURSIVE_SEARCH, "\"..\" specifed, or \".\" specified pattern in recursive search"},
    {TREVS_RC_SEARCH_CANCELLED, "The search was cancelled; it did not otherwise fail"},
    {TREVS_RC_FTP_INIT_FAILED, "FTP infrastructure initialisation failed"},
    {TREVS_RC_FTP_CONNECTION_FAILED, "FTP connection failed/rejected"},
};

// Empty for TREVS_RC_OK and for any code outside the table.
LPCSTR TextOf(TrevsResult result)
{
    const ResultText* found = std::ranges::find(kTexts, result, &ResultText::result);
    return found == std::end(kTexts) ? "" : found->text;
}

bool HasVolume(char letter)
{
    const char root[] = {letter, ':', '\\', 0};
    return GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0);
}

} // namespace

UINT CopyText(TrevsText text, LPSTR buffer, UINT size)
{
    const UINT length = text.end - text.begin;
    if (!buffer)
        return length;
    const UINT copied = std::min(length, size);
    Rt_memcpy(buffer, text.begin, copied);
    Rt_memset(buffer + copied, 0, size - copied);
    return copied;
}

UINT WINAPI Trevs_GetResultText(TrevsResult result, LPSTR buffer, UINT size)
{
    const LPCSTR text = TextOf(result);
    return CopyText({text, text + Rt_strlen(text)}, buffer, size);
}

UINT WINAPI Trevs_GetSearchResultText(TrevsSearchHandle search, LPSTR buffer, UINT size)
{
    return Trevs_GetResultText(Trevs_GetSearchResult(search), buffer, size);
}

UINT WINAPI Trevs_ListDriveRoots(TrevsRoot* roots, UINT count)
{
    ZO_ASSERT(!roots || count, "0 == roots || 0 != cRoots");
    UINT found = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (!HasVolume(letter))
            continue;
        if (roots && found < count)
            roots[found] = {{letter, ':', '\\', 0}};
        ++found;
    }
    return found;
}
