/* The identifiers of Dostal's type library, classes and interfaces. They need no library to link with. */
#pragma once

#include <brenvik/api.h>

#ifdef __cplusplus
#define ZO_GUID_CONSTANT inline constexpr GUID
#else
#define ZO_GUID_CONSTANT static const GUID __attribute__((unused))
#endif

/* {005A6F63-kind-number-0001-00C0DFE64A64} */
#define ZO_FAMILY_GUID(name, kind, number)                                                                             \
    ZO_GUID_CONSTANT name = {0x005A6F63, kind, number, {0x00, 0x01, 0x00, 0xC0, 0xDF, 0xE6, 0x4A, 0x64}}

ZO_FAMILY_GUID(LIBID_TorSoftCOMBaseLib, 1, 0x01);

ZO_FAMILY_GUID(CLSID_EnumGUID, 2, 0x11);
ZO_FAMILY_GUID(CLSID_EnumUnknown, 2, 0x12);
ZO_FAMILY_GUID(CLSID_EnumString, 2, 0x13);
ZO_FAMILY_GUID(CLSID_PropertyBag, 2, 0x14);
ZO_FAMILY_GUID(CLSID_PropertyBag_ST, 2, 0x15);
ZO_FAMILY_GUID(CLSID_EnumBSTR, 2, 0x16);
ZO_FAMILY_GUID(CLSID_EnumVARIANT, 2, 0x17);

/* The free-threaded marshaler, and the peer that unmarshals for it. The peer takes back only the data that this
 * process's marshaler wrote and that nobody has unmarshalled or released yet; anything else is E_FAIL, untouched. */
ZO_GUID_CONSTANT CLSID_FTM = {0xFC24FA78, 0x2192, 0x11D3, {0x99, 0x13, 0xA7, 0x0C, 0x13, 0x5B, 0x48, 0x53}};
ZO_GUID_CONSTANT CLSID_FTP = {0xFC24FA77, 0x2192, 0x11D3, {0x99, 0x13, 0xA7, 0x0C, 0x13, 0x5B, 0x48, 0x53}};

/* An interface's proxy/stub class has the identifier of the interface. IID_IZoEnumGUID is that of our own IEnumGUID. */
ZO_FAMILY_GUID(IID_ICollGUID, 3, 0x11);
ZO_FAMILY_GUID(IID_ISeqGUID, 3, 0x12);
ZO_FAMILY_GUID(IID_IZoEnumGUID, 3, 0x13);
ZO_FAMILY_GUID(IID_ICollUnknown, 3, 0x14);
ZO_FAMILY_GUID(IID_ISeqUnknown, 3, 0x15);
ZO_FAMILY_GUID(IID_ICollString, 3, 0x16);
ZO_FAMILY_GUID(IID_ISeqString, 3, 0x17);
ZO_FAMILY_GUID(IID_IPropertyBagEdit, 3, 0x18);
ZO_FAMILY_GUID(IID_ICollBSTR, 3, 0x19);
ZO_FAMILY_GUID(IID_ISeqBSTR, 3, 0x1A);
ZO_FAMILY_GUID(IID_IEnumBSTR, 3, 0x1B);
ZO_FAMILY_GUID(IID_ICollVARIANT, 3, 0x1D);
