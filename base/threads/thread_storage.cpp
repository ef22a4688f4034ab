// The life of the process's one store, and its exports. While the store is down they do nothing.
#define ZO_UNIT "QLTssStr"
#include "thread_notifications.h"
#include "tss_store.h"

#include <base/sync/in_place.h>
#include <incpriv/library.h>
#include <incpriv/locks.h>

namespace {

constexpr LibInitEntry kDependencies[] = {
    {Sync_Initialise, Sync_Uninitialise},
    {Memory_Initialise, Memory_Uninitialise},
    {SimpleContainer_Initialise, SimpleContainer_Uninitialise},
};

InPlace<TssStore> s_storage;
TssStore* s_ptss;
LONG s_cRefs;

// The reference is counted even when the store cannot be built.
bool AddReference()
{
    const SyncLockScope lock{Section::ThreadStorage};
    ZO_ASSERT(s_cRefs >= 0, "s_cRefs >= 0");
    if (++s_cRefs != 1)
        return true;
    ZO_ASSERT(!s_ptss, "!s_ptss");
    s_ptss = s_storage.Construct();
    return s_ptss->Open();
}

void DropReference()
{
    const SyncLockScope lock{Section::ThreadStorage};
    ZO_ASSERT(s_cRefs >= 0, "s_cRefs >= 0");
    if (--s_cRefs == 0 && ZO_ASSERT(static_cast<void*>(s_ptss) == &s_storage, "(LPVoid)s_ptss == &s_storage")) {
        s_ptss->Close();
        s_ptss = nullptr;
    }
}

template <class Method, class... Arguments>
auto Call(Method method, Arguments... arguments)
{
    using Result = decltype((s_ptss->*method)(arguments...));
    const SyncLockScope lock{Section::ThreadStorage};
    return s_ptss ? (s_ptss->*method)(arguments...) : Result();
}

} // namespace

int WINAPI TssStore_Initialise()
{
    if (LibInitTable_Run(kDependencies) < 0)
        return -1;
    if (AddReference())
        return 0;
    TssStore_Uninitialise();
    return -1;
}

void WINAPI TssStore_Uninitialise()
{
    DropReference();
    LibInitTable_Undo(kDependencies);
}

TssKey WINAPI TssStore_Register(TssCloseFn close, TssInitFn init, TssUninitFn uninit, BOOL closeOnReplace)
{
    return Call(&TssStore::Register, close, init, uninit, closeOnReplace != FALSE);
}

void WINAPI TssStore_Unregister(TssKey key) { Call(&TssStore::Unregister, key); }
void WINAPI TssStore_SetValue(TssKey key, void* value, void** old) { Call(&TssStore::SetValue, key, value, old); }
void* WINAPI TssStore_GetValue(TssKey key) { return Call(&TssStore::GetValue, key); }

void TssStore_OnThreadAttach() { Call(&TssStore::AttachThread); }
void TssStore_OnThreadDetach() { Call(&TssStore::DetachThread); }
