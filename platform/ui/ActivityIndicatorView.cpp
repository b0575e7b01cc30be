/*
 * Implements the spinner. The style fixes the size (37 square for whiteLarge, 20 otherwise) and
 * the colour (gray for gray, white for the rest). animating_ and hidesWhenStopped_ together decide
 * visibility, re-applied by updateHidden after each change. drawRect paints twelve fading spokes.
 */
#include "ui/ActivityIndicatorView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/DrawContext.h"

namespace plat::ui {
namespace {

Size sizeFor(ActivityIndicatorStyle style) noexcept {
  return style == ActivityIndicatorStyle::whiteLarge ? Size{37, 37} : Size{20, 20};
}

Color colorFor(ActivityIndicatorStyle style) noexcept {
  return style == ActivityIndicatorStyle::gray ? Color::gray() : Color::white();
}

}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style)
    : View({{0, 0}, sizeFor(style)}), style_(style), color_(colorFor(style)) {
  // The view starts hidden, because it is not animating and hidesWhenStopped_ starts true.
  updateHidden();
}

void ActivityIndicatorView::setStyle(ActivityIndicatorStyle style) {
  style_ = style;
  color_ = colorFor(style);
  // Only the bounds size changes here. Any colour set through setColor is replaced by the style's
  // colour.
  setBounds({bounds().origin, sizeFor(style)});
}

void ActivityIndicatorView::startAnimating() noexcept {
  animating_ = true;
  updateHidden();
}

void ActivityIndicatorView::stopAnimating() noexcept {
  animating_ = false;
  updateHidden();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) noexcept {
  hidesWhenStopped_ = hides;
  updateHidden();
}

void ActivityIndicatorView::updateHidden() noexcept { setHidden(hidesWhenStopped_ && !animating_); }

void ActivityIndicatorView::drawRect(Rect /*rect*/, DrawContext& context) const {
  // Twelve spokes fading round the circle, as one frame of the spin.
  constexpr int kSpokes = 12;
  const Rect box = bounds();
  // Example in a 20×20 box: outer is 10, inner is 5 and the stroke width is 2, so each spoke runs
  // from radius 5 to 9.
  const double outer = std::min(box.width(), box.height()) / 2;
  const double inner = outer / 2;
  const double width = outer / 5;
  for (int i = 0; i < kSpokes; ++i) {
    // Spoke i sits at i×30 degrees. Spoke 0 points toward −y, since dy = −cos 0 = −1.
    const double angle = 2 * std::numbers::pi * i / kSpokes;
    const double dx = std::sin(angle);
    const double dy = -std::cos(angle);
    const Point centre = box.center();
    // Alpha drops by 7% of the base alpha per spoke, so spoke 11 keeps 23% of it.
    context.strokeLine({centre.x + dx * inner, centre.y + dy * inner},
                       {centre.x + dx * outer * 0.9, centre.y + dy * outer * 0.9},
                       color_.withAlpha(color_.alpha * (1 - 0.07 * i)), width);
  }
}

}  // namespace plat::ui
