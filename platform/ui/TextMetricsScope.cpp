/*
 * Selects the given metrics on construction and restores the earlier selection on destruction, so
 * nested scopes unwind in order.
 */
#include "ui/TextMetricsScope.h"

namespace plat::ui {

TextMetricsScope::TextMetricsScope(const TextMetrics& metrics)
    : previous_(TextMetrics::selected_) {
  TextMetrics::selected_ = &metrics;
}

TextMetricsScope::~TextMetricsScope() { TextMetrics::selected_ = previous_; }

}  // namespace plat::ui
