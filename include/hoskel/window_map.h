/* Window maps: a record per window, for code that cannot keep its data in the window itself.
 *
 * An entry is a record of the user's own, of 12 bytes or more, whose first member is the window handle. Entries are
 * copied in and out. All maps of the process share one lock, which is held while a compare function runs. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

typedef struct WndMap WndMap;

/* Answers 0 when the two entries match. */
typedef int(WINAPI* WndMapCompare)(const void* stored, const void* searched, UINT entrySize);

/* Counted. WndMap_Initialise returns 0, or -1 when the containers cannot be brought up. */
int WINAPI WndMap_Initialise(void);
void WINAPI WndMap_Uninitialise(void);

/* NULL when the entry size is below 12 or memory is short. Without a compare function entries match by their handles,
 * which must be windows: remove an entry no later than in WM_NCDESTROY. */
WndMap* WINAPI WndMap_Create(UINT entrySize, WndMapCompare compare);

/* Frees the map and its entries. NULL is ignored. */
void WINAPI WndMap_Destroy(WndMap* map);

/* FALSE when memory is short. An entry that is present raises an assertion and is added again, behind the first. */
BOOL WINAPI WndMap_AddEntry(WndMap* map, const void* entry);

/* Copies the stored entry over the caller's, whose key is filled in. FALSE, and nothing copied, when it is absent. */
BOOL WINAPI WndMap_GetEntry(WndMap* map, void* entry);

/* Replace and remove the matching entry. An absent one raises an assertion and gives FALSE. */
BOOL WINAPI WndMap_SetEntry(WndMap* map, const void* entry);
BOOL WINAPI WndMap_RemoveEntry(WndMap* map, const void* entry);

ZO_END_DECLS
