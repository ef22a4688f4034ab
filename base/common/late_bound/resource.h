/* Brenvik's strings for a function that cannot be bound. */
#pragma once

#define IDS_LATE_BIND_BEFORE_NAME 7031
#define IDS_LATE_BIND_AFTER_NAME  7032
#define IDS_LATE_BIND_CAPTION     7035
