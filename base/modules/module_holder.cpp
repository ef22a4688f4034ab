#include "module_holder.h"

#include "module_path.h"

ModuleHolder::ModuleHolder(LPCSTR name, UINT flags) : flags{flags}
{
    SetName(name);
    if (!(flags & kUseFullPath) || !ModuleHolder::Load())
        return;
    if (char path[MAX_PATH + 1]; GetModulePath(module, path))
        SetName(path);
    if (!(flags & kKeepLoaded))
        ModuleHolder::Unload();
}

void ModuleHolder::Close() { ReleaseAll(); }

bool ModuleHolder::Load()
{
    if (loads == 0 && *Name())
        module.Reset(LoadLibraryA(Name()));
    if (module)
        ++loads;
    return loads > 0;
}

void ModuleHolder::Unload()
{
    if (loads > 0 && --loads == 0)
        module.Reset();
}

FARPROC ModuleHolder::GetEntryPoint(LPCSTR function)
{
    if (!module && !(flags & kNoAutoLoad))
        Load();
    return module ? GetProcAddress(module, function) : nullptr;
}

void ModuleHolder::ReleaseAll()
{
    SetName("");
    module.Reset();
    loads = 0;
}

LPCSTR ModuleHolder::Name() const { return longName ? static_cast<LPCSTR>(longName.Get()) : shortName; }

void ModuleHolder::SetName(LPCSTR name)
{
    const size_t size = rt::Length(name) + 1;
    const bool isShort = size <= sizeof shortName;
    rt::Copy(shortName, isShort ? name : "");
    longName.Reset(isShort ? nullptr : GlobalAlloc(GMEM_FIXED, size));
    if (longName)
        rt::Copy(static_cast<LPSTR>(longName.Get()), name);
}
