/*
 * Wraps a TextView as its subview and its delegate, and resizes itself to fit the text. Typed
 * changes arrive through the TextView's didChange callback; setText calls the same method, so both
 * paths refit and report. fitHeight measures the text with TextMetrics, clamps the line count,
 * tells the delegate the new height and then changes the frame while keeping its origin.
 */
#include "ui/GrowingTextView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/GrowingTextViewDelegate.h"
#include "ui/TextMetrics.h"

namespace plat::ui {

std::shared_ptr<GrowingTextView> GrowingTextView::make(Rect frame) {
  auto view = std::make_shared<GrowingTextView>(frame, Token{});
  // A weak pointer to the view exists only once make_shared has run, hence the Token-guarded
  // constructor.
  view->textView_->setDelegate(std::weak_ptr<TextViewDelegate>(view));
  view->addSubview(view->textView_);
  // fittingHeight needs the bounds width set by the constructor.
  view->setFrame({frame.origin, {frame.width(), view->fittingHeight()}});
  view->textView_->setFrame(view->bounds());
  return view;
}

GrowingTextView::GrowingTextView(Rect frame, Token /*token*/)
    : View(frame), textView_(std::make_shared<TextView>(Rect{{0, 0}, frame.size})) {}

void GrowingTextView::setText(std::string text) {
  textView_->setText(std::move(text));
  didChange(*textView_);
}

void GrowingTextView::setFont(Font font) {
  textView_->setFont(std::move(font));
  fitHeight();
}

void GrowingTextView::setMinNumberOfLines(int lines) {
  // Raising the minimum drags the maximum along: min 1, max 3, then setMin(5) gives max 5.
  minLines_ = std::max(1, lines);
  maxLines_ = std::max(maxLines_, minLines_);
  fitHeight();
}

void GrowingTextView::setMaxNumberOfLines(int lines) {
  // A maximum below the minimum becomes the minimum.
  maxLines_ = std::max(minLines_, lines);
  fitHeight();
}

double GrowingTextView::fittingHeight() const {
  const TextMetrics& metrics = TextMetrics::current();
  const double lineHeight = metrics.lineHeight(font());
  // Both insets come off the width, which stays at least 1 for measuring.
  const double width = std::max(1.0, bounds().width() - 2 * TextView::kTextInset);
  const Size used = metrics.measureText(text(), font(), {width, std::numeric_limits<double>::max()},
                                        LineBreakMode::wordWrap);
  // E.g. used height 40 with line height 18 rounds 2.22 to 2 lines; past maxLines_ the height
  // stops growing.
  const int lines = std::clamp(static_cast<int>(std::lround(used.height / lineHeight)), minLines_, maxLines_);
  return lines * lineHeight + 2 * TextView::kTextInset;
}

void GrowingTextView::fitHeight() {
  const double height = fittingHeight();
  // Unchanged height: no delegate call and no relayout.
  if (height == bounds().height()) return;
  // Sent before setFrame, so the delegate still sees the old frame.
  if (const auto listener = delegate()) listener->willChangeHeight(*this, height);
  const Rect current = frame();
  setFrame({current.origin, {current.width(), height}});
  textView_->setFrame(bounds());
}

void GrowingTextView::layoutSubviews() { textView_->setFrame(bounds()); }

void GrowingTextView::didChange(TextView& /*view*/) {
  // Kept alive through the delegate, which may drop the last other reference.
  const auto kept = shared_from_this();
  fitHeight();
  if (const auto listener = delegate()) listener->didChange(*this);
}

}  // namespace plat::ui
