/*
 * Strokes two 1-point grey lines across the bounds, above and below the centred wheel row.
 */
#include "ui/WheelBand.h"

namespace plat::ui {

Rect drawWheelBand(DrawContext& context, Rect bounds) {
  const Color line = Color::fromRGB255(200, 199, 204);
  // Height 216 at y 0: midY is 108, so the band runs from y 90 to 126.
  const Rect band{{bounds.minX(), bounds.midY() - kWheelRowHeight / 2}, {bounds.width(), kWheelRowHeight}};
  context.strokeLine({band.minX(), band.minY()}, {band.maxX(), band.minY()}, line, 1);
  context.strokeLine({band.minX(), band.maxY()}, {band.maxX(), band.maxY()}, line, 1);
  return band;
}

}  // namespace plat::ui
