// Entry points with the names and signatures of system functions, which load their library on first use.
//
// No lock is needed: threads that race store the same module handle and the same pointer.
#pragma once

#include <incpriv/cast.h>

#include <atomic>

// A system library that is loaded when first needed and never freed.
class LateBoundModule {
public:
    explicit constexpr LateBoundModule(LPCSTR fileName) : fileName{fileName} {}

    // NULL, after telling the user, when the function cannot be had. The next call tries again.
    FARPROC Resolve(LPCSTR name);

private:
    LPCSTR fileName;
    std::atomic<HMODULE> module = nullptr;
};

template <class Function>
class LateBoundEntry {
public:
    constexpr LateBoundEntry(LateBoundModule& module, LPCSTR name) : module{module}, name{name} {}

    template <class Result, class... Arguments>
    Result Call(Result failure, Arguments... arguments)
    {
        Function* target = function.load(std::memory_order_acquire);
        if (!target) [[unlikely]] {
            target = As<Function*>(module.Resolve(name));
            if (!target)
                return failure;
            function.store(target, std::memory_order_release);
        }
        return target(arguments...);
    }

private:
    LateBoundModule& module;
    LPCSTR name;
    std::atomic<Function*> function = nullptr;
};

// Defines `function` as the entry point for `name`. It returns `failure` when that cannot be bound.
#define ZO_LATE_BOUND_AS(function, module, Result, failure, name, parameters, ...)                                     \
    extern "C" Result WINAPI function parameters                                                                       \
    {                                                                                                                  \
        static constinit LateBoundEntry<decltype(function)> entry{module, #name};                                      \
        return entry.Call<Result>(failure, __VA_ARGS__);                                                               \
    }

// The same under the system function's own name.
#define ZO_LATE_BOUND(module, Result, failure, name, ...)                                                              \
    ZO_LATE_BOUND_AS(name, module, Result, failure, name, __VA_ARGS__)
