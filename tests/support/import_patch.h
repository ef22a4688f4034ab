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
    // The same for a function that the module imports from a library of ours, by its ordinal.
    template <class Function>
    ImportPatch(LPCSTR module, LPCSTR library, WORD ordinal, Function* replacement)
    {
        Install(module, library, ordinal, As<void*>(replacement));
    }
    ImportPatch(const ImportPatch&) = delete;
    ~ImportPatch();

private:
    void Install(LPCSTR module, LPCSTR function, void* replacement);
    void Install(LPCSTR module, LPCSTR library, WORD ordinal, void* replacement);

    void** slot = nullptr;
    void* original = nullptr;
};
