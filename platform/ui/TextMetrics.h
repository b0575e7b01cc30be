// TextMetrics: the one place that sizes text. Two back ends: PangoTextMetrics (the default,
// also used for drawing) and FixedTextMetrics, whose sizes tests can state exactly.
#pragma once

#include <string_view>

#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/LineBreakMode.h"

namespace plat::ui {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;

  // One line, never wrapped. Whole points, rounded up; empty text measures zero.
  [[nodiscard]] virtual Size measureText(std::string_view utf8, const Font& font) const = 0;
  // Wrapped to constraint.width and cut after the last line that fits in constraint.height
  // (at least one line is kept). Whole points, rounded up.
  [[nodiscard]] virtual Size measureText(std::string_view utf8, const Font& font, Size constraint,
                                         LineBreakMode mode) const = 0;
  [[nodiscard]] virtual double lineHeight(const Font& font) const = 0;
  [[nodiscard]] virtual double descender(const Font& font) const = 0;

  // The back end in use: Pango unless a TextMetricsScope selected another. Main thread only.
  [[nodiscard]] static const TextMetrics& current();

 protected:
  TextMetrics() = default;

 private:
  friend class TextMetricsScope;
  static const TextMetrics* selected_;
};

[[nodiscard]] Size measureText(std::string_view utf8, const Font& font);
[[nodiscard]] Size measureText(std::string_view utf8, const Font& font, Size constraint,
                               LineBreakMode mode);

}  // namespace plat::ui
