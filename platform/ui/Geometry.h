// Geometry: the value types of the view layer, in points (a point is `scale` pixels when drawn).
// Rect helpers follow the phone's conventions: an empty intersection is a zero rect at the origin.
#pragma once

#include <algorithm>
#include <span>

namespace plat::ui {

struct Point {
  double x = 0;
  double y = 0;
  friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  Point origin;
  Size size;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  constexpr double minX() const noexcept { return origin.x; }
  constexpr double midX() const noexcept { return origin.x + size.width / 2; }
  constexpr double maxX() const noexcept { return origin.x + size.width; }
  constexpr double minY() const noexcept { return origin.y; }
  constexpr double midY() const noexcept { return origin.y + size.height / 2; }
  constexpr double maxY() const noexcept { return origin.y + size.height; }
  constexpr double width() const noexcept { return size.width; }
  constexpr double height() const noexcept { return size.height; }
  constexpr Point center() const noexcept { return {midX(), midY()}; }
  constexpr bool isEmpty() const noexcept { return size.width <= 0 || size.height <= 0; }

  // Half-open, as hit testing expects: a point on the right or bottom edge is outside.
  constexpr bool contains(Point p) const noexcept {
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
  }
  constexpr bool intersects(const Rect& other) const noexcept { return !intersection(other).isEmpty(); }
  constexpr Rect intersection(const Rect& other) const noexcept {
    const double left = std::max(minX(), other.minX());
    const double top = std::max(minY(), other.minY());
    const double right = std::min(maxX(), other.maxX());
    const double bottom = std::min(maxY(), other.maxY());
    if (right <= left || bottom <= top) return {};
    return {{left, top}, {right - left, bottom - top}};
  }
  constexpr Rect unionWith(const Rect& other) const noexcept {
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    const double left = std::min(minX(), other.minX());
    const double top = std::min(minY(), other.minY());
    return {{left, top}, {std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - top}};
  }
  constexpr Rect insetBy(double dx, double dy) const noexcept {
    return {{origin.x + dx, origin.y + dy}, {size.width - 2 * dx, size.height - 2 * dy}};
  }
  constexpr Rect offsetBy(double dx, double dy) const noexcept {
    return {{origin.x + dx, origin.y + dy}, size};
  }
};

// The smallest rect holding every point; a zero rect when there is none.
Rect boundingRect(std::span<const Point> points) noexcept;

// A 2-D affine transform [a b 0; c d 0; tx ty 1] acting on row vectors, as the phone's is.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  friend constexpr bool operator==(const Affine&, const Affine&) = default;

  static constexpr Affine identity() noexcept { return {}; }
  static constexpr Affine translation(double x, double y) noexcept { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine scale(double sx, double sy) noexcept { return {sx, 0, 0, sy, 0, 0}; }
  // Radians; positive turns clockwise on screen, since y grows downwards.
  static Affine rotation(double angle) noexcept;

  constexpr bool isIdentity() const noexcept { return *this == Affine{}; }
  // This transform followed by `then`.
  constexpr Affine concat(const Affine& then) const noexcept {
    return {a * then.a + b * then.c,           a * then.b + b * then.d,
            c * then.a + d * then.c,           c * then.b + d * then.d,
            tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
  }
  constexpr Point apply(Point p) const noexcept { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The bounding box of the transformed corners.
  Rect apply(const Rect& r) const noexcept;
  // The identity when the transform is singular, so a view scaled to nothing converts harmlessly.
  Affine inverted() const noexcept;
  double rotationAngle() const noexcept;
};

}  // namespace plat::ui
