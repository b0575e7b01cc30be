/*
 * Checks Color::fromHex: a # or 0x prefix is optional, three digits each double ("#f80" is 255,
 * 136, 0), eight digits end in alpha (0x80 gives 128/255), and empty, five-digit, non-hex or
 * signed text gives nullopt.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "ui/Color.h"

namespace plat::ui {
namespace {

struct HexCase {
  std::string_view text;
  std::optional<Color> expected;
};

TEST(ColorTest, ReadsHexText) {
  const HexCase cases[] = {
      {"#ff8000", Color::fromRGB255(255, 128, 0)},
      {"0x00FF00", Color::fromRGB255(0, 255, 0)},
      {"336699", Color::fromRGB255(0x33, 0x66, 0x99)},
      {"#f80", Color::fromRGB255(255, 136, 0)},
      {"#11223380", Color::fromRGB255(0x11, 0x22, 0x33, 128 / 255.0)},
      {"", std::nullopt},
      {"#12345", std::nullopt},
      {"#12345g", std::nullopt},
      {"#-12345", std::nullopt},
  };
  for (const HexCase& c : cases) EXPECT_EQ(Color::fromHex(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace plat::ui
