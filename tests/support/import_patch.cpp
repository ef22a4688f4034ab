/*
 * Redirects one function import of a loaded module by overwriting its slot in the import address
 * table. Both forms of Install find the slot, by name or by library and ordinal, and keep the old
 * pointer, which the destructor puts back. Only calls that the named module makes through that
 * slot are affected.
 */
#include "import_patch.h"
#include "debug_output.h"
#include "image.h"

#include <utility>

namespace {

// The slot of the first import, from a library that `library` accepts, whose entry `function` accepts.
template <class LibraryTest, class FunctionTest>
void** FindImportSlot(HMODULE module, LibraryTest library, FunctionTest function)
{
    for (const IMAGE_IMPORT_DESCRIPTOR& import : ImageImports(module)) {
        if (!library(AtImageOffset<char>(module, import.Name)))
            continue;
        auto** slot = AtImageOffset<void*>(module, import.FirstThunk);
        // Two parallel arrays: the original thunks still tell what is imported, while the loader
        // has overwritten the first thunks with addresses. Stepping both together pairs the third
        // name with the third address.
        for (auto* entry = AtImageOffset<DWORD>(module, import.OriginalFirstThunk); *entry; ++entry, ++slot) {
            if (function(*entry))
                return slot;
        }
    }
    return nullptr;
}

void* Exchange(void** slot, void* function)
{
    DWORD protection;
    VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection);
    void* previous = std::exchange(*slot, function);
    // Puts the old protection back. The call needs somewhere to store the protection it replaces,
    // so the variable serves twice.
    VirtualProtect(slot, sizeof(*slot), protection, &protection);
    return previous;
}

} // namespace

void ImportPatch::Install(LPCSTR module, LPCSTR function, void* replacement)
{
    const HMODULE loaded = GetModuleHandleA(module);
    REQUIRE(loaded);
    slot = FindImportSlot(
        loaded, [](LPCSTR) { return true; },
        [&](DWORD entry) {
            // An entry by ordinal holds no offset, so it must be ruled out before the name is
            // read. The name follows a two-byte hint.
            return !IMAGE_SNAP_BY_ORDINAL(entry) &&
                   std::string_view{function} == AtImageOffset<char>(loaded, entry + sizeof(WORD));
        });
    REQUIRE_MESSAGE(slot, std::string{module} << " does not import " << std::string{function});
    original = Exchange(slot, replacement);
}

void ImportPatch::Install(LPCSTR module, LPCSTR library, WORD ordinal, void* replacement)
{
    const HMODULE loaded = GetModuleHandleA(module);
    REQUIRE(loaded);
    slot = FindImportSlot(
        loaded, [&](LPCSTR name) { return lstrcmpiA(name, library) == 0; },
        [&](DWORD entry) { return IMAGE_SNAP_BY_ORDINAL(entry) && IMAGE_ORDINAL(entry) == ordinal; });
    REQUIRE_MESSAGE(slot, std::string{module} << " does not import " << ordinal << " of " << std::string{library});
    original = Exchange(slot, replacement);
}

// Two patches of one slot must end in the reverse order of their making, or the slot keeps a
// replacement.
ImportPatch::~ImportPatch() { Exchange(slot, original); }
