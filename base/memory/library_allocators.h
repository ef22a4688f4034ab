#pragma once

#include <brenvik/allocator.h>

// The allocator that serves a request of this size, before any overhead is added.
HATOR AtorForSize(UINT size);

// The allocator of the source-file records.
HATOR GetStringAtor();
