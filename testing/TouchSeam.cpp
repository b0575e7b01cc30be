/*
 * Synthesises touches on a view's centre, converted to root coordinates, through TouchSequence:
 * swipes move in two equal steps, double taps are spaced by advancing the main run loop's manual
 * clock, and slider drags go between thumb centres. fire skips touches and drives the recogniser
 * directly.
 */
#include "testing/TouchSeam.h"

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "ui/TouchSequence.h"

namespace jqtest {
namespace {

using plat::ui::Point;
using plat::ui::View;

constexpr double kSwipeLength = 100;
constexpr double kPauseBetweenTaps = 0.1;

Point centreInRoot(const View& view) { return view.convertPoint(view.bounds().center(), nullptr); }

void tapOnce(View& view) {
  const Point at = centreInRoot(view);
  plat::ui::TouchSequence touch(view.shared_from_this(), at);
  touch.end(at);
}

}  // namespace

void fire(plat::ui::GestureRecognizer& recognizer, plat::ui::GestureRecognizer::State state) { recognizer.fire(state); }

void swipe(View& view, plat::ui::SwipeGestureRecognizer::Direction direction) {
  using Swipe = plat::ui::SwipeGestureRecognizer;
  const Point start = centreInRoot(view);
  Point by;
  // Up is negative y; a right swipe from (50, 50) passes (100, 50) and lifts at (150, 50).
  switch (direction) {
    case Swipe::kDirectionRight:
      by = {kSwipeLength, 0};
      break;
    case Swipe::kDirectionLeft:
      by = {-kSwipeLength, 0};
      break;
    case Swipe::kDirectionUp:
      by = {0, -kSwipeLength};
      break;
    case Swipe::kDirectionDown:
      by = {0, kSwipeLength};
      break;
  }
  plat::ui::TouchSequence touch(view.shared_from_this(), start);
  const Point middle{start.x + by.x / 2, start.y + by.y / 2};
  const Point end{start.x + by.x, start.y + by.y};
  touch.moveTo(middle);
  touch.moveTo(end);
  touch.end(end);
}

void doubleTap(View& view) {
  tapOnce(view);
  // Moving the clock between the taps lets a recogniser measure the gap between them.
  plat::RunLoop::main().clock().advance(kPauseBetweenTaps);
  tapOnce(view);
}

void dragSlider(plat::ui::Slider& slider, double value) {
  // Both ends are thumb centres, so the finger travels exactly as far as the thumb moves from the
  // current value to the target.
  const Point from = slider.convertPoint(slider.thumbRectForValue(slider.value()).center(), nullptr);
  const Point to = slider.convertPoint(slider.thumbRectForValue(value).center(), nullptr);
  plat::ui::TouchSequence touch(slider.shared_from_this(), from);
  touch.moveTo(to);
  touch.end(to);
}

}  // namespace jqtest
