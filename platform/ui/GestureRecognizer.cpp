#include "ui/GestureRecognizer.h"

#include "ui/GestureRecognizerDelegate.h"

namespace plat::ui {

Point GestureRecognizer::locationInView(const View* view) const { return last_ ? last_->locationIn(view) : Point{}; }

bool GestureRecognizer::shouldReceive(const Touch& touch) {
  const auto delegate = delegate_.lock();
  return !delegate || delegate->shouldReceiveTouch(*this, touch);
}

void GestureRecognizer::handle(const Touch& touch) {
  last_ = touch;
  switch (touch.phase()) {
    case TouchPhase::began:
      touchBegan(touch);
      break;
    case TouchPhase::moved:
      touchMoved(touch);
      break;
    case TouchPhase::ended:
      touchEnded(touch);
      break;
    case TouchPhase::cancelled:
      touchCancelled();
      break;
  }
  if (touch.phase() == TouchPhase::ended || touch.phase() == TouchPhase::cancelled) {
    state_ = State::possible;
    reset();
  }
}

void GestureRecognizer::touchCancelled() {
  if (isActive()) setState(State::cancelled);
}

void GestureRecognizer::setState(State state) {
  state_ = state;
  if (state == State::failed || state == State::possible) return;
  // Copied: a target may add another.
  const auto targets = targets_;
  for (const auto& target : targets) target(*this);
}

}  // namespace plat::ui
