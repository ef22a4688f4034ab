/* Image holders: an image list, owned or shared, with its image size and a current image, behind a handle.
 *
 * Every call validates the handle. A bad one gives NULL, 0 or FALSE unless said otherwise, and when it is not NULL sets
 * the last error to ERROR_INVALID_HANDLE. A shared list must outlive the holders that share it. */
#pragma once

#include <brenvik/api.h>

#include <commctrl.h>

ZO_BEGIN_DECLS

DECLARE_HANDLE(HIMAGEHOLDER);

/* Indexes with a meaning. Any index below IHI_NONE is the current image, except when it is stretched. */
#define IHI_NONE    (-1)
#define IHI_CURRENT (-2)

/* Draw flags, one at a time. A combination draws normally, unless it includes one of the last three. */
#define IHD_NORMAL      0x00
#define IHD_TRANSPARENT 0x01
#define IHD_BLEND25     0x02
#define IHD_BLEND50     0x04
#define IHD_SELECTED    0x08 /* as IHD_BLEND50 */
#define IHD_MASK        0x10
#define IHD_DISABLED    0x20 /* the shape in flat grey */
#define IHD_HIGHLIGHT   0x40 /* as IHD_TRANSPARENT; stretched, the shape in the button-highlight colour */
#define IHD_EMBOSSED    0x80 /* the shape in grey over its highlight */

/* Counted: 0, or -1 for failure. */
int WINAPI ImageHolder_Initialise(void);
void WINAPI ImageHolder_Uninitialise(void);

/* A holder without a list; NULL, with ERROR_NOT_ENOUGH_MEMORY, when memory is short. */
HIMAGEHOLDER WINAPI ImageHolder_Create(void);

/* A holder that owns a list made from a bitmap resource, with images `width` pixels wide; NULL on failure. */
HIMAGEHOLDER WINAPI ImageHolder_LoadA(HINSTANCE module, LPCSTR name, int width, COLORREF mask, int index);
HIMAGEHOLDER WINAPI ImageHolder_LoadW(HINSTANCE module, LPCWSTR name, int width, COLORREF mask, int index);

/* Destroys the list too when it is owned. A bad handle, NULL included, raises an assertion. */
void WINAPI ImageHolder_Destroy(HIMAGEHOLDER holder);

/* Attach a list, or without ownership the list and index of another holder. They return the previous list, which is
 * never destroyed: if it was owned, it is now the caller's. */
HIMAGELIST WINAPI ImageHolder_SetImageList(HIMAGEHOLDER holder, HIMAGELIST list, int index, BOOL owned);
HIMAGELIST WINAPI ImageHolder_ShareImageList(HIMAGEHOLDER holder, HIMAGEHOLDER other);

/* Either pointer may be NULL. A bad handle gives the index IHI_NONE. */
HIMAGELIST WINAPI ImageHolder_GetImageList(HIMAGEHOLDER holder, int* index, BOOL* owned);
BOOL WINAPI ImageHolder_HasImageList(HIMAGEHOLDER holder);

/* -1 for a bad handle. */
int WINAPI ImageHolder_GetImageCount(HIMAGEHOLDER holder);

/* MAKELONG(width, height), as it was when the list was attached. `size` may be NULL. */
DWORD WINAPI ImageHolder_GetIconSize(HIMAGEHOLDER holder, SIZE* size);

/* Whether the list goes with the holder. The setter returns the previous state. */
BOOL WINAPI ImageHolder_GetOwnership(HIMAGEHOLDER holder);
BOOL WINAPI ImageHolder_SetOwnership(HIMAGEHOLDER holder, BOOL owned);

/* The current image. The setter returns the previous one. -1 for a bad handle and for an index beyond the list. */
int WINAPI ImageHolder_GetIndex(HIMAGEHOLDER holder);
int WINAPI ImageHolder_SetIndex(HIMAGEHOLDER holder, int index);

/* TRUE when the image was drawn: whole, cut to a size, or scaled to it. A width or height below 1 is the image's. */
BOOL WINAPI ImageHolder_Draw(HIMAGEHOLDER holder, HDC dc, int index, int x, int y, UINT flags);
BOOL WINAPI ImageHolder_DrawEx(HIMAGEHOLDER holder, HDC dc, int index, int x, int y, int width, int height, UINT flags);
BOOL WINAPI ImageHolder_DrawStretch(HIMAGEHOLDER holder, HDC dc, int index, int x, int y, int width, int height,
                                    UINT flags);

ZO_END_DECLS
