/* Small services on any object: its interfaces, its connection points and its property pages. */
#pragma once

#include <brenvik/api.h>

#include <ocidl.h>

ZO_BEGIN_DECLS

/* S_OK when the object answers the interface, and E_NOINTERFACE however it refuses. */
HRESULT WINAPI InterfaceIsImplemented(IUnknown* object, REFIID iid);

/* Connect a sink to a connection point of the source, and disconnect it. A connection that is not `counted` holds no
 * reference on the sink. Ending one leaves an extra reference, so that a sink can do it while it is being destroyed. */
HRESULT WINAPI AdviseConnection(IUnknown* source, REFIID iid, IUnknown* sink, DWORD* cookie, BOOL counted);
HRESULT WINAPI UnadviseConnection(IUnknown* source, REFIID iid, IUnknown* sink, DWORD cookie, BOOL counted);

/* Append to a list in task memory. S_FALSE when there is nothing to add; E_FAIL leaves a list that cannot grow. */
HRESULT WINAPI AddPropPageIDs(CAUUID* pages, const GUID* ids, ULONG count);
HRESULT WINAPI AddPropPages(CAUUID* pages, const CAUUID* more);

ZO_END_DECLS
