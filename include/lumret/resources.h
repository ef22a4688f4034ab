/* The control library's own bitmaps, menus, cursor, accelerators and texts, by the identifiers of resource_ids.h. */
#pragma once

#include <brenvik/api.h>
#include <lumret/resource_ids.h>

ZO_BEGIN_DECLS

/* Name the module that holds the resources, and forget it. Loading the library does the first, which returns 0. */
int WINAPI Resources_Initialise(HINSTANCE module);
void WINAPI Resources_Uninitialise(void);

#define QCCLOADCMD_QUERYSIZE 1 /* for bitmaps only: report the image width and mask colour, and load nothing */
#define QCCLOADCMD_LOAD      2

/* In place of `width`: an image list is wanted, but not its width. */
#define QCCLOAD_IMAGELIST ((int*)-1)

/* Loads a resource, which the caller then owns; QCCID_MODULE gives the module itself. A bitmap comes as an HBITMAP when
 * both pointers are NULL, and otherwise as an HIMAGELIST, whose image width and mask colour go to the pointers that are
 * given. NULL on failure, with nothing written. */
HANDLE WINAPI _QCCLoadResource(UINT id, int* width, COLORREF* mask, UINT command);

/* The size argument for QCCIDS_MAKER_NAME and QCCIDS_MAKER_ADDRESS, which come in the forms 0 to 3. */
#define QCCLOAD_FORM(form, size) ((form) << 28 | (size))

/* As LoadString; -1 for menu help, the file-type texts and unknown identifiers. The maker's texts are padded with
 * zeros, are not terminated when they fill the buffer, and give the buffer's size rather than their length; a size
 * that QCCLOAD_FORM cannot make (a negative one, say) gives -1 and writes nothing. */
int WINAPI _QCCLoadStringA(UINT id, LPSTR buffer, int size);
int WINAPI _QCCLoadStringW(UINT id, LPWSTR buffer, int size);

ZO_END_DECLS
