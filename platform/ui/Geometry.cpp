/*
 * Holds the geometry code not inline in the header: rotation, transforming a rect by its corners,
 * the bounding box of points, inversion and angle extraction.
 */
#include "ui/Geometry.h"

#include <array>
#include <cmath>

namespace plat::ui {

Affine Affine::rotation(double angle) noexcept {
  const double cosine = std::cos(angle);
  const double sine = std::sin(angle);
  // With row vectors, x' = cos·x - sin·y and y' = sin·x + cos·y. An angle of π/2 sends (1,0) to
  // (0,1), down the screen.
  return {cosine, sine, -sine, cosine, 0, 0};
}

Rect boundingRect(std::span<const Point> points) noexcept {
  if (points.empty()) return {};
  // Starting from the first point means no sentinel bound is needed.
  double left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {{left, top}, {right - left, bottom - top}};
}

Rect Affine::apply(const Rect& r) const noexcept {
  const std::array<Point, 4> corners = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                                        apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
  // Rotation makes the box grow: a 10×10 square turned 45° is bounded by a box about 14.1 on each
  // side.
  return boundingRect(corners);
}

Affine Affine::inverted() const noexcept {
  const double determinant = a * d - b * c;
  if (determinant == 0) return {};
  // scale(2, 4) inverts to scale(0.5, 0.25); translation(3, 5) inverts to translation(-3, -5).
  return {d / determinant,  -b / determinant, -c / determinant, a / determinant,
          (c * ty - d * tx) / determinant, (b * tx - a * ty) / determinant};
}

// For a pure rotation this gives the angle in (-π, π]. With scale or shear it gives the direction
// the x axis is mapped to.
double Affine::rotationAngle() const noexcept { return std::atan2(b, a); }

}  // namespace plat::ui
