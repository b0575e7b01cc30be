/*
 * Counts taps within one gesture: a new touch cancels any pending interval timer and records where
 * it began, moving past the allowance fails the gesture, and each lift adds a tap, ending the
 * gesture once enough have come. reset clears the timer and the count.
 */
#include "ui/TapGestureRecognizer.h"

#include <cmath>

#include "foundation/RunLoop.h"
#include "foundation/Timer.h"

namespace plat::ui {

// The loop keeps a scheduled timer alive, and its callback points at this recogniser.
TapGestureRecognizer::~TapGestureRecognizer() { reset(); }

void TapGestureRecognizer::touchBegan(const Touch& touch) {
  if (interval_) interval_->invalidate();
  interval_.reset();
  start_ = touch.locationIn(nullptr);
}

void TapGestureRecognizer::touchMoved(const Touch& touch) {
  const Point at = touch.locationIn(nullptr);
  if (state() == State::possible && std::hypot(at.x - start_.x, at.y - start_.y) > kAllowableMovement) {
    setState(State::failed);
  }
}

void TapGestureRecognizer::touchEnded(const Touch&) {
  if (state() != State::possible) return;
  if (++taps_ >= numberOfTapsRequired_) {
    setState(State::ended);
    return;
  }
  // Fails the gesture unless the next touch cancels this timer first.
  interval_ = RunLoop::main().postAfter(kMaximumTapInterval, [this] {
    interval_.reset();
    setState(State::failed);
  });
}

void TapGestureRecognizer::reset() {
  if (interval_) interval_->invalidate();
  interval_.reset();
  taps_ = 0;
}

}  // namespace plat::ui
