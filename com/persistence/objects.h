#pragma once

#include <ole2.h>

// The library's entry point brackets the loading of objects with these.
void ObjectLoading_Initialise();
void ObjectLoading_Uninitialise();

// Makes and loads an object that OleSaveUnknownToStream saved. A saved NULL gives NULL and S_OK.
HRESULT LoadObject(IStream* stream, REFIID iid, IUnknown** object);
