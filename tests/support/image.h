// The tables of a loaded module.
#pragma once

#include <windows.h>

#include <span>

template <class T>
T* AtImageOffset(HMODULE module, DWORD offset)
{
    // A module handle is the address where the image is loaded, and the offsets in its tables
    // count from there.
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

inline const IMAGE_OPTIONAL_HEADER& ImageHeader(HMODULE module)
{
    return AtImageOffset<IMAGE_NT_HEADERS>(module, AtImageOffset<IMAGE_DOS_HEADER>(module, 0)->e_lfanew)
        ->OptionalHeader;
}

inline std::span<const IMAGE_IMPORT_DESCRIPTOR> ImageImports(HMODULE module)
{
    const auto* first = AtImageOffset<IMAGE_IMPORT_DESCRIPTOR>(
        module, ImageHeader(module).DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
    // The table carries no count. A descriptor without a name ends it and stays outside the span.
    const auto* last = first;
    while (last->Name)
        ++last;
    return {first, last};
}
