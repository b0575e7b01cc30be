// Bitmap: the pixels of a PNG file, read back so that tests can check what a snapshot drew.
// readPng returns nothing when the file is missing or not a PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "ui/Color.h"

namespace plat::ui {

class Bitmap {
 public:
  [[nodiscard]] static std::optional<Bitmap> readPng(const std::filesystem::path& path);

  int width() const noexcept { return width_; }
  int height() const noexcept { return height_; }
  // Not premultiplied; transparent outside the picture.
  Color pixel(int x, int y) const noexcept;

 private:
  Bitmap(int width, int height, std::vector<std::uint32_t> pixels) noexcept;

  int width_;
  int height_;
  // Cairo's premultiplied ARGB32, row after row.
  std::vector<std::uint32_t> pixels_;
};

}  // namespace plat::ui
