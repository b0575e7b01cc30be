#include "ui/JpegCodec.h"

#include <cairo.h>

#include <bit>
#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE without declaring it
#include <cstdlib>

#include <jpeglib.h>
// After jpeglib.h, which it builds on.
#include <jerror.h>

namespace plat::ui {
namespace {

// Cairo keeps a pixel as one native-endian 32-bit word, 0xXXRRGGBB.
constexpr J_COLOR_SPACE kCairoLayout = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg's own handler ends the process; this one goes back to the function that started the
// work, which holds nothing a jump could leak.
[[noreturn]] void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
// Warnings about damaged but readable data are not worth a line on stderr.
void ignoreMessage(j_common_ptr) {}

void installErrors(ErrorManager& errors) {
  jpeg_std_error(&errors.base);
  errors.base.error_exit = jumpBack;
  errors.base.output_message = ignoreMessage;
}

// Growing output in malloc'd memory, so that the error path can free it (jpeg_mem_dest loses
// track of its buffer when it fails after growing it).
struct Destination {
  jpeg_destination_mgr base;
  unsigned char* data;
  std::size_t capacity;
};

constexpr std::size_t kFirstCapacity = 64 * 1024;

void startDestination(j_compress_ptr info) {
  auto* dest = reinterpret_cast<Destination*>(info->dest);
  dest->data = static_cast<unsigned char*>(std::malloc(kFirstCapacity));
  if (dest->data == nullptr) ERREXIT(info, JERR_OUT_OF_MEMORY);
  dest->capacity = kFirstCapacity;
  dest->base.next_output_byte = dest->data;
  dest->base.free_in_buffer = dest->capacity;
}

boolean growDestination(j_compress_ptr info) {
  auto* dest = reinterpret_cast<Destination*>(info->dest);
  auto* grown = static_cast<unsigned char*>(std::realloc(dest->data, dest->capacity * 2));
  if (grown == nullptr) ERREXIT(info, JERR_OUT_OF_MEMORY);
  dest->data = grown;
  dest->base.next_output_byte = grown + dest->capacity;
  dest->base.free_in_buffer = dest->capacity;
  dest->capacity *= 2;
  return TRUE;
}

void finishDestination(j_compress_ptr) {}

cairo_surface_t* decodeRaw(const unsigned char* data, unsigned long size) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  cairo_surface_t* volatile surface = nullptr;
  installErrors(errors);
  info.err = &errors.base;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    if (surface != nullptr) cairo_surface_destroy(surface);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = kCairoLayout;
  jpeg_start_decompress(&info);
  surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(info.output_width),
                                       static_cast<int>(info.output_height));
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) std::longjmp(errors.jump, 1);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const long stride = cairo_image_surface_get_stride(surface);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = pixels + static_cast<long>(info.output_scanline) * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  cairo_surface_mark_dirty(surface);
  return surface;
}

// On success `*out` is a malloc'd block of `*outSize` bytes for the caller to free.
bool encodeRaw(const unsigned char* pixels, int width, int height, int stride, int quality, unsigned char** out,
               std::size_t* outSize) {
  jpeg_compress_struct info{};
  ErrorManager errors{};
  Destination dest{};
  installErrors(errors);
  info.err = &errors.base;
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(dest.data);
    return false;
  }
  jpeg_create_compress(&info);
  dest.base.init_destination = startDestination;
  dest.base.empty_output_buffer = growDestination;
  dest.base.term_destination = finishDestination;
  info.dest = &dest.base;
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = kCairoLayout;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // libjpeg reads the rows only; its API is not const-correct.
    JSAMPROW row = const_cast<unsigned char*>(pixels + static_cast<long>(info.next_scanline) * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  *outSize = dest.capacity - dest.base.free_in_buffer;
  *out = dest.data;
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

SurfaceHandle decodeJpeg(ByteView bytes) {
  return {decodeRaw(bytes.data(), static_cast<unsigned long>(bytes.size())), &cairo_surface_destroy};
}

std::optional<Bytes> encodeJpeg(cairo_surface_t* surface, int quality) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (width <= 0 || height <= 0) return std::nullopt;
  unsigned char* data = nullptr;
  std::size_t size = 0;
  if (!encodeRaw(cairo_image_surface_get_data(surface), width, height, cairo_image_surface_get_stride(surface),
                 quality, &data, &size)) {
    return std::nullopt;
  }
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(data, &std::free);
  return Bytes(data, data + size);
}

}  // namespace plat::ui
