/*
 * Sizes text through one back end. While a TextMetricsScope is alive, selected_ points at its
 * metrics; otherwise the shared Pango metrics answer. Both free measureText functions forward to
 * that back end.
 */
#include "ui/TextMetrics.h"

#include "ui/PangoTextMetrics.h"

namespace plat::ui {

const TextMetrics* TextMetrics::selected_ = nullptr;

const TextMetrics& TextMetrics::current() {
  if (selected_ != nullptr) return *selected_;
  return PangoTextMetrics::shared();
}

Size measureText(std::string_view utf8, const Font& font) {
  return TextMetrics::current().measureText(utf8, font);
}

Size measureText(std::string_view utf8, const Font& font, Size constraint, LineBreakMode mode) {
  return TextMetrics::current().measureText(utf8, font, constraint, mode);
}

}  // namespace plat::ui
