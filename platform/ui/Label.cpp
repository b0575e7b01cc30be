/*
 * Holds the text and its styling, measures it through the current TextMetrics for layout, and
 * draws it with PangoTextMetrics. Changing the text or font asks the superview to lay out again.
 */
#include "ui/Label.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "ui/DrawContext.h"
#include "ui/PangoTextMetrics.h"
#include "ui/TextMetrics.h"

namespace plat::ui {

Label::Label(Rect frame) : View(frame) {
  // Labels let touches through to what is under them.
  setUserInteractionEnabled(false);
}

Size Label::sizeThatFits(Size size) const {
  const TextMetrics& metrics = TextMetrics::current();
  // A single line is measured without bounds, ignoring the given size.
  if (numberOfLines_ == 1) return metrics.measureText(text_, font_);
  constexpr double kUnbounded = std::numeric_limits<double>::max();
  // A width of 0 or less means no limit. Example: 3 lines of a font with a 20-point line height
  // cap the height at 60; 0 lines leave it unbounded.
  const double width = size.width > 0 ? size.width : kUnbounded;
  const double height =
      numberOfLines_ > 0 ? metrics.lineHeight(font_) * numberOfLines_ : kUnbounded;
  return metrics.measureText(text_, font_, {width, height}, lineBreakMode_);
}

void Label::sizeToFit() {
  const Rect current = frame();
  setFrame({current.origin, sizeThatFits(current.size)});
}

void Label::setText(std::string text) {
  // Setting an equal value returns early, so it causes no relayout.
  if (text == text_) return;
  text_ = std::move(text);
  contentSizeDidChange();
}

void Label::setFont(Font font) {
  if (font == font_) return;
  font_ = std::move(font);
  contentSizeDidChange();
}

void Label::contentSizeDidChange() {
  if (const auto parent = superview()) parent->setNeedsLayout();
}

void Label::drawRect(Rect rect, DrawContext& context) const {
  const PangoTextMetrics& pango = PangoTextMetrics::shared();
  // The draw height is the rect's, capped to that many lines when numberOfLines_ is positive.
  const double maxHeight = numberOfLines_ > 0
                               ? std::min(rect.height(), pango.lineHeight(font_) * numberOfLines_)
                               : rect.height();
  // The shadow is drawn first, shifted by the offset, so the text lands on top of it.
  if (!shadowColor_.isClear()) {
    const Rect moved{{rect.minX() + shadowOffset_.width, rect.minY() + shadowOffset_.height}, rect.size};
    pango.drawText(context.native(), text_, font_, shadowColor_, moved, maxHeight, textAlignment_, lineBreakMode_);
  }
  pango.drawText(context.native(), text_, font_, textColor_, rect, maxHeight, textAlignment_,
                 lineBreakMode_);
}

}  // namespace plat::ui
