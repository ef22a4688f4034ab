#pragma once

#include <windows.h>

// The module whose string table names the units.
HINSTANCE UnitNamesModule();
