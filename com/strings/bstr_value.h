// Copying a BSTR as a value.
#pragma once

#include <oleauto.h>

// A new string of every byte of the source, NULs and an odd last byte included: a BSTR is its length, not its text up
// to a NUL. NULL for NULL, or when memory is short.
inline BSTR CopyBstr(BSTR source)
{
    return source ? SysAllocStringByteLen(reinterpret_cast<LPCSTR>(source), SysStringByteLen(source)) : nullptr;
}
