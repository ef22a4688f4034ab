// The classes that DllGetClassObject serves, and the functions that make their objects.
#pragma once

#include <ole2.h>

// Makes an object of a class. It counts itself in `liveObjects` for as long as it lives, unless that is NULL.
using ClassCreator = HRESULT(const CLSID* clsid, IUnknown* outer, LONG* liveObjects, REFIID iid, void** result);

ClassCreator CreateCollection;
ClassCreator CreatePropertyBag;
ClassCreator CreateFtm;
ClassCreator CreateFtp;
ClassCreator CreateGuidProxyStub;    // of IZoEnumGUID, ICollGUID and ISeqGUID
ClassCreator CreateUnknownProxyStub; // of ICollUnknown and ISeqUnknown

enum class Aggregation { Refused, Allowed };

struct ClassTableEntry {
    const CLSID* clsid;
    ClassCreator* create;
    Aggregation aggregation;
};

// A new class object for a row. It answers IClassFactory and IPSFactoryBuffer, and does not keep the library loaded.
HRESULT CreateClassFactory(const ClassTableEntry& row, REFIID iid, void** result);
