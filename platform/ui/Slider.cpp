/*
 * Maps the slider's value to a thumb position along the bounds' width and back again, and drives
 * the control's tracking calls. beginTracking decides whether the finger took the thumb, follow
 * moves the thumb and may report each change, and finishDrag reports once for a non-continuous
 * slider. Drawing splits the track at the thumb's centre.
 */
#include "ui/Slider.h"

#include <algorithm>

#include "ui/DrawContext.h"

namespace plat::ui {

Slider::Slider(Rect frame) : Control(frame) {}

void Slider::setMinimumValue(double value) {
  minimumValue_ = value;
  // Raising the minimum above the maximum drags the maximum up with it, so the range never
  // inverts; for example, range 0..1 and setMinimumValue(5) give 5..5 and a value of 5.
  maximumValue_ = std::max(maximumValue_, value);
  value_ = clamped(value_);
}

void Slider::setMaximumValue(double value) {
  maximumValue_ = value;
  minimumValue_ = std::min(minimumValue_, value);
  value_ = clamped(value_);
}

void Slider::setValue(double value, bool /*animated*/) { value_ = clamped(value); }

double Slider::clamped(double value) const noexcept { return std::clamp(value, minimumValue_, maximumValue_); }

Rect Slider::thumbRectForValue(double value) const noexcept {
  const Rect track = bounds();
  const double travel = std::max(0.0, track.width() - kThumbDiameter);
  const double range = maximumValue_ - minimumValue_;
  // The thumb travels the width less its diameter; for example, a width of 228, a range of 0..1
  // and a value of 0.5 put the thumb's left edge 100 in from the left. An empty range pins the
  // thumb at the left end.
  const double fraction = range > 0 ? (clamped(value) - minimumValue_) / range : 0;
  return {{track.minX() + travel * fraction, track.midY() - kThumbDiameter / 2}, {kThumbDiameter, kThumbDiameter}};
}

double Slider::valueAtThumbCenter(double x) const noexcept {
  const Rect track = bounds();
  const double travel = track.width() - kThumbDiameter;
  if (travel <= 0) return minimumValue_;
  // The inverse of thumbRectForValue for the thumb's centre, clamped to the ends of the track.
  const double fraction = std::clamp((x - track.minX() - kThumbDiameter / 2) / travel, 0.0, 1.0);
  return minimumValue_ + fraction * (maximumValue_ - minimumValue_);
}

void Slider::beginTracking(Point at) {
  const Rect thumb = thumbRectForValue(value_);
  // A finger on the bare track does not move the thumb.
  draggingThumb_ = thumb.insetBy(-kThumbTouchSlop, -kThumbTouchSlop).contains(at);
  // Set even when the finger lands on the bare track, but read only while draggingThumb_ is set.
  grabOffset_ = at.x - thumb.midX();
  valueAtGrab_ = value_;
}

void Slider::continueTracking(Point at) { follow(at); }

void Slider::endTracking(Point at) {
  follow(at);
  finishDrag();
}

void Slider::cancelTracking() { finishDrag(); }

void Slider::follow(Point at) {
  if (!draggingThumb_) return;
  const double next = valueAtThumbCenter(at.x - grabOffset_);
  // An unchanged value sends no event, so a finger held still does not repeat valueChanged.
  if (next == value_) return;
  value_ = next;
  if (continuous_) sendActionsForControlEvents(kControlEventValueChanged);
}

void Slider::finishDrag() {
  if (!draggingThumb_) return;
  draggingThumb_ = false;
  // A cancelled drag keeps where the thumb was left, so the owner hears of it too.
  if (!continuous_ && value_ != valueAtGrab_) sendActionsForControlEvents(kControlEventValueChanged);
}

void Slider::drawRect(Rect /*rect*/, DrawContext& context) const {
  const Rect thumb = thumbRectForValue(value_);
  const double alpha = isEnabled() ? 1 : 0.5;
  const double trackHeight = 2;
  const double top = bounds().midY() - trackHeight / 2;
  const double split = thumb.midX();
  context.fillRoundedRect({{bounds().minX(), top}, {split - bounds().minX(), trackHeight}}, trackHeight / 2,
                          minimumTrackTint_.withAlpha(alpha));
  context.fillRoundedRect({{split, top}, {bounds().maxX() - split, trackHeight}}, trackHeight / 2,
                          maximumTrackTint_.withAlpha(alpha));
  context.fillRoundedRect(thumb, kThumbDiameter / 2, Color::white().withAlpha(alpha));
  context.strokeRoundedRect(thumb, kThumbDiameter / 2, Color::fromRGB255(200, 200, 200).withAlpha(alpha), 0.5);
}

}  // namespace plat::ui
