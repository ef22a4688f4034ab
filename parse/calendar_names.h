/* The English names of the days and months, for the date parsers and for the string table. */
#pragma once

#define IDS_NAME_DELIMITER 1
#define IDS_MONTH_NAMES    2
#define IDS_DAY_NAMES      3

#define NAME_DELIMITER ";"
#define MONTH_NAMES    "Jan;Feb;Mar;Apr;May;Jun;Jul;Aug;Sep;Oct;Nov;Dec"
#define DAY_NAMES      "Sun;Mon;Tue;Wed;Thu;Fri;Sat"
