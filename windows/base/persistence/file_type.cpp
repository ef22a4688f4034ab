#define ZO_UNIT "QWRegFil"
#include <galdry/file_type.h>

#include <incpriv/assertion.h>
#include <incpriv/cast.h>
#include <incpriv/chars.h>
#include <incpriv/registry_values.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

constexpr int kStoredSize = MAX_PATH + 1;

// The most that wsprintf writes, with its terminator.
constexpr int kDescriptionSize = 1025;

HINSTANCE stringModule;

// Reads the default value of a key of HKEY_CLASSES_ROOT into `text`, which is left alone on failure.
template <class Char>
bool ReadDefaultValue(const Char* key, Char* text, DWORD& type)
{
    // The last character stays a terminator, whatever bytes were stored.
    Char value[kStoredSize + 1] = {};
    DWORD size = kStoredSize * sizeof(Char);
    if (ZO_AW(Char, Reg_QueryValue)(HKEY_CLASSES_ROOT, key, nullptr, &type, As<BYTE*>(value), &size, KEY_READ, nullptr))
        return false;
    value[size / sizeof(Char)] = 0;
    rt::Copy(text, value);
    return true;
}

// The description of the extension's class, or else the name of that class.
template <class Char>
bool DescribeRegistered(const Char* extension, Char* description)
{
    DWORD type;
    if (!*extension || !ReadDefaultValue(extension, description, type) || !*description)
        return false;
    ZO_ASSERT(type == REG_SZ, "dwType == REG_SZ");
    const bool described = ReadDefaultValue(description, description, type);
    ZO_ASSERT(!described || type == REG_SZ, "lRes!=ERROR_SUCCESS || dwType == REG_SZ");
    return true;
}

template <class Char>
void DescribeUnregistered(const Char* extension, Char* description)
{
    const UINT id = *extension ? REGFILE_IDS_NAMED_TYPE : REGFILE_IDS_PLAIN_TYPE;
    Char format[MAX_PATH] = {};
    if (!stringModule || !ZO_AW(Char, LoadString)(stringModule, id, format, MAX_PATH))
        ZO_AW(Char, LoadString)(As<HINSTANCE>(&__ImageBase), id, format, MAX_PATH);

    Char name[MAX_PATH];
    rt::CopyTruncated(name, *extension ? extension + 1 : extension, MAX_PATH);
    ZO_AW(Char, wsprintf)(description, format, ZO_AW(Char, CharUpper)(name));
}

bool Refuse(LPCSTR complaint)
{
    Trace_PrintfA("RegFile_GetType() failure! %s\n", complaint);
    ZO_FAIL("0");
    return false;
}

template <class Char>
bool GetType(const Char* extension, Char* buffer, DWORD* size)
{
    if (!extension || (*extension && *extension != '.'))
        return Refuse("lpszExt is NULL, or does not begin with '.'");
    if (!size)
        return Refuse("pcchTypeBuffSize is null");

    Char description[kDescriptionSize];
    if (!DescribeRegistered(extension, description))
        DescribeUnregistered(extension, description);

    const DWORD needed = rt::Length(description) + 1;
    if (buffer && *size >= needed)
        return rt::Copy(buffer, description);
    if (buffer && *size)
        buffer[0] = 0;
    *size = needed;
    return !buffer;
}

} // namespace

int WINAPI RegFile_Initialise(HINSTANCE module)
{
    stringModule = module;
    return 0;
}

void WINAPI RegFile_Uninitialise() { stringModule = nullptr; }

BOOL WINAPI RegFile_GetTypeA(LPCSTR extension, LPSTR buffer, DWORD* size) { return GetType(extension, buffer, size); }
BOOL WINAPI RegFile_GetTypeW(LPCWSTR extension, LPWSTR buffer, DWORD* size) { return GetType(extension, buffer, size); }
