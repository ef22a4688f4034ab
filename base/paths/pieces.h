// A path as drive, directory, name and extension.
#pragma once

#include "path_text.h"

#include <brenvik/path.h>

template <class Char>
struct PathPieces {
    // All empty for NULL.
    explicit PathPieces(const Char* path)
    {
        ZO_AW(Char, splitpath)(path ? path : ZO_TEXT(Char, ""), drive, directory, name, extension);
    }

    Char drive[ZO_MAX_DRIVE];
    Char directory[ZO_MAX_COMPONENT];
    Char name[ZO_MAX_COMPONENT];
    Char extension[ZO_MAX_COMPONENT];
};

// makepath into a destination of `size` characters.
template <class Char>
Char* MakePath(Char* destination, int size, const Char* drive, const Char* directory, const Char* name,
               const Char* extension)
{
    PathWriter path{destination, size};
    if (drive && *drive)
        path.Add(*drive).Add(':');
    if (directory && *directory)
        path.Add(directory).EndWithSeparator();
    path.Add(name);
    if (extension && *extension && *extension != '.')
        path.Add('.');
    path.Add(extension).Finish();
    return destination;
}
