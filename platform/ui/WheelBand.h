// WheelBand: the look the date picker and the picker view share: the chosen row of the wheels
// sits between two grey lines across the middle of the view.
#pragma once

#include "ui/DrawContext.h"
#include "ui/Geometry.h"

namespace plat::ui {

inline constexpr double kWheelRowHeight = 36;

// Draws the two lines and returns the band between them, where the chosen row's title goes.
Rect drawWheelBand(DrawContext& context, Rect bounds);

}  // namespace plat::ui
