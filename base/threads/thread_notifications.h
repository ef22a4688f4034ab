// What the entry point tells the thread-specific storage. Both act on the calling thread.
#pragma once

void TssStore_OnThreadAttach();
void TssStore_OnThreadDetach();
