// Owners of the colour and image holders. They convert to their handles.
#pragma once

#include <incpriv/owner.h>
#include <lumret/colour_holder.h>
#include <lumret/image_holder.h>

using OwnedColourHolder = Owner<HCOLOURHOLDER, ColourHolder_Destroy>;
using OwnedImageHolder = Owner<HIMAGEHOLDER, ImageHolder_Destroy>;
