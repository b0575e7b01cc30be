/*
 * Loads pictures into Cairo image surfaces with a size in points and a pixel scale. named() tries
 * the files candidateFiles lists in the bundle's images folder, sharper first; fromFile derives
 * the scale from "@2x" in the file name and fromData decodes by the leading bytes, dividing pixels
 * by scale. When no file decodes, declaredSize reads the manifest and placeholder() draws a grey
 * box of that size at scale 2. Encoding writes the surface out through Cairo's stream callbacks or
 * the JPEG codec.
 */
#include "ui/Image.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "foundation/AppContext.h"
#include "foundation/Files.h"
#include "foundation/Json.h"
#include "foundation/Sandbox.h"
#include "ui/JpegCodec.h"

namespace plat::ui {
namespace {

constexpr std::string_view kRetinaSuffix = "@2x";
// ".jpeg" is stripped when given, but candidateFiles never generates it.
constexpr std::array<std::string_view, 3> kExtensions = {".png", ".jpg", ".jpeg"};

bool endsWith(std::string_view text, std::string_view tail) noexcept {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Case-sensitive: "A.PNG" keeps its extension and gets ".png" appended as a candidate.
std::string_view withoutExtension(std::string_view name) noexcept {
  for (const std::string_view extension : kExtensions) {
    if (endsWith(name, extension)) return name.substr(0, name.size() - extension.size());
  }
  return name;
}

std::string_view withoutRetinaSuffix(std::string_view stem) noexcept {
  return endsWith(stem, kRetinaSuffix) ? stem.substr(0, stem.size() - kRetinaSuffix.size()) : stem;
}

// The files that may hold a name, best first: the sharper picture before the plain one.
std::vector<std::string> candidateFiles(std::string_view name) {
  const std::string given(name);
  const std::string_view stem = withoutExtension(name);
  if (stem != name) {
    if (endsWith(stem, kRetinaSuffix)) return {given};
    return {std::string(stem) + std::string(kRetinaSuffix) + std::string(name.substr(stem.size())), given};
  }
  if (endsWith(name, kRetinaSuffix)) return {given + ".png", given + ".jpg"};
  // A bare "icon" tries both scales of PNG before JPEG.
  return {given + "@2x.png", given + ".png", given + "@2x.jpg", given + ".jpg"};
}

// The natural size the manifest declares for a name without extension or "@2x".
std::optional<Size> declaredSize(const std::filesystem::path& manifest, std::string_view key) {
  // Read anew on every call; a missing manifest gives nullopt.
  const auto bytes = readFile(manifest);
  if (!bytes) return std::nullopt;
  const auto object = parseObject(asText(*bytes));
  const nlohmann::ordered_json* entry = jsonMember(object, key);
  if (entry == nullptr || !entry->is_array() || entry->size() != 2) return std::nullopt;
  const Size size{doubleValue(&(*entry)[0]), doubleValue(&(*entry)[1])};
  // Rejecting sizes of zero or less means a placeholder is never built from a nonpositive declared
  // size.
  if (size.width <= 0 || size.height <= 0) return std::nullopt;
  return size;
}

// Carries the read position across Cairo's repeated readChunk calls.
struct ReadCursor {
  ByteView bytes;
  std::size_t offset = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
  auto* cursor = static_cast<ReadCursor*>(closure);
  // A short remainder is a read error, not a partial copy; offset never passes the size because it
  // only advances after this check.
  if (cursor->bytes.size() - cursor->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, cursor->bytes.data() + cursor->offset, length);
  cursor->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

// Called from Cairo's C code, so nothing may escape as an exception.
cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
  try {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

SurfaceHandle decodePng(ByteView bytes) {
  ReadCursor cursor{bytes};
  SurfaceHandle surface(cairo_image_surface_create_from_png_stream(readChunk, &cursor), &cairo_surface_destroy);
  // Cairo reports failure through an error surface, so it is swapped for a null handle and callers
  // test only the pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {nullptr, &cairo_surface_destroy};
  return surface;
}

bool startsWith(ByteView bytes, std::initializer_list<std::uint8_t> magic) noexcept {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// The format comes from the bytes, not the extension: a ".png" file holding JPEG data decodes as
// JPEG.
SurfaceHandle decode(ByteView bytes) {
  if (startsWith(bytes, {0x89, 'P', 'N', 'G'})) return decodePng(bytes);
  if (startsWith(bytes, {0xFF, 0xD8, 0xFF})) return decodeJpeg(bytes);
  return {nullptr, &cairo_surface_destroy};
}

}  // namespace

Image::Image(std::shared_ptr<cairo_surface_t> surface, Size size, double scale, std::string name, bool placeholder)
    : surface_(std::move(surface)), size_(size), scale_(scale), name_(std::move(name)), placeholder_(placeholder) {}

std::optional<Image> Image::named(std::string_view name) {
  // Empty names stop before any file is touched.
  if (name.empty()) return std::nullopt;
  const std::filesystem::path folder = AppContext::current().sandbox().resourcePath() / "images";
  for (const std::string& file : candidateFiles(name)) {
    // Unreadable or undecodable candidates fall through to the next.
    auto image = fromFile(folder / file);
    if (!image) continue;
    // Replaces the file path fromFile stored with the name asked for.
    image->name_ = std::string(name);
    return image;
  }
  const auto size = declaredSize(folder / "manifest.json", withoutRetinaSuffix(withoutExtension(name)));
  if (!size) return std::nullopt;
  return placeholder(*size, std::string(name));
}

std::optional<Image> Image::fromFile(const std::filesystem::path& path) {
  const auto bytes = readFile(path);
  if (!bytes) return std::nullopt;
  const double scale = endsWith(withoutExtension(path.filename().string()), kRetinaSuffix) ? 2 : 1;
  auto image = fromData(*bytes, scale);
  if (image) image->name_ = path.string();
  return image;
}

std::optional<Image> Image::fromData(ByteView bytes, double scale) {
  SurfaceHandle surface = decode(bytes);
  // A scale of zero or less is refused before the size divides by it.
  if (!surface || scale <= 0) return std::nullopt;
  // E.g. 200×100 pixels at scale 2 give 100×50 points.
  const Size size{cairo_image_surface_get_width(surface.get()) / scale,
                  cairo_image_surface_get_height(surface.get()) / scale};
  // Ownership of the surface passes to a shared_ptr with its deleter, so copies of the Image share
  // pixels.
  return Image(std::shared_ptr<cairo_surface_t>(std::move(surface)), size, scale, {}, false);
}

// A light grey box crossed corner to corner, plainly a stand-in on any screen.
Image Image::placeholder(Size size, std::string name) {
  constexpr double kScale = 2;
  // Pixels round up and are at least 1: 10.3×4 points give 21×8.
  const int width = std::max(1, static_cast<int>(std::ceil(size.width * kScale)));
  const int height = std::max(1, static_cast<int>(std::ceil(size.height * kScale)));
  std::shared_ptr<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                                           &cairo_surface_destroy);
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), &cairo_destroy);
    cairo_set_source_rgb(cairo.get(), 0.85, 0.85, 0.85);
    cairo_paint(cairo.get());
    cairo_set_source_rgb(cairo.get(), 0.6, 0.6, 0.6);
    // Two pixels at scale 2, one point.
    cairo_set_line_width(cairo.get(), kScale);
    // Inset by a pixel so the stroke stays inside the surface.
    cairo_rectangle(cairo.get(), 1, 1, width - 2, height - 2);
    cairo_move_to(cairo.get(), 0, 0);
    cairo_line_to(cairo.get(), width, height);
    cairo_move_to(cairo.get(), width, 0);
    cairo_line_to(cairo.get(), 0, height);
    cairo_stroke(cairo.get());
  }
  cairo_surface_flush(surface.get());
  return Image(std::move(surface), size, kScale, std::move(name), true);
}

Image Image::stretchable(double leftCap, double topCap) const {
  Image copy = *this;
  // Caps are clamped into the picture's size; the copy shares the surface.
  copy.leftCap_ = std::clamp(leftCap, 0.0, size_.width);
  copy.topCap_ = std::clamp(topCap, 0.0, size_.height);
  return copy;
}

std::optional<Bytes> Image::encodePng() const {
  Bytes out;
  // Any failed write, including writeChunk's out-of-memory status, gives nullopt.
  if (cairo_surface_write_to_png_stream(surface_.get(), writeChunk, &out) != CAIRO_STATUS_SUCCESS) {
    return std::nullopt;
  }
  return out;
}

std::optional<Bytes> Image::encodeJpeg(double quality) const {
  // Quality maps to 0–100: 0.85 becomes 85, and 1.4 becomes 100.
  return plat::ui::encodeJpeg(surface_.get(), static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
}

}  // namespace plat::ui
