// Color: an RGBA colour with components in 0..1, not premultiplied. Looks are data, so colours
// also come from hex text; fromHex returns nothing for text it cannot read.
#pragma once

#include <optional>
#include <string_view>

namespace plat::ui {

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;
  friend constexpr bool operator==(const Color&, const Color&) = default;

  static constexpr Color fromRGB255(int r, int g, int b, double alpha = 1) noexcept {
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
  }
  // "#RGB", "#RRGGBB" or "#RRGGBBAA"; the "#" may also be "0x" or absent.
  [[nodiscard]] static std::optional<Color> fromHex(std::string_view text) noexcept;

  static constexpr Color clear() noexcept { return {}; }
  static constexpr Color black() noexcept { return {0, 0, 0, 1}; }
  static constexpr Color white() noexcept { return {1, 1, 1, 1}; }
  static constexpr Color gray() noexcept { return {0.5, 0.5, 0.5, 1}; }

  constexpr Color withAlpha(double a) const noexcept { return {red, green, blue, a}; }
  constexpr bool isClear() const noexcept { return alpha <= 0; }
};

}  // namespace plat::ui
