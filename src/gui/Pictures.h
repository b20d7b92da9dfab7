#pragma once

#include <QIcon>
#include <QPixmap>

#include "filter/FilterParts.h"

namespace velmora {

// The circuit picture of form, 230 x 121 pixels, black on white. The pictures and the icon are
// compiled in as raw pixel data (images/PictureData.h, written by scripts/render-pictures): a
// picture read through Qt's image reader makes it load every image-format plugin first, which
// start-up need not pay for.
QPixmap CircuitPicture(FilterForm form);

// The program's icon, 64 x 64 pixels in colour.
QIcon ProgramIcon();

}  // namespace velmora
