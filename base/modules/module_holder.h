#pragma once

#include <incpriv/owner.h>

// A module by its name, which stays loaded while loads outnumber unloads.
class ModuleHolder {
public:
    enum Flags : UINT {
        kUseFullPath = 0x04, // load it once at the start, and from then on by the path where it was found
        kKeepLoaded = 0x08,  // let that first load count
        kNoAutoLoad = 0x10,  // GetEntryPoint does not load
    };

    ModuleHolder(LPCSTR name, UINT flags);
    virtual ~ModuleHolder() = default;

    virtual void Close();
    virtual bool Load();
    virtual void Unload();
    virtual FARPROC GetEntryPoint(LPCSTR function);

    // Frees the module whatever its count, and forgets the name.
    virtual void ReleaseAll();

    // Empty when there was no memory for it.
    LPCSTR Name() const;

private:
    void SetName(LPCSTR name);

    char shortName[36];
    GlobalBlock longName;
    UINT flags;
    int loads = 0;
    LoadedModule module;
};
