// Owners: every resource has one, so that no path can leak it.
#pragma once

#include <windows.h>

#include <utility>

// Owns a handle or pointer that `Close` releases. `kNone` is the value that stands for no resource.
template <class Handle, auto Close, INT_PTR kNone = 0>
class Owner {
public:
    Owner() = default;
    explicit Owner(Handle handle) : handle{handle} {}
    Owner(Owner&& other) noexcept : handle{other.Release()} {}
    Owner& operator=(Owner&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    ~Owner() { Reset(); }

    Handle Get() const { return handle; }
    operator Handle() const { return handle; }
    Handle operator->() const { return handle; }
    explicit operator bool() const { return handle != None(); }

    // Gives the resource up to the caller.
    Handle Release() { return std::exchange(handle, None()); }

    void Reset(Handle replacement = None())
    {
        if (const Handle old = std::exchange(handle, replacement); old != None())
            Close(old);
    }

    // Releases what is held, and gives the address for an out-parameter to fill.
    Handle* Put()
    {
        Reset();
        return &handle;
    }

private:
    static Handle None() { return reinterpret_cast<Handle>(kNone); }

    Handle handle = None();
};

inline void FreeToProcessHeap(void* block) { HeapFree(GetProcessHeap(), 0, block); }

using KernelHandle = Owner<HANDLE, CloseHandle>;
using FileHandle = Owner<HANDLE, CloseHandle, -1>;
using FindHandle = Owner<HANDLE, FindClose, -1>;
using MappedView = Owner<void*, UnmapViewOfFile>;
using LoadedModule = Owner<HMODULE, FreeLibrary>;
using RegKey = Owner<HKEY, RegCloseKey>;
using GlobalBlock = Owner<HGLOBAL, GlobalFree>;

template <class T>
using ProcessHeapBlock = Owner<T*, FreeToProcessHeap>;

// Runs a function when its scope ends, for a clean-up that has no handle to own.
template <class Function>
class [[nodiscard]] ScopeExit {
public:
    ScopeExit(Function function) : function{std::move(function)} {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit()
    {
        if (armed)
            function();
    }

    void Dismiss() { armed = false; }

private:
    Function function;
    bool armed = true;
};

// Puts the thread's last error back when its scope ends. Declare it after the failing call, or before the owners whose
// release would overwrite the code and then Set it.
class [[nodiscard]] LastErrorKeeper {
public:
    LastErrorKeeper() = default;
    LastErrorKeeper(const LastErrorKeeper&) = delete;
    LastErrorKeeper& operator=(const LastErrorKeeper&) = delete;
    ~LastErrorKeeper() { SetLastError(error); }

    void Set(DWORD code) { error = code; }

private:
    DWORD error = GetLastError();
};
