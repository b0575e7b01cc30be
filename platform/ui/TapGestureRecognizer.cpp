#include "ui/TapGestureRecognizer.h"

#include <cmath>

namespace plat::ui {

void TapGestureRecognizer::touchBegan(const Touch& touch) { start_ = touch.locationIn(nullptr); }

void TapGestureRecognizer::touchMoved(const Touch& touch) {
  const Point at = touch.locationIn(nullptr);
  if (state() == State::possible && std::hypot(at.x - start_.x, at.y - start_.y) > kAllowableMovement) {
    setState(State::failed);
  }
}

void TapGestureRecognizer::touchEnded(const Touch&) {
  if (state() == State::possible) setState(State::ended);
}

}  // namespace plat::ui
