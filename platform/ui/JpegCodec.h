// JpegCodec: JPEG to and from Cairo image surfaces, for Image. libjpeg reports errors by a long
// jump, so the work happens in functions that hold only C objects and free them on both paths.
#pragma once

#include <memory>
#include <optional>

#include "foundation/Bytes.h"

typedef struct _cairo_surface cairo_surface_t;

namespace plat::ui {

using SurfaceHandle = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

// An RGB24 surface; null when the bytes are not a JPEG this library reads.
[[nodiscard]] SurfaceHandle decodeJpeg(ByteView bytes);
// `surface` is an RGB24 or ARGB32 image surface; quality 0 to 100. Alpha is dropped.
[[nodiscard]] std::optional<Bytes> encodeJpeg(cairo_surface_t* surface, int quality);

}  // namespace plat::ui
