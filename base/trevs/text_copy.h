#pragma once

#include <brenvik/trevs.h>

// Without a buffer, the text's length. Otherwise what fits, and zeros up to the size after a shorter text; the result
// is the number of characters copied.
UINT CopyText(TrevsText text, LPSTR buffer, UINT size);
