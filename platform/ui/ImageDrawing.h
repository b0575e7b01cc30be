// ImageDrawing: puts an Image into a rect of a DrawContext, scaled to fill it. A stretchable
// image keeps its caps at their natural size and stretches only the point between them, as
// bubble and button backgrounds need.
#pragma once

#include "ui/DrawContext.h"
#include "ui/Geometry.h"
#include "ui/Image.h"

namespace plat::ui {

void drawImage(DrawContext& context, const Image& image, Rect rect);

}  // namespace plat::ui
