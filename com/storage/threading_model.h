#pragma once

#include <dostal/lock_bytes.h>

// What an object made with these flags answers to IThreadingModel.
inline DWORD ThreadingModelOf(DWORD flags)
{
    return flags & ZOCLBOMF_NOLOCK ? ZO_THREADINGMODEL_SINGLE : ZO_THREADINGMODEL_FREE;
}
