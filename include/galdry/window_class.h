/* Registering window classes. */
#pragma once

#include <brenvik/api.h>

ZO_BEGIN_DECLS

/* "Vorn" in memory order. */
#define WINDOWCLASS_RECORD_SIGNATURE 0x6E726F56

/* May be passed in place of a module handle, to have a class registered with another procedure than the one named. */
typedef struct WindowClassRecord {
    struct WindowClassRecord* self;
    DWORD signature;
    HINSTANCE module;
    DWORD reserved[2];
    WNDPROC replacement; /* what is registered */
    WNDPROC requested;   /* receives the procedure that the registration named */
} WindowClassRecord;

ZO_PIN_LAYOUT(sizeof(WindowClassRecord) == 28);
ZO_PIN_LAYOUT(offsetof(WindowClassRecord, replacement) == 20);

/* A row for initialisation tables; there is nothing to bring up. Always 0. */
int WINAPI WindowClass_Initialise(void);
void WINAPI WindowClass_Uninitialise(void);

/* The pointer when it leads to a writable record, else NULL. Any value may be passed. */
WindowClassRecord* WINAPI WindowClass_ValidateRecord(void* candidate);

/* The module of a record; anything else is returned as it is. */
HINSTANCE WINAPI WindowClass_GetInstance(HINSTANCE moduleOrRecord);

/* Register a class for the module, replacing a class of that name that the module registered with another procedure. A
 * system or global class of the name stays as it is for every other module. The result is the new atom; 1 when the
 * module already finds a class of the name with this procedure; 0 when the system refuses; -1 when the old class cannot
 * be removed or the record has no replacement procedure. */
int WINAPI RegisterWindowClassA(UINT style, WNDPROC procedure, int classExtra, int windowExtra,
                                HINSTANCE moduleOrRecord, HICON icon, HCURSOR cursor, HBRUSH background,
                                LPCSTR menuName, LPCSTR className);
int WINAPI RegisterWindowClassW(UINT style, WNDPROC procedure, int classExtra, int windowExtra,
                                HINSTANCE moduleOrRecord, HICON icon, HCURSOR cursor, HBRUSH background,
                                LPCWSTR menuName, LPCWSTR className);

/* The same with the extra bytes of a system or global class; 0 when there is no such class. `baseProcedure` may be
 * NULL, and is filled even when the registration then fails. */
int WINAPI RegisterSuperClassA(UINT style, WNDPROC procedure, HINSTANCE moduleOrRecord, HICON icon, HCURSOR cursor,
                               HBRUSH background, LPCSTR menuName, LPCSTR className, LPCSTR baseClassName,
                               WNDPROC* baseProcedure);
int WINAPI RegisterSuperClassW(UINT style, WNDPROC procedure, HINSTANCE moduleOrRecord, HICON icon, HCURSOR cursor,
                               HBRUSH background, LPCWSTR menuName, LPCWSTR className, LPCWSTR baseClassName,
                               WNDPROC* baseProcedure);

ZO_END_DECLS
