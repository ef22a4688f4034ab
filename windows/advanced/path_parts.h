#pragma once

#include <brenvik/path.h>
#include <incpriv/chars.h>

// A path split by splitpath, which cuts each part to its buffer.
template <class Char>
struct PathParts {
    explicit PathParts(const Char* path) { ZO_AW(Char, splitpath)(path, drive, folder, name, extension); }

    Char drive[ZO_MAX_DRIVE + 1]; // with room for a backslash
    Char folder[ZO_MAX_COMPONENT];
    Char name[ZO_MAX_COMPONENT];
    Char extension[ZO_MAX_COMPONENT];
};
