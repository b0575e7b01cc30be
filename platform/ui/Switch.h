// Switch: an on/off control drawn as a rounded track with a round knob. A tap (touchUpInside)
// flips it and reports valueChanged; setOn changes it quietly, as code on the phone expects.
#pragma once

#include "ui/Color.h"
#include "ui/Control.h"

namespace plat::ui {

class Switch : public Control {
 public:
  explicit Switch(Rect frame);

  [[nodiscard]] bool isOn() const noexcept { return on_; }
  // Nothing is animated here: the drawing reflects the new value at once.
  void setOn(bool on, bool animated = false) noexcept;
  [[nodiscard]] Color onTintColor() const noexcept { return onTintColor_; }
  void setOnTintColor(Color color) noexcept { onTintColor_ = color; }

  void drawRect(Rect rect, DrawContext& context) const override;

 private:
  void toggleByTap();

  bool on_ = false;
  Color onTintColor_ = Color::fromRGB255(76, 217, 100);
};

}  // namespace plat::ui
