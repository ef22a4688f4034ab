/* A read-only data object that offers one block of global memory in one clipboard format. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* Call this before making data objects. Returns 0 the first time and 1 after that. */
LONG WINAPI InitialiseZoDataObject(void);

/* A CF_TEXT object over a copy of the block, or with `takeOwnership` over the block itself. After any failure the block
 * is still the caller's. E_HANDLE for a bad handle, E_UNEXPECTED for an empty or discarded block. */
HRESULT WINAPI GetDataObjectFromHGlobal(HGLOBAL block, IDataObject** object, BOOL takeOwnership);

/* An object over a copy of the bytes. NULL stands for no bytes. */
HRESULT WINAPI GetDataObjectFromMemory(const void* bytes, DWORD size, IDataObject** object, CLIPFORMAT format);

/* The CF_HDROP block of any data object. The caller frees it with GlobalFree or DragFinish. */
HRESULT WINAPI DataObject_GetHDrop(IDataObject* object, HGLOBAL* drop);

ZO_END_DECLS
