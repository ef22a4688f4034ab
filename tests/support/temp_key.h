#pragma once

#include "debug_output.h"

#include <incpriv/owner.h>

// An empty key under HKEY_CURRENT_USER\Software that no other test uses, deleted with its subkeys when this ends.
class TempKey {
public:
    // Makes the given subkeys, with their parents.
    explicit TempKey(const Strings& subKeys = {});
    ~TempKey();

    // Open with every right.
    operator HKEY() const { return key; }

    // Its name under Software, and under HKEY_CURRENT_USER.
    const std::string& Name() const { return name; }
    std::string Path() const { return "Software\\" + name; }

    RegKey Add(const std::string& subKey) const;
    bool Has(const std::string& subKey) const;

private:
    std::string name;
    RegKey key;
};
