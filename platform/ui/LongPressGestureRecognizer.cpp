/*
 * Tracks one touch: touchBegan records where it started and posts a delayed block on the main run
 * loop that begins a still-possible gesture. An early move past kAllowableMovement fails it; reset
 * cancels the pending block.
 */
#include "ui/LongPressGestureRecognizer.h"

#include <cmath>

#include "foundation/RunLoop.h"
#include "foundation/Timer.h"

namespace plat::ui {

// The loop keeps a scheduled timer alive, and its callback points at this recogniser.
LongPressGestureRecognizer::~LongPressGestureRecognizer() { reset(); }

void LongPressGestureRecognizer::touchBegan(const Touch& touch) {
  start_ = touch.locationIn(nullptr);
  timer_ = RunLoop::main().postAfter(minimumPressDuration_, [this] {
    timer_.reset();
    // A gesture that failed or ended in the meantime is left as it is.
    if (state() == State::possible) setState(State::began);
  });
}

void LongPressGestureRecognizer::touchMoved(const Touch& touch) {
  const Point at = touch.locationIn(nullptr);
  if (isActive()) {
    setState(State::changed);
  } else if (state() == State::possible && std::hypot(at.x - start_.x, at.y - start_.y) > kAllowableMovement) {
    setState(State::failed);
    reset();
  }
}

void LongPressGestureRecognizer::touchEnded(const Touch&) {
  setState(isActive() ? State::ended : State::failed);
}

void LongPressGestureRecognizer::reset() {
  if (timer_) timer_->invalidate();
  timer_.reset();
}

}  // namespace plat::ui
