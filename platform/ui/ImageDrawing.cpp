#include "ui/ImageDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace plat::ui {
namespace {

// One band of an axis: where it lies in the picture and where it goes in the target, in points.
struct Band {
  double from = 0;
  double fromLength = 0;
  double to = 0;
  double toLength = 0;
};

// Start cap, the stretched point, end cap; a single band when there is no cap or no room.
std::size_t bands(double natural, double cap, double start, double length, std::array<Band, 3>& out) {
  const double endCap = natural - cap - 1;
  if (cap <= 0 || endCap < 0) {
    out[0] = {0, natural, start, length};
    return 1;
  }
  // A target smaller than the caps squeezes them evenly rather than overlapping them.
  const double squeeze = std::min(1.0, length / (cap + endCap));
  const double startLength = cap * squeeze;
  const double endLength = endCap * squeeze;
  out[0] = {0, cap, start, startLength};
  out[1] = {cap, 1, start + startLength, length - startLength - endLength};
  out[2] = {cap + 1, endCap, start + length - endLength, endLength};
  return 3;
}

void drawPiece(cairo_t* cairo, const Image& image, const Band& x, const Band& y) {
  if (x.toLength <= 0 || y.toLength <= 0 || x.fromLength <= 0 || y.fromLength <= 0) return;
  cairo_save(cairo);
  cairo_rectangle(cairo, x.to, y.to, x.toLength, y.toLength);
  cairo_clip(cairo);
  cairo_translate(cairo, x.to, y.to);
  cairo_scale(cairo, x.toLength / (x.fromLength * image.scale()), y.toLength / (y.fromLength * image.scale()));
  cairo_set_source_surface(cairo, image.surface(), -x.from * image.scale(), -y.from * image.scale());
  // Padding, not transparency, past the picture's edge, so scaled edges stay solid.
  cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
  cairo_paint(cairo);
  cairo_restore(cairo);
}

}  // namespace

void drawImage(DrawContext& context, const Image& image, Rect rect) {
  if (rect.isEmpty()) return;
  std::array<Band, 3> columns;
  std::array<Band, 3> rows;
  const std::size_t columnCount = bands(image.size().width, image.leftCap(), rect.minX(), rect.width(), columns);
  const std::size_t rowCount = bands(image.size().height, image.topCap(), rect.minY(), rect.height(), rows);
  for (std::size_t row = 0; row < rowCount; ++row) {
    for (std::size_t column = 0; column < columnCount; ++column) {
      drawPiece(context.native(), image, columns[column], rows[row]);
    }
  }
}

}  // namespace plat::ui
