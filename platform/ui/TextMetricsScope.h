// TextMetricsScope: selects a TextMetrics back end for its lifetime (tests use FixedTextMetrics
// for exact frames), then restores the previous one.
#pragma once

#include "ui/TextMetrics.h"

namespace plat::ui {

class TextMetricsScope {
 public:
  // `metrics` must outlive the scope.
  explicit TextMetricsScope(const TextMetrics& metrics);
  ~TextMetricsScope();
  TextMetricsScope(const TextMetricsScope&) = delete;
  TextMetricsScope& operator=(const TextMetricsScope&) = delete;

 private:
  const TextMetrics* previous_;
};

}  // namespace plat::ui
