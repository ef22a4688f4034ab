// Reading a block whose pages may fail to be read: a view of a file that was cut short or whose medium went away
// raises an exception on the first touch of such a page (an in-page error; Wine reports an access violation).
#pragma once

#include <incpriv/owner.h>

// Copies up to `count` bytes and answers how many could be read before the first that could not. Only while a
// ReadGuard lives does a failed read end the copy; without one it is raised as usual.
extern "C" UINT HexView_GuardedCopy(void* to, const void* from, UINT count);

// Lets failed reads of HexView_GuardedCopy end the copy, on every thread, while it lives.
class ReadGuard {
public:
    ReadGuard();

private:
    Owner<void*, RemoveVectoredExceptionHandler> handler;
};
