// The tests' remote-trace store.
#pragma once

#include <incpriv/owner.h>

#include <string>

// The names carry the process identifier, so that tests which run side by side do not share their settings.
inline std::string StoreMutexName() { return "Ostrel.Mutex." + std::to_string(GetCurrentProcessId()); }
inline std::string StoreBlockName() { return "Ostrel.Block." + std::to_string(GetCurrentProcessId()); }

// Loads "Ostrel" or "OstrelIncomplete" by its full path, after which Hoskel finds it by its name.
inline LoadedModule LoadStore(const std::string& variant)
{
    char program[MAX_PATH];
    std::string path{program, GetModuleFileNameA(nullptr, program, MAX_PATH)};
    path.erase(path.rfind('\\'));
    return LoadedModule{LoadLibraryA((path + "\\stores\\" + variant + "\\Ostrel.mtx").c_str())};
}
