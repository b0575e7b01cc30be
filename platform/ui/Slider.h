// Slider: a control that picks a value between a minimum and a maximum by dragging a round thumb
// along a track. The track runs along the bounds' x axis, so a rotated slider follows the finger
// along its own axis.
#pragma once

#include "ui/Color.h"
#include "ui/Control.h"

namespace plat::ui {

class Slider : public Control {
 public:
  static constexpr double kThumbDiameter = 28;
  // How far around the thumb a finger still takes it.
  static constexpr double kThumbTouchSlop = 10;

  explicit Slider(Rect frame);

  [[nodiscard]] double minimumValue() const noexcept { return minimumValue_; }
  [[nodiscard]] double maximumValue() const noexcept { return maximumValue_; }
  // The value is clamped again to the new range.
  void setMinimumValue(double value);
  void setMaximumValue(double value);
  [[nodiscard]] double value() const noexcept { return value_; }
  // Clamped to the range; quiet, as code on the phone expects. Nothing is animated here.
  void setValue(double value, bool animated = false);
  // True: valueChanged while the thumb is dragged; false: once, when the finger lifts.
  [[nodiscard]] bool isContinuous() const noexcept { return continuous_; }
  void setContinuous(bool continuous) noexcept { continuous_ = continuous; }
  [[nodiscard]] Color minimumTrackTintColor() const noexcept { return minimumTrackTint_; }
  void setMinimumTrackTintColor(Color color) noexcept { minimumTrackTint_ = color; }
  [[nodiscard]] Color maximumTrackTintColor() const noexcept { return maximumTrackTint_; }
  void setMaximumTrackTintColor(Color color) noexcept { maximumTrackTint_ = color; }

  // Where the thumb sits for `value`, in bounds coordinates.
  [[nodiscard]] Rect thumbRectForValue(double value) const noexcept;

  void drawRect(Rect rect, DrawContext& context) const override;

 protected:
  void beginTracking(Point at) override;
  void continueTracking(Point at) override;
  void endTracking(Point at) override;
  void cancelTracking() override;

 private:
  [[nodiscard]] double clamped(double value) const noexcept;
  [[nodiscard]] double valueAtThumbCenter(double x) const noexcept;
  // Moves the thumb under the finger; reports the change when the slider is continuous.
  void follow(Point at);
  // A non-continuous slider reports the drag's outcome once, when it is over.
  void finishDrag();

  double minimumValue_ = 0;
  double maximumValue_ = 1;
  double value_ = 0;
  bool continuous_ = true;
  Color minimumTrackTint_ = Color::fromRGB255(0, 122, 255);
  Color maximumTrackTint_ = Color::fromRGB255(183, 183, 183);
  bool draggingThumb_ = false;
  // From the thumb's centre to the finger, kept so the thumb does not jump under it.
  double grabOffset_ = 0;
  double valueAtGrab_ = 0;
};

}  // namespace plat::ui
