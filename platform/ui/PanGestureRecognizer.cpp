/*
 * Records where a touch began in root coordinates and reports the finger's offset from there,
 * while moving the recognizer's state from possible to began, changed and ended or failed.
 */
#include "ui/PanGestureRecognizer.h"

#include "ui/View.h"

namespace plat::ui {

Point PanGestureRecognizer::translationInView(const View* view) const {
  // The start is kept in root coordinates and converted on each call, so the result follows where
  // the view is now.
  const Point start = view ? view->convertPointFrom(startInRoot_, nullptr) : startInRoot_;
  const Point now = locationInView(view);
  return {now.x - start.x, now.y - start.y};
}

void PanGestureRecognizer::touchBegan(const Touch& touch) { startInRoot_ = touch.locationIn(nullptr); }

void PanGestureRecognizer::touchMoved(const Touch&) {
  if (state() == State::possible) {
    setState(State::began);
  } else if (isActive()) {
    setState(State::changed);
  }
}

void PanGestureRecognizer::touchEnded(const Touch&) { setState(isActive() ? State::ended : State::failed); }

}  // namespace plat::ui
