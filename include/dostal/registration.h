/* Writing and removing the registry entries of COM classes. */
#pragma once

#include <brenvik/api.h>

#include <ole2.h>

ZO_BEGIN_DECLS

/* What to do, and which members of a ComRegRecord are present. */
#define ZOREGSVRF_UNREGISTER               0x00000001
#define ZOREGSVRF_RESOURCESTRINGS          0x00000002 /* a text of 0xFFFF or less is a string resource of the module */
#define ZOREGSVRF_DESCRIPTION              0x00000004
#define ZOREGSVRF_CLSID                    0x00000008 /* required */
#define ZOREGSVRF_APPID                    0x00000010
#define ZOREGSVRF_AUTOCONVERTTO            0x00000020
#define ZOREGSVRF_AUTOTREATAS              0x00000040
#define ZOREGSVRF_AUXUSERTYPE2             0x00000080
#define ZOREGSVRF_AUXUSERTYPE3             0x00000100
#define ZOREGSVRF_CONTROL                  0x00000200
#define ZOREGSVRF_DEFAULTICON              0x00000400
#define ZOREGSVRF_INPROCHANDLER32          0x00000800
#define ZOREGSVRF_THREADINGAPARTMENT       0x00001000
#define ZOREGSVRF_THREADINGFREE            0x00002000
#define ZOREGSVRF_THREADINGBOTH            0x00003000
#define ZOREGSVRF_THREADINGTEXT            0x00004000 /* the record's own text */
#define ZOREGSVRF_THREADINGMASK            0x00007000 /* none of these writes an empty threading model */
#define ZOREGSVRF_INPROCSERVER32           0x00008000
#define ZOREGSVRF_INSERTABLE               0x00010000
#define ZOREGSVRF_LOCALSERVER32            0x00020000
#define ZOREGSVRF_INTERFACES               0x00040000
#define ZOREGSVRF_PROGRAMMABLE             0x00080000
#define ZOREGSVRF_PROGID                   0x00100000
#define ZOREGSVRF_VERSIONEDPROGID          0x00200000 /* the ProgID is the version-independent one, a point and the version */
#define ZOREGSVRF_VERSIONINDEPENDENTPROGID 0x00400000
#define ZOREGSVRF_TOOLBOXBITMAP32          0x00800000
#define ZOREGSVRF_TREATAS                  0x01000000
#define ZOREGSVRF_VERSION                  0x02000000 /* only with ZOREGSVRF_VERSIONEDPROGID */
#define ZOREGSVRF_UNICODE                  0x80000000 /* refused */

/* An entry of a class's Interface key. */
typedef struct ComRegInterface {
    IID iid;
    LPCSTR text;
} ComRegInterface;
ZO_PIN_LAYOUT(sizeof(ComRegInterface) == 20);

/* The entries of one class. A ProgID that is NULL or empty counts as absent. */
typedef struct ComRegRecord {
    DWORD flags;
    HINSTANCE module;
    LPCSTR description;
    DWORD reserved;
    CLSID clsid;
    GUID appId;
    CLSID autoConvertTo;
    CLSID autoTreatAs;
    LPCSTR auxUserType2;
    LPCSTR auxUserType3;
    LPCSTR defaultIconPath;
    int defaultIconIndex;
    LPCSTR inprocHandler32;
    LPCSTR inprocServer32;
    LPCSTR threadingModel;
    LPCSTR localServer32;
    DWORD interfaceCount;
    const ComRegInterface* interfaces;
    union {
        LPCSTR progId;
        DWORD version; /* its low word, with ZOREGSVRF_VERSIONEDPROGID */
    };
    LPCSTR versionIndependentProgId;
    LPCSTR toolboxBitmapPath;
    int toolboxBitmapIndex;
    CLSID treatAs;
} ComRegRecord;
ZO_PIN_LAYOUT(sizeof(ComRegRecord) == 38 * 4);
ZO_PIN_LAYOUT(offsetof(ComRegRecord, auxUserType2) == 20 * 4 && offsetof(ComRegRecord, progId) == 30 * 4);

/* Writes or removes a class. A registration that fails removes what it wrote, and removing what is not there is no
 * failure. A versioned ProgID, or one from the resources, of more than 38 characters is refused before anything is
 * touched. */
BOOL WINAPI RegisterServer(const ComRegRecord* record);

/* The same for an in-process server, whose description is cut at 38 characters and whose ProgID may be NULL. The flags
 * that count are ZOREGSVRF_UNREGISTER and the three named threading models. */
BOOL WINAPI RegisterInprocServer(REFCLSID clsid, LPCSTR description, LPCSTR modulePath, LPCSTR versionIndependentProgId,
                                 WORD version, DWORD flags);

/* The same for an interface and its proxy/stub class; GUID_NULL names the class after the interface. */
BOOL WINAPI RegisterProxyStub(REFIID iid, REFCLSID proxyStub, LPCSTR interfaceName, LPCSTR modulePath, DWORD flags);

/* A class's registered name. `size` is in characters with the terminator: the room on entry, then the size read or,
 * with the HRESULT of ERROR_MORE_DATA, needed. */
HRESULT WINAPI CoReg_GetClassNameA(REFCLSID clsid, LPSTR buffer, ULONG* size);
HRESULT WINAPI CoReg_GetClassNameW(REFCLSID clsid, LPWSTR buffer, ULONG* size);

ZO_END_DECLS
