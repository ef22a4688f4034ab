/* The allocator interface, and the table of 32 slots that gives each allocator a handle. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

DECLARE_HANDLE(HATOR);

typedef struct IAtor IAtor;

typedef struct IAtorVtbl {
    /* Both return the new count. The last Release destroys the allocator. */
    LONG(WINAPI* AddRef)(IAtor* self);
    LONG(WINAPI* Release)(IAtor* self);
    void*(WINAPI* Alloc)(IAtor* self, UINT size);
    /* A NULL block allocates and size 0 frees. A block that cannot be resized stays as it was. */
    void*(WINAPI* Realloc)(IAtor* self, void* block, UINT size);
    void(WINAPI* Free)(IAtor* self, void* block);
    /* (UINT)-1 for NULL. */
    UINT(WINAPI* GetSize)(IAtor* self, void* block);
    void(WINAPI* Compact)(IAtor* self);
} IAtorVtbl;

struct IAtor {
    const IAtorVtbl* vtable;
};

/* Every function of the table that has a result returns 0, or -1 for failure. */

/* Counted. The last uninitialise releases the allocators that are still registered. */
int WINAPI AtorTable_Initialise(void);
void WINAPI AtorTable_Uninitialise(void);

/* The table holds a reference to the allocator until it is unregistered. The name is not kept. */
int WINAPI AtorTable_Register(IAtor* allocator, HATOR* handle, LPCSTR name);
int WINAPI AtorTable_Unregister(HATOR handle);

/* Hands out the allocator with a reference that the caller releases. */
int WINAPI AtorTable_Lookup(HATOR handle, IAtor** allocator);

/* Only the result tells whether the handle is valid: the flag is required, and always receives 0. */
int WINAPI AtorTable_IsValid(HATOR handle, BYTE* flag, DWORD reserved);

ZO_END_DECLS
