/* Thread-specific storage: one value for each key and thread, closed when the thread ends or the key goes.
 *
 * The callbacks run under the store's lock. They may call the store, but must not wait for another thread that does. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* 4, 8, 12 and so on; 0 is no key. */
typedef DWORD TssKey;

typedef void(WINAPI* TssCloseFn)(void* value);
/* The result is ignored. */
typedef int(WINAPI* TssInitFn)(void);
typedef void(WINAPI* TssUninitFn)(void);

/* Counted: 0, or -1 for failure. The last uninitialise closes every value. */
int WINAPI TssStore_Initialise(void);
void WINAPI TssStore_Uninitialise(void);

/* A new key, or 0. `init` is called at once and `uninit` when the key goes. Every callback is optional. */
TssKey WINAPI TssStore_Register(TssCloseFn close, TssInitFn init, TssUninitFn uninit, BOOL closeOnReplace);

/* Closes the values of all threads, and removes the key. */
void WINAPI TssStore_Unregister(TssKey key);

/* Stores the calling thread's value. The old one goes to `oldValue`; without that it is closed when the key asks for
 * it. Storing the value that is already there does nothing, and does not write `oldValue`. */
void WINAPI TssStore_SetValue(TssKey key, void* value, void** oldValue);

/* The calling thread's value, NULL at first. A thread that is older than the library must set a value before it reads
 * one. */
void* WINAPI TssStore_GetValue(TssKey key);

ZO_END_DECLS
