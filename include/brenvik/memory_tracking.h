/* Hooks through which a client watches, or takes over, its own memory operations. The memory library never calls them:
 * the client calls the dispatchers around each operation. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* The slots of the hook table. */
enum {
    ZOMT_PRE_ALLOC,
    ZOMT_POST_ALLOC,
    ZOMT_PRE_REALLOC,
    ZOMT_POST_REALLOC,
    ZOMT_PRE_FREE,
    ZOMT_POST_FREE,
    ZOMT_PRE_GETSIZE,
    ZOMT_POST_GETSIZE,
    ZOMT_SLOT_COUNT
};

/* A slot's bit in the table's mask, and the code of its event. */
#define ZOMT_BIT(slot) (1u << (slot))

typedef struct ZoMTEvent {
    DWORD event;
    DWORD thread;
    UINT size;
    void* block;
    void* resultBlock;
    UINT resultSize;
    DWORD reserved1;
    BOOL handled; /* set by a hook that returns 0 because it has supplied the result itself */
    DWORD reserved2;
} ZoMTEvent;
ZO_PIN_LAYOUT(sizeof(ZoMTEvent) == 36);

/* Before an operation a hook may change the request, and returns non-zero to let it go on. Afterwards it may change the
 * result. */
typedef int(WINAPI* ZoMTHook)(ZoMTEvent* event);

typedef struct ZoMTHooks {
    DWORD mask;
    ZoMTHook slots[ZOMT_SLOT_COUNT];
} ZoMTHooks;
ZO_PIN_LAYOUT(sizeof(ZoMTHooks) == 36);

/* The process's tracking flags, whose meaning is the client's. Setting returns the previous ones. */
DWORD WINAPI ZoMT_GetFlags(void);
DWORD WINAPI ZoMT_SetFlags(DWORD flags);

/* Debug blocks, with the tracking flags set for the length of the call, or for good with ZOMT_KEEP_FLAGS. */
#define ZOMT_KEEP_FLAGS 0x1000
void* WINAPI ZoMT_Alloc(UINT size, DWORD flags);
void* WINAPI ZoMT_Realloc(void* block, UINT size, DWORD flags);
void WINAPI ZoMT_Free(void* block, DWORD flags);

/* Copies the slots that the caller's mask names or, for mask 0, the whole table. */
void WINAPI ZoMT_GetHooks(ZoMTHooks* hooks);

/* Replaces the mask and the slots it names; the others are switched off. FALSE while any hook is running. Dispatchers
 * take no lock, so install hooks before the operations start. */
BOOL WINAPI ZoMT_SetHooks(const ZoMTHooks* hooks);

/* Reserved: they return 0. */
int WINAPI ZoMT_Reserved81(DWORD reserved1, DWORD reserved2);
int WINAPI ZoMT_Reserved82(DWORD reserved1, DWORD reserved2);

/* The dispatchers, which ignore `file`, `line` and `flags`. Those before an operation return 0 to fail or skip it; when
 * the hook has handled the request they store its answer in `result` and return 1. */
int WINAPI ZoMT_CallPreAlloc(LPCSTR file, UINT line, void** result, UINT* size, DWORD flags);
void WINAPI ZoMT_CallPostAlloc(LPCSTR file, UINT line, void** result, UINT size, DWORD flags);
int WINAPI ZoMT_CallPreRealloc(LPCSTR file, UINT line, void** block, void** result, UINT* size, DWORD flags);
void WINAPI ZoMT_CallPostRealloc(LPCSTR file, UINT line, void* block, void** result, UINT size, DWORD flags);
int WINAPI ZoMT_CallPreFree(LPCSTR file, UINT line, void** block, DWORD flags);
void WINAPI ZoMT_CallPostFree(LPCSTR file, UINT line, void* block, DWORD flags);
int WINAPI ZoMT_CallPreGetSize(LPCSTR file, UINT line, void** block, UINT* result, DWORD flags);
void WINAPI ZoMT_CallPostGetSize(LPCSTR file, UINT line, void* block, UINT* result, DWORD flags);

ZO_END_DECLS
