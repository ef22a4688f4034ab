#include "late_bound.h"

namespace {

constinit LateBoundModule advapi32{"ADVAPI32.DLL"};

} // namespace

ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegCloseKey, (HKEY key), key)

ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegDeleteKeyA, (HKEY key, LPCSTR subkey), key, subkey)
ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegDeleteKeyW, (HKEY key, LPCWSTR subkey), key, subkey)

ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegDeleteValueA, (HKEY key, LPCSTR name), key, name)
ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegDeleteValueW, (HKEY key, LPCWSTR name), key, name)

ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegEnumKeyExA,
              (HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD* reserved, LPSTR keyClass, DWORD* classSize,
               FILETIME* written),
              key, index, name, nameSize, reserved, keyClass, classSize, written)
ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegEnumKeyExW,
              (HKEY key, DWORD index, LPWSTR name, DWORD* nameSize, DWORD* reserved, LPWSTR keyClass, DWORD* classSize,
               FILETIME* written),
              key, index, name, nameSize, reserved, keyClass, classSize, written)

ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegOpenKeyExA,
              (HKEY key, LPCSTR subkey, DWORD options, REGSAM access, HKEY* result), key, subkey, options, access,
              result)
ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegOpenKeyExW,
              (HKEY key, LPCWSTR subkey, DWORD options, REGSAM access, HKEY* result), key, subkey, options, access,
              result)

ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegSetValueExA,
              (HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size), key, name, reserved,
              type, data, size)
ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegSetValueExW,
              (HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size), key, name, reserved,
              type, data, size)

ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegCreateKeyExA,
              (HKEY key, LPCSTR subkey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
               SECURITY_ATTRIBUTES* security, HKEY* result, DWORD* disposition),
              key, subkey, reserved, keyClass, options, access, security, result, disposition)
ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegCreateKeyExW,
              (HKEY key, LPCWSTR subkey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
               SECURITY_ATTRIBUTES* security, HKEY* result, DWORD* disposition),
              key, subkey, reserved, keyClass, options, access, security, result, disposition)

ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegQueryValueExA,
              (HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size), key, name, reserved, type,
              data, size)
ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegQueryValueExW,
              (HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size), key, name, reserved,
              type, data, size)

ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegQueryInfoKeyA,
              (HKEY key, LPSTR keyClass, DWORD* classSize, DWORD* reserved, DWORD* subkeys, DWORD* longestSubkey,
               DWORD* longestClass, DWORD* values, DWORD* longestName, DWORD* longestValue, DWORD* securitySize,
               FILETIME* written),
              key, keyClass, classSize, reserved, subkeys, longestSubkey, longestClass, values, longestName,
              longestValue, securitySize, written)
ZO_LATE_BOUND(advapi32, LONG, ERROR_PROC_NOT_FOUND, RegQueryInfoKeyW,
              (HKEY key, LPWSTR keyClass, DWORD* classSize, DWORD* reserved, DWORD* subkeys, DWORD* longestSubkey,
               DWORD* longestClass, DWORD* values, DWORD* longestName, DWORD* longestValue, DWORD* securitySize,
               FILETIME* written),
              key, keyClass, classSize, reserved, subkeys, longestSubkey, longestClass, values, longestName,
              longestValue, securitySize, written)
