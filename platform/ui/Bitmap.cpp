/*
 * Loads a PNG through cairo and keeps its pixels as premultiplied ARGB32 words, one per pixel with
 * no row padding, so pixel() can index them as y times width plus x and return straight colour.
 */
#include "ui/Bitmap.h"

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

namespace plat::ui {

std::optional<Bitmap> Bitmap::readPng(const std::filesystem::path& path) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> png(
      cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
  // A missing or unreadable file gives cairo's error surface rather than null, so this status
  // check is what turns both cases into nothing.
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  const int width = cairo_image_surface_get_width(png.get());
  const int height = cairo_image_surface_get_height(png.get());
  // Drawn onto an ARGB32 surface so that every PNG kind reads the same way.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> argb(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(argb.get()), &cairo_destroy);
    cairo_set_source_surface(cairo.get(), png.get(), 0, 0);
    // SOURCE copies every channel, alpha included, instead of blending onto the new surface.
    cairo_set_operator(cairo.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cairo.get());
  }
  cairo_surface_flush(argb.get());
  const int stride = cairo_image_surface_get_stride(argb.get());
  const unsigned char* data = cairo_image_surface_get_data(argb.get());
  // Rows are copied one at a time because cairo's stride can be wider than width times four bytes.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    std::memcpy(pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width),
                data + static_cast<std::ptrdiff_t>(row) * stride, static_cast<std::size_t>(width) * 4);
  }
  return Bitmap(width, height, std::move(pixels));
}

Bitmap::Bitmap(int width, int height, std::vector<std::uint32_t> pixels) noexcept
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

Color Bitmap::pixel(int x, int y) const noexcept {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const std::uint32_t argb = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                     static_cast<std::size_t>(x)];
  const int alpha = static_cast<int>(argb >> 24);
  // No colour survives at zero alpha, and the division below would be by zero.
  if (alpha == 0) return Color::clear();
  const auto unpremultiply = [alpha](std::uint32_t channel) {
    // Undoes premultiplication: at alpha 128 a stored red of 64 gives 64 × 255 / 128 = 127.5,
    // rounded to 128.
    return static_cast<int>(std::lround(static_cast<double>(channel & 0xFF) * 255.0 / alpha));
  };
  return Color::fromRGB255(unpremultiply(argb >> 16), unpremultiply(argb >> 8), unpremultiply(argb), alpha / 255.0);
}

}  // namespace plat::ui
