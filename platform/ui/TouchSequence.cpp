/*
 * Carries one finger from down to up. The constructor picks the nearest enabled control and the
 * recognisers that accept the touch, then delivers the began phase. Each later call builds a Touch
 * in its phase and sends it to the chosen recognisers, then to the view, then to the control.
 */
#include "ui/TouchSequence.h"

#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/View.h"

namespace plat::ui {

TouchSequence::TouchSequence(std::shared_ptr<View> view, Point inRoot) : view_(std::move(view)) {
  // Walks up from the touched view and stops at the first view or ancestor that is a control; if
  // that control is disabled, nothing tracks the touch.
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
  bool cancelsView = false;
  // handle comes before the ||, so every recogniser hears every phase even after one has asked to
  // cancel.
  for (const auto& recognizer : recognizers_) cancelsView = recognizer->handle(touch) || cancelsView;
  if (viewCancelled_) {
    // The view heard the end of this touch already.
  } else if (cancelsView) {
    viewCancelled_ = true;
    // The view is cancelled once, in the phase a recogniser asked for; later phases reach only the
    // recognisers and the control.
    deliverToView({view_, inRoot, TouchPhase::cancelled});
  } else {
    deliverToView(touch);
  }
  // The control always gets the touch's own phase, even after the view was cancelled.
  if (control_) control_->trackTouch(touch);
}

void TouchSequence::deliverToView(const Touch& touch) {
  const std::vector<Touch> touches{touch};
  switch (touch.phase()) {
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
}

}  // namespace plat::ui
