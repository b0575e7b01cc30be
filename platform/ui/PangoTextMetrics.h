// PangoTextMetrics: text sizes from Pango, with a fontconfig configuration that knows only the
// pinned font files, so results do not depend on what else the machine has installed.
// Metric hinting is off: sizes are the same at every scale the views are drawn at.
#pragma once

#include <memory>
#include <string_view>

#include "ui/TextMetrics.h"

namespace plat::ui {

class PangoTextMetrics final : public TextMetrics {
 public:
  // Throws std::runtime_error when a pinned font file is missing.
  PangoTextMetrics();
  ~PangoTextMetrics() override;
  PangoTextMetrics(const PangoTextMetrics&) = delete;
  PangoTextMetrics& operator=(const PangoTextMetrics&) = delete;

  // The instance TextMetrics::current() falls back to; built on first use.
  [[nodiscard]] static const PangoTextMetrics& shared();

  [[nodiscard]] Size measureText(std::string_view utf8, const Font& font) const override;
  [[nodiscard]] Size measureText(std::string_view utf8, const Font& font, Size constraint,
                                 LineBreakMode mode) const override;
  [[nodiscard]] double lineHeight(const Font& font) const override;
  [[nodiscard]] double descender(const Font& font) const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat::ui
