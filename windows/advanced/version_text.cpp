#include <hoskel/version_text.h>

#include <brenvik/version_info.h>
#include <incpriv/chars.h>
#include <incpriv/owner.h>

namespace {

enum class Version { Product, File };

template <class Char>
int TextFromExports(const Char* fileName, Char* buffer, int size)
{
    DLLVERSIONINFO info{sizeof(info)};
    if (!ZO_AW(Char, LibVer_GetVersionInfo)(fileName, &info, LIBVER_ASK_FAMILY))
        return 0;
    Char text[128];
    ZO_AW(Char, wsprintf)
    (text, ZO_TEXT(Char, "%d.%d.%02d.%04d"), info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber,
     info.dwPlatformID);
    return rt::CopyTruncated(buffer, text, size);
}

// Turns "1, 0, 0, 1" into "1.0.0.1".
template <class Char>
void UsePoints(Char* text)
{
    Char* kept = text;
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t')
            *kept++ = *text == ',' ? '.' : *text;
    }
    *kept = 0;
}

template <class Char>
int TextFromResource(Version version, const Char* fileName, Char* buffer, int size)
{
    const Owner<ZO_AW_TYPE(Char, VerInfoBlock)*, ZO_AW(Char, VerInfo_Destroy)> summary{
        ZO_AW(Char, VerInfo_Create)(fileName)};
    if (!summary)
        return 0;
    const int length = rt::CopyTruncated(
        buffer, version == Version::File ? summary->fileVersionText : summary->productVersionText, size);
    UsePoints(buffer);
    return length;
}

template <class Char>
int VersionText(Version version, const Char* fileName, Char* buffer, int size)
{
    if (!buffer || size < 1)
        return 0;
    *buffer = 0;
    const int length = TextFromExports(fileName, buffer, size);
    return length > 0 ? length : TextFromResource(version, fileName, buffer, size);
}

} // namespace

int WINAPI GetProductVersionStringA(LPCSTR fileName, LPSTR buffer, int size)
{
    return VersionText(Version::Product, fileName, buffer, size);
}

int WINAPI GetProductVersionStringW(LPCWSTR fileName, LPWSTR buffer, int size)
{
    return VersionText(Version::Product, fileName, buffer, size);
}

int WINAPI GetFileVersionStringA(LPCSTR fileName, LPSTR buffer, int size)
{
    return VersionText(Version::File, fileName, buffer, size);
}

int WINAPI GetFileVersionStringW(LPCWSTR fileName, LPWSTR buffer, int size)
{
    return VersionText(Version::File, fileName, buffer, size);
}
