// PangoTextMetrics: text sizes from Pango, with a fontconfig configuration that knows only the
// pinned font files, so results do not depend on what else the machine has installed.
// Metric hinting is off: sizes are the same at every scale the views are drawn at.
// Labels draw through it too, so drawn lines break where the measured ones do.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/Color.h"
#include "ui/TextAlignment.h"
#include "ui/TextMetrics.h"
#include "ui/TextStyle.h"

typedef struct _cairo cairo_t;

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

  // Draws the text as measureText(utf8, font, {rect.width, maxHeight}, mode) lays it out, each
  // line aligned within rect.width and the block centred vertically in rect.
  void drawText(cairo_t* cairo, std::string_view utf8, const Font& font, Color color, Rect rect,
                double maxHeight, TextAlignment alignment, LineBreakMode mode) const;

  // Text with styled stretches, wrapped by words at constraint.width and cut after the last line
  // that fits in constraint.height. Styles must lie on character boundaries of valid UTF-8.
  [[nodiscard]] Size measureStyledText(std::string_view utf8, const std::vector<TextStyle>& styles,
                                       const Font& font, Size constraint) const;
  // Draws what measureStyledText({rect.width, rect.height}) lays out from the top of rect;
  // drawBox then draws each style's box, given the style's index and where the box lies.
  void drawStyledText(cairo_t* cairo, std::string_view utf8, const std::vector<TextStyle>& styles,
                      const Font& font, Color color, Rect rect, TextAlignment alignment,
                      const std::function<void(std::size_t, Rect)>& drawBox) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat::ui
