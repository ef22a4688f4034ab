// The pointers that this process's FTM has written as marshal data and that nobody has unmarshalled or released yet.
//
// The data is four bytes, a bare pointer, so it carries no proof of where it came from: anybody can hand FTP four bytes
// of their choosing, another process included, through a stub that unmarshals what it is sent. This table is the
// proof. A pointer that is not in it was never written here, or its data has all been used, and nobody calls through
// it. Each pointer counts the copies of its data that are still to come, one for each MarshalInterface.
#pragma once

#include <unknwn.h>

void WrittenPointers_Initialise();
void WrittenPointers_Uninitialise();

// Notes one more copy of the pointer's data. False when memory is short.
bool WrittenPointers_Add(IUnknown* pointer);

// Takes one copy of the pointer's data back: true when there was one, and then the caller owns the reference that
// the data carried.
bool WrittenPointers_Take(IUnknown* pointer);
