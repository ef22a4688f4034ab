#pragma once

#include <tests/support/debug_output.h>
#include <tests/support/import_patch.h>

#include <list>
#include <optional>

inline constexpr char kHoskel[] = "Hoskel.dll";

template <class... Arguments>
std::string Format(LPCSTR format, Arguments... arguments)
{
    char text[1025];
    wsprintfA(text, format, arguments...);
    return text;
}

// A __stdcall function that gives one result, whatever its arguments.
template <INT_PTR kResult, class... Parameters>
INT_PTR WINAPI Always(Parameters...)
{
    return kResult;
}

// Makes Hoskel believe that it runs on Windows 98, where the wide functions that it would call on NT fail.
class Windows9x {
public:
    Windows9x()
    {
        patches.emplace_back(kHoskel, "GetVersion", Always<static_cast<INT_PTR>(0xC0000A04)>);
        patches.emplace_back(kHoskel, "GetFileAttributesW", Always<-1, int>);
        patches.emplace_back(kHoskel, "GetCurrentDirectoryW", Always<0, int, int>);
        for (LPCSTR name : {"GetMenuItemInfoW", "InsertMenuItemW", "GetTextExtentPointW"})
            patches.emplace_back(kHoskel, name, Always<0, int, int, int, int>);
        patches.emplace_back(kHoskel, "GetTextExtentExPointW", Always<0, int, int, int, int, int, int, int>);
    }

private:
    std::list<ImportPatch> patches;
};

// Runs the rest of a test twice: as on Windows NT, and as on Windows 9x.
#define ON_NT_AND_9X()                                                                                                 \
    std::optional<Windows9x> windows9x;                                                                                \
    SUBCASE("Windows NT") {}                                                                                           \
    SUBCASE("Windows 9x") { windows9x.emplace(); }
