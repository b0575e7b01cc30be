/*
 * Records where and when the touch went down. On each move or lift it checks the elapsed time,
 * then the stroke against each allowed direction: reaching one ends the gesture, and running late
 * fails it.
 */
#include "ui/SwipeGestureRecognizer.h"

#include <array>
#include <cmath>

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"

namespace plat::ui {
namespace {

double now() { return RunLoop::main().clock().now(); }

}  // namespace

void SwipeGestureRecognizer::touchBegan(const Touch& touch) {
  start_ = touch.locationIn(nullptr);
  startTime_ = now();
}

void SwipeGestureRecognizer::touchMoved(const Touch& touch) {
  if (state() != State::possible) return;
  // The time check comes first, so a late move fails even when the finger is already far enough.
  if (now() - startTime_ > kMaximumDuration) {
    setState(State::failed);
  } else if (strokeReaches(touch.locationIn(nullptr))) {
    setState(State::ended);
  }
}

void SwipeGestureRecognizer::touchEnded(const Touch& touch) {
  if (state() != State::possible) return;
  const bool inTime = now() - startTime_ <= kMaximumDuration;
  setState(inTime && strokeReaches(touch.locationIn(nullptr)) ? State::ended : State::failed);
}

bool SwipeGestureRecognizer::strokeReaches(Point at) const {
  struct Axis {
    Direction direction;
    double x;
    double y;
  };
  static constexpr std::array<Axis, 4> kAxes = {{
      {kDirectionRight, 1, 0},
      {kDirectionLeft, -1, 0},
      {kDirectionUp, 0, -1},
      {kDirectionDown, 0, 1},
  }};
  const double dx = at.x - start_.x;
  const double dy = at.y - start_.y;
  for (const Axis& axis : kAxes) {
    if ((direction_ & axis.direction) == 0) continue;
    const double along = dx * axis.x + dy * axis.y;
    // along is the stroke projected onto the direction, and across is its distance off that line;
    // for example, dx 60 and dy 20 against rightward give along 60 and across 20, which passes.
    const double across = std::abs(dx * axis.y - dy * axis.x);
    // Mostly along: the stroke leans less than about 27 degrees off the direction.
    if (along >= kMinimumDistance && across <= along / 2) return true;
  }
  return false;
}

}  // namespace plat::ui
