// What a drive's media type says about floppies.
#pragma once

#include <brenvik/directory.h>

#include <winioctl.h>

// The diskette formats, fixed and removable disks, and anything else.
constexpr int ClassifyMedia(MEDIA_TYPE media)
{
    if (media > Unknown && media < RemovableMedia)
        return ZODRIVE_FLOPPY;
    return media == RemovableMedia || media == FixedMedia ? ZODRIVE_NOT_FLOPPY : ZODRIVE_UNKNOWN_MEDIA;
}
