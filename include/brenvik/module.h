/* References to loaded modules. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* They have nothing to do. */
void WINAPI Module_Initialise(void);
void WINAPI Module_Uninitialise(void);

/* The same handle with one more reference. NULL for NULL and for a module that is not loaded. */
HMODULE WINAPI Module_AddRef(HMODULE module);

/* Gives one reference up. NULL does nothing. */
void WINAPI Module_Release(HMODULE module);

ZO_END_DECLS
