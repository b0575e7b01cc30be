/*
 * Parses hex colour text into a Color, after dropping an optional "#" or "0x"/"0X" prefix.
 */
#include "ui/Color.h"

#include <charconv>
#include <cstdint>

namespace plat::ui {

std::optional<Color> Color::fromHex(std::string_view text) noexcept {
  if (text.starts_with('#')) {
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
  }
  // Eight hex digits still fit in the uint32_t. from_chars must consume every digit, so a sign,
  // space or stray character gives nullopt.
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (text.size() == 3) {
    // Each digit stands for a doubled one: "f80" is "ff8800".
    const auto nibble = [value](int shift) { return static_cast<int>((value >> shift) & 0xF) * 17; };
    return fromRGB255(nibble(8), nibble(4), nibble(0));
  }
  const auto byte = [value](int shift) { return static_cast<int>((value >> shift) & 0xFF); };
  if (text.size() == 6) return fromRGB255(byte(16), byte(8), byte(0));
  // The last byte is alpha, scaled to 0..1; "80" gives 128/255, about 0.502.
  return fromRGB255(byte(24), byte(16), byte(8), byte(0) / 255.0);
}

}  // namespace plat::ui
