// FixedTextMetrics: every character has a fixed advance, so tests can state frames exactly.
// For a font of size s: a wide (CJK, Hangul, full-width) character advances s, any other s/2;
// a line is 5s/4 high with a descender of -s/4. Spaces at a wrap hang past the line end, and
// truncation sizes as word wrapping (the cut line never exceeds the width either way).
#pragma once

#include <string_view>

#include "ui/TextMetrics.h"

namespace plat::ui {

class FixedTextMetrics final : public TextMetrics {
 public:
  [[nodiscard]] Size measureText(std::string_view utf8, const Font& font) const override;
  [[nodiscard]] Size measureText(std::string_view utf8, const Font& font, Size constraint,
                                 LineBreakMode mode) const override;
  [[nodiscard]] double lineHeight(const Font& font) const override;
  [[nodiscard]] double descender(const Font& font) const override;
};

}  // namespace plat::ui
