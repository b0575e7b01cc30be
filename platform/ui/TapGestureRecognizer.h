// TapGestureRecognizer: a finger down and up without wandering; ends once per tap.
#pragma once

#include "ui/GestureRecognizer.h"

namespace plat::ui {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  // How far, in points, a finger may move before it no longer taps.
  static constexpr double kAllowableMovement = 10;

 protected:
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;

 private:
  Point start_;
};

}  // namespace plat::ui
