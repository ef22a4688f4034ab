#pragma once

#include <incpriv/cast.h>

// Points a loaded module's import of a system function at a replacement, for as long as it lives.
class ImportPatch {
public:
    template <class Function>
    ImportPatch(LPCSTR module, LPCSTR function, Function* replacement)
    {
        Install(module, function, As<void*>(replacement));
    }
    ImportPatch(const ImportPatch&) = delete;
    ~ImportPatch();

private:
    void Install(LPCSTR module, LPCSTR function, void* replacement);

    void** slot = nullptr;
    void* original = nullptr;
};
