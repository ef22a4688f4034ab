/* Simple containers: items of one size behind a handle, kept in an array (the vector) or a chain (the list).
 *
 * An item is known by its address. In a vector that is valid until items are next added or removed. Containers take no
 * lock. A NULL `begin` or `end` stands for that end of the container. */
#pragma once

#include <brenvik/allocator.h>

ZO_BEGIN_DECLS

DECLARE_HANDLE(HSIMPCONT);

/* What stands in place of an item: the failure result, and the end marker of a list or of a vector with no array. */
#define SIMPCONT_ERROR ((void*)(INT_PTR)(-2))
#define SIMPCONT_EMPTY ((void*)(INT_PTR)(-1))

/* Without a copy function the bytes are copied, and without a compare function compared. */
typedef void(WINAPI* SimpContCopyFn)(void* place, const void* item, UINT itemSize);
typedef void(WINAPI* SimpContDestroyFn)(void* item, UINT itemSize);
/* 0 for a match. */
typedef int(WINAPI* SimpContCompareFn)(const void* item, const void* key, UINT itemSize);
/* Non-zero to go on. */
typedef BOOL(WINAPI* SimpContProcessFn)(void* item, void* parameter, UINT itemSize);
/* Non-zero for the item sought. */
typedef BOOL(WINAPI* SimpContQueryFn)(const void* item, void* parameter, UINT itemSize);

/* The initialisers return 0, or -1 for failure. */
int WINAPI SimpleContainer_Initialise(void);
void WINAPI SimpleContainer_Uninitialise(void);
int WINAPI SimpleVector_Initialise(void);
void WINAPI SimpleVector_Uninitialise(void);
int WINAPI SimpleList_Initialise(void);
void WINAPI SimpleList_Uninitialise(void);

/* NULL for failure. The allocator (NULL: the standard one) serves the container itself, not its items. Every callback
 * is optional. The growth has no effect. */
HSIMPCONT WINAPI SimpleVector_Create(HATOR allocator, UINT itemSize, SimpContCopyFn copy, SimpContDestroyFn destroy,
                                     SimpContCompareFn compare, SimpContProcessFn process, SimpContQueryFn query);
HSIMPCONT WINAPI SimpleVector_CreateEx(HATOR allocator, UINT itemSize, int growth, SimpContCopyFn copy,
                                       SimpContDestroyFn destroy, SimpContCompareFn compare, SimpContProcessFn process,
                                       SimpContQueryFn query);
HSIMPCONT WINAPI SimpleList_Create(HATOR allocator, UINT itemSize, SimpContCopyFn copy, SimpContDestroyFn destroy,
                                   SimpContCompareFn compare, SimpContProcessFn process, SimpContQueryFn query);

/* Destroys the items and the container. NULL does nothing. */
void WINAPI SimpleContainer_Destroy(HSIMPCONT container);

/* A copy function that copies the bytes. */
void WINAPI SimpleContainer_CopyItem(void* place, const void* item, UINT itemSize);

/* The setters return the previous callback. */
SimpContCopyFn WINAPI SimpleContainer_SetCopyFn(HSIMPCONT container, SimpContCopyFn copy);
SimpContCopyFn WINAPI SimpleContainer_GetCopyFn(HSIMPCONT container);
SimpContDestroyFn WINAPI SimpleContainer_SetDestroyFn(HSIMPCONT container, SimpContDestroyFn destroy);
SimpContDestroyFn WINAPI SimpleContainer_GetDestroyFn(HSIMPCONT container);
SimpContProcessFn WINAPI SimpleContainer_SetProcessFn(HSIMPCONT container, SimpContProcessFn process);
SimpContProcessFn WINAPI SimpleContainer_GetProcessFn(HSIMPCONT container);
SimpContQueryFn WINAPI SimpleContainer_SetQueryFn(HSIMPCONT container, SimpContQueryFn query);
SimpContQueryFn WINAPI SimpleContainer_GetQueryFn(HSIMPCONT container);

/* 0 for NULL. A list does not count its items, and always answers 0. */
UINT WINAPI SimpleContainer_GetItemSize(HSIMPCONT container);
int WINAPI SimpleContainer_GetItemCount(HSIMPCONT container);

/* The first of the new items, or SIMPCONT_ERROR. A list puts them at its front, in reverse order. */
void* WINAPI SimpleContainer_AppendItems(HSIMPCONT container, const void* items, int count);

/* Removes `count` items (negative: to the end) and returns what now stands at the position. A NULL position removes
 * everything, whatever the count. A position in a list must be one of its items: only the checked build looks for it
 * there, and reports one that is not, as the list's inserts and replacements do. Every build refuses and reports a
 * position on a list without items. */
void* WINAPI SimpleContainer_RemoveItems(HSIMPCONT container, const void* position, int count);

/* Destroys up to `count` items and copies the new ones over them. The number replaced, or -1. */
int WINAPI SimpleContainer_ReplaceItems(HSIMPCONT container, const void* position, const void* items, int count);

/* The walks use the container's own callback when they are given none. On a list a callback may remove items, its own
 * or others, and start walks of its own: the walk goes on with the items that are left, and when its end item goes it
 * ends at the item after it instead. A list's callback may also destroy the list: the walk then ends at once, and a
 * search answers SIMPCONT_ERROR. A walk keeps its place for its own thread alone, so lookups on other threads may go
 * on at the same time. */

/* The number of items for which the callback answered non-zero; -1 without a callback. */
int WINAPI SimpleContainer_ProcessItems(HSIMPCONT container, const void* begin, const void* end,
                                        SimpContProcessFn process, void* parameter);

/* The first match. Without one a vector gives the end of the range and a list NULL; a container with no storage gives
 * SIMPCONT_ERROR. Test the result with SimpleContainer_IsEndOrError. */
void* WINAPI SimpleContainer_FindItem(HSIMPCONT container, const void* begin, const void* end, const void* key,
                                      SimpContCompareFn compare);
void* WINAPI SimpleContainer_QueryItem(HSIMPCONT container, const void* begin, const void* end, SimpContQueryFn query,
                                       void* parameter);

/* The item after this one, or the first for NULL. */
void* WINAPI SimpleContainer_NextItem(HSIMPCONT container, const void* item);

/* The end marker: in a vector the place after the last item. */
void* WINAPI SimpleContainer_GetEnd(HSIMPCONT container);

static inline BOOL SimpleContainer_IsEndOrError(HSIMPCONT container, const void* item)
{
    return !item || item == SIMPCONT_ERROR || item == SimpleContainer_GetEnd(container);
}

/* Inserts before the position, or appends for NULL. The first of the new items, or SIMPCONT_ERROR. */
void* WINAPI SimpleVector_InsertItems(HSIMPCONT vector, const void* position, const void* items, int count);

/* The end marker for a negative index and for the count; SIMPCONT_ERROR beyond it, and when there is no array. */
void* WINAPI SimpleVector_GetItem(HSIMPCONT vector, int index);

/* Not implemented: always -1. */
int WINAPI SimpleVector_GetItems(HSIMPCONT vector, int first, int count, void* items);

/* Reserves `count` places or, given a fill, appends copies of it up to that count. `exact` also removes the items and
 * places beyond it. The number of places (the count, when filling), or -1. */
int WINAPI SimpleVector_Resize(HSIMPCONT vector, int count, const void* fill, BOOL exact);

ZO_END_DECLS
