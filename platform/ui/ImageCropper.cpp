/*
 * Cuts a square from the image and reports it through the task's end. finishCropping first fits
 * the aimed rectangle with reachableSquare, cuts it with cropped() and hands endTask a callback
 * that gives the picture to the delegate; cancel hands a callback that reports cancellation.
 * cropped() paints the square into a new surface, encodes it as PNG and decodes that again through
 * Image::fromData at the source's scale.
 */
#include "ui/ImageCropper.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat::ui {
namespace {

struct SurfaceDestroy {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDestroy {
  void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
};

}  // namespace

Rect ImageCropper::reachableSquare(Rect wanted) const {
  const Size size = image_.size();
  // Zoom below 1 counts as 1. E.g. a 400×300 photo with zoom 3 allows sides from 100 to 300.
  const double widest = std::min(size.width, size.height);
  const double narrowest = widest / std::max(1.0, maximumZoomScale_);
  const double side = std::clamp(std::min(wanted.width(), wanted.height()), narrowest, widest);
  // Clamped to keep the square inside: side 200 aimed at x 250 on a 400-wide photo lands at x 200.
  const double x = std::clamp(wanted.minX(), 0.0, size.width - side);
  const double y = std::clamp(wanted.minY(), 0.0, size.height - side);
  return {{x, y}, {side, side}};
}

bool ImageCropper::finishCropping(Rect wanted) {
  // The picture is cut before endTask, so a failed cut returns false without ending the task.
  auto picture = cropped(reachableSquare(wanted));
  if (!picture) return false;
  return endTask([this, picture = std::move(*picture)] {
    if (auto listener = delegate()) listener->didFinishCropping(*this, picture);
  });
}

bool ImageCropper::cancel() {
  return endTask([this] {
    if (auto listener = delegate()) listener->didCancel(*this);
  });
}

std::optional<Image> ImageCropper::cropped(Rect square) const {
  const double scale = image_.scale();
  // Side in pixels: 100 points at scale 2 give 200.
  const int side = static_cast<int>(std::lround(square.width() * scale));
  if (side <= 0 || !image_.surface()) return std::nullopt;
  const std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
  {
    const std::unique_ptr<cairo_t, CairoDestroy> cairo(cairo_create(surface.get()));
    // The negative offset puts the square's corner at the new surface's origin.
    cairo_set_source_surface(cairo.get(), image_.surface(), -square.minX() * scale, -square.minY() * scale);
    cairo_paint(cairo.get());
  }
  // Through PNG bytes, the one way in for pixels made outside Image.
  Bytes png;
  const auto write = [](void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  };
  if (cairo_surface_write_to_png_stream(surface.get(), write, &png) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  // The source scale keeps the result's size in points equal to the square.
  return Image::fromData(png, scale);
}

}  // namespace plat::ui
