/*
 * Creates a registry key under a name built from the process identifier and a counter, and deletes
 * the tree at the end.
 */
#include "temp_key.h"

TempKey::TempKey(const Strings& subKeys)
{
    DWORD disposition = REG_OPENED_EXISTING_KEY;
    // A key that was merely opened belongs to someone else, so the counter moves on until one is
    // newly created.
    for (int attempt = 0; disposition != REG_CREATED_NEW_KEY; ++attempt) {
        name = "ZoTest" + std::to_string(GetCurrentProcessId()) + '-' + std::to_string(attempt);
        REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, Path().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Put(),
                                &disposition) == ERROR_SUCCESS);
    }
    for (const std::string& subKey : subKeys)
        Add(subKey);
}

TempKey::~TempKey() { RegDeleteTreeA(HKEY_CURRENT_USER, Path().c_str()); }

RegKey TempKey::Add(const std::string& subKey) const
{
    RegKey added;
    // The call makes missing parents too, and opens a subkey that already exists.
    REQUIRE(RegCreateKeyExA(key, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, added.Put(), nullptr) ==
            ERROR_SUCCESS);
    return added;
}

bool TempKey::Has(const std::string& subKey) const
{
    RegKey found;
    return RegOpenKeyExA(key, subKey.c_str(), 0, KEY_READ, found.Put()) == ERROR_SUCCESS;
}
