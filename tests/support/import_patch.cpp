#include "import_patch.h"
#include "debug_output.h"
#include "image.h"

#include <utility>

namespace {

void** FindImportSlot(HMODULE module, std::string_view function)
{
    for (const IMAGE_IMPORT_DESCRIPTOR& import : ImageImports(module)) {
        auto** slot = AtImageOffset<void*>(module, import.FirstThunk);
        for (auto* name = AtImageOffset<DWORD>(module, import.OriginalFirstThunk); *name; ++name, ++slot) {
            if (!IMAGE_SNAP_BY_ORDINAL(*name) && function == AtImageOffset<char>(module, *name + sizeof(WORD)))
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
    VirtualProtect(slot, sizeof(*slot), protection, &protection);
    return previous;
}

} // namespace

void ImportPatch::Install(LPCSTR module, LPCSTR function, void* replacement)
{
    const HMODULE loaded = GetModuleHandleA(module);
    REQUIRE(loaded);
    slot = FindImportSlot(loaded, function);
    REQUIRE_MESSAGE(slot, std::string{module} << " does not import " << std::string{function});
    original = Exchange(slot, replacement);
}

ImportPatch::~ImportPatch() { Exchange(slot, original); }
