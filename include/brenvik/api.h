/* What every public header of the family starts from. */
#pragma once

#include <windows.h>

#ifdef __cplusplus
#define ZO_BEGIN_DECLS extern "C" {
#define ZO_END_DECLS   }
#else
#define ZO_BEGIN_DECLS
#define ZO_END_DECLS
#endif

/* Pins the layout of a record that crosses a library boundary. */
#ifdef __cplusplus
#define ZO_PIN_LAYOUT(condition) static_assert(condition, #condition)
#else
#define ZO_PIN_LAYOUT(condition) _Static_assert(condition, #condition)
#endif

#include <stddef.h>
