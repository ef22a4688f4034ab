/* Colour holders: numbered colour slots behind a handle. A slot starts as CLR_INVALID, for "no colour of its own".
 *
 * Every call validates the handle. A bad one that is not NULL sets the last error to ERROR_INVALID_HANDLE. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

DECLARE_HANDLE(HCOLOURHOLDER);

/* There is nothing to bring up: ColourHolder_Initialise always returns 0. */
int WINAPI ColourHolder_Initialise(void);
void WINAPI ColourHolder_Uninitialise(void);

/* NULL, with ERROR_NOT_ENOUGH_MEMORY, when memory is short. When only the slots cannot be had, the holder has none. */
HCOLOURHOLDER WINAPI ColourHolder_Create(UINT count);

/* An independent holder with the same colours; NULL for a bad handle and when memory is short. */
HCOLOURHOLDER WINAPI ColourHolder_Clone(HCOLOURHOLDER holder);

/* FALSE for a bad handle. */
BOOL WINAPI ColourHolder_Destroy(HCOLOURHOLDER holder);

/* The number of slots, or -1. */
int WINAPI ColourHolder_GetCount(HCOLOURHOLDER holder);

/* Returns the previous number of slots; -1, with nothing changed, for a bad handle and when memory is short. */
int WINAPI ColourHolder_Resize(HCOLOURHOLDER holder, UINT count);

/* The slot's colour, and the colour that it had. CLR_INVALID also for a bad handle or index. */
COLORREF WINAPI ColourHolder_GetColour(HCOLOURHOLDER holder, UINT index);
COLORREF WINAPI ColourHolder_SetColour(HCOLOURHOLDER holder, UINT index, COLORREF colour);

ZO_END_DECLS
