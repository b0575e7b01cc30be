// Image: an immutable picture shared by copies: pixels in a Cairo image surface, a size in points
// and the scale from points to pixels. Named images come from the bundle's images/ folder, with
// images/manifest.json declaring natural sizes in points ({"name": [width, height]}); a declared
// name with no picture gives a placeholder of that size, so screens lay out as designed.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Bytes.h"
#include "ui/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace plat::ui {

class Image {
 public:
  // By the exact name, with or without extension (.png, .jpg) and with or without "@2x";
  // nullopt when the name has neither a picture nor a manifest entry.
  [[nodiscard]] static std::optional<Image> named(std::string_view name);
  // PNG or JPEG; a file name ending in "@2x" gives scale 2. nullopt when not a picture.
  [[nodiscard]] static std::optional<Image> fromFile(const std::filesystem::path& path);
  [[nodiscard]] static std::optional<Image> fromData(ByteView bytes, double scale = 1);

  Size size() const noexcept { return size_; }
  double scale() const noexcept { return scale_; }
  // The resource name or file path it came from; empty for bytes.
  const std::string& name() const noexcept { return name_; }
  bool isPlaceholder() const noexcept { return placeholder_; }

  // Stretching keeps the caps (points from the left and top edge; the same width mirrored on
  // the right and bottom less one point) and repeats the point between them. A zero cap stretches
  // that direction whole.
  [[nodiscard]] Image stretchable(double leftCap, double topCap) const;
  double leftCap() const noexcept { return leftCap_; }
  double topCap() const noexcept { return topCap_; }

  // nullopt only when encoding fails. JPEG quality runs from 0 to 1.
  [[nodiscard]] std::optional<Bytes> encodePng() const;
  [[nodiscard]] std::optional<Bytes> encodeJpeg(double quality) const;

  // For drawing code: the pixels, not to be changed.
  cairo_surface_t* surface() const noexcept { return surface_.get(); }

 private:
  Image(std::shared_ptr<cairo_surface_t> surface, Size size, double scale, std::string name, bool placeholder);
  static Image placeholder(Size size, std::string name);

  std::shared_ptr<cairo_surface_t> surface_;
  Size size_;
  double scale_;
  std::string name_;
  bool placeholder_;
  double leftCap_ = 0;
  double topCap_ = 0;
};

}  // namespace plat::ui
