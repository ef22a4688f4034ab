// The test program's string table.
#pragma once

#define IDS_GREETING 100
#define IDS_COUNT    101
#define IDS_MISSING  102
