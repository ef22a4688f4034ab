// While the library is loaded, the loading thread has COM initialised and offers the EnumUnknown class to other
// processes.
#pragma once

// Both run under the loader's lock, and neither can fail.
void LocalServer_Start();
void LocalServer_Stop(bool processIsEnding);
