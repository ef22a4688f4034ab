#pragma once

// Empties the list of live debug blocks, whose heaps are about to go. The caller holds the memory section.
void ForgetDebugBlocks();
