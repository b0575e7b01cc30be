// TextRange: a stretch of text counted in UTF-16 units, as the phone's ranges are, so the
// ranges delegates see match what the screens were written against.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plat::ui {

struct TextRange {
  std::size_t location = 0;
  std::size_t length = 0;
  friend constexpr bool operator==(const TextRange&, const TextRange&) = default;
};

// `text` with `range` replaced; nothing when the range ends past the text or splits a character.
[[nodiscard]] std::optional<std::string> replacingCharacters(std::string_view text, TextRange range,
                                                             std::string_view replacement);

}  // namespace plat::ui
