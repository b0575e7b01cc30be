#include "ui/TouchSequence.h"

#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/View.h"

namespace plat::ui {

TouchSequence::TouchSequence(std::shared_ptr<View> view, Point inRoot) : view_(std::move(view)) {
  for (auto at = view_; at && !control_; at = at->superview()) control_ = std::dynamic_pointer_cast<Control>(at);
  if (control_ && !control_->isEnabled()) control_.reset();
  const Touch touch{view_, inRoot, TouchPhase::began};
  // Chosen once: the delegate's answer holds for the whole touch.
  for (auto at = view_; at; at = at->superview()) {
    for (const auto& recognizer : at->gestureRecognizers()) {
      if (recognizer->shouldReceive(touch)) recognizers_.push_back(recognizer);
    }
  }
  deliver(inRoot, TouchPhase::began);
}

void TouchSequence::moveTo(Point inRoot) { deliver(inRoot, TouchPhase::moved); }

void TouchSequence::end(Point inRoot) { deliver(inRoot, TouchPhase::ended); }

void TouchSequence::cancel(Point inRoot) { deliver(inRoot, TouchPhase::cancelled); }

void TouchSequence::deliver(Point inRoot, TouchPhase phase) {
  const Touch touch{view_, inRoot, phase};
  for (const auto& recognizer : recognizers_) recognizer->handle(touch);
  const std::vector<Touch> touches{touch};
  switch (phase) {
    case TouchPhase::began:
      view_->touchesBegan(touches);
      break;
    case TouchPhase::moved:
      view_->touchesMoved(touches);
      break;
    case TouchPhase::ended:
      view_->touchesEnded(touches);
      break;
    case TouchPhase::cancelled:
      view_->touchesCancelled(touches);
      break;
  }
  if (control_) updateControl(touch);
}

void TouchSequence::updateControl(const Touch& touch) {
  switch (touch.phase()) {
    case TouchPhase::began:
      control_->setHighlighted(true);
      control_->sendActionsForControlEvents(kControlEventTouchDown);
      break;
    case TouchPhase::moved:
      control_->setHighlighted(control_->pointInside(touch.locationIn(control_.get())));
      break;
    case TouchPhase::ended: {
      control_->setHighlighted(false);
      const bool inside = control_->pointInside(touch.locationIn(control_.get()));
      control_->sendActionsForControlEvents(inside ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
      break;
    }
    case TouchPhase::cancelled:
      control_->setHighlighted(false);
      break;
  }
}

}  // namespace plat::ui
