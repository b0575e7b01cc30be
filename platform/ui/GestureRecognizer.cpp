/*
 * Turns the phases of one touch into gesture states for a subclass and its targets. handle()
 * records the touch, passes each phase to the subclass hooks and, when the finger lifts, either
 * keeps waiting for another touch (still possible) or restarts. Subclasses call setState, which
 * holds began or ended in deferred_ while a required recogniser is still in a gesture. apply()
 * stores the state, tells dependents on failure or recognition, runs targets and restarts once
 * finished. A dependent replays its deferred state when its required recogniser fails, and fails
 * when that recogniser recognises.
 */
#include "ui/GestureRecognizer.h"

#include "ui/GestureRecognizerDelegate.h"

namespace plat::ui {
namespace {

// Began and ended both count as recognition, so a tap may go straight from possible to ended.
bool recognizes(GestureRecognizer::State state) {
  return state == GestureRecognizer::State::began || state == GestureRecognizer::State::ended;
}

// The states after which the recogniser returns to possible.
bool finishes(GestureRecognizer::State state) {
  using State = GestureRecognizer::State;
  return state == State::ended || state == State::cancelled || state == State::failed;
}

}  // namespace

// Before any touch this gives Point{}.
Point GestureRecognizer::locationInView(const View* view) const { return last_ ? last_->locationIn(view) : Point{}; }

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
  // A single weak slot: a second call replaces the required recogniser, and the weak links keep
  // the pair from owning each other.
  required_ = other;
  other->dependents_.push_back(weak_from_this());
}

bool GestureRecognizer::shouldReceive(const Touch& touch) {
  const auto delegate = delegate_.lock();
  // No delegate, or one already destroyed, lets every touch through.
  return !delegate || delegate->shouldReceiveTouch(*this, touch);
}

bool GestureRecognizer::handle(const Touch& touch) {
  // A target or a dependent may drop the last other reference to this recogniser.
  const auto kept = weak_from_this().lock();
  // Stored before the hooks run, so locationInView inside them sees this touch.
  last_ = touch;
  switch (touch.phase()) {
    case TouchPhase::began:
      touching_ = true;
      waitingForTouch_ = false;
      recognizedInTouch_ = false;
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
  // Read before restart() clears recognizedInTouch_, so a tap recognised on its ended phase still
  // returns true.
  const bool cancels = recognizedInTouch_ && cancelsTouchesInView_;
  if (touch.phase() == TouchPhase::ended || touch.phase() == TouchPhase::cancelled) {
    touching_ = false;
    // Still possible at lift: waitingForTouch_ keeps inGesture() true so dependents go on waiting.
    // Otherwise restart here, since apply() skipped it while touching_ was set.
    if (state_ == State::possible) {
      waitingForTouch_ = true;
    } else {
      restart();
    }
  }
  return cancels;
}

// Skips the wait for a required recogniser.
void GestureRecognizer::fire(State state) { apply(state); }

void GestureRecognizer::touchCancelled() {
  // Ended, cancelled or failed states are left as they are.
  if (isActive()) {
    setState(State::cancelled);
  } else if (state_ == State::possible) {
    setState(State::failed);
  }
}

void GestureRecognizer::setState(State state) {
  // Only began or ended, and only from possible, are held; a later deferral replaces an earlier
  // one.
  if (state_ == State::possible && recognizes(state) && waitsForRequired()) {
    deferred_ = state;
    return;
  }
  apply(state);
}

void GestureRecognizer::apply(State state) {
  const auto kept = weak_from_this().lock();
  state_ = state;
  // Outside a touch, as through fire(), this becomes false.
  if (recognizes(state)) recognizedInTouch_ = touching_;
  // Dependents hear of failed, began and ended only, never of changed or cancelled.
  if (state == State::failed || recognizes(state)) {
    deferred_.reset();
    // Copied: a dependent may require another recogniser as it runs.
    const auto dependents = dependents_;
    for (const auto& weak : dependents) {
      if (const auto dependent = weak.lock()) {
        if (state == State::failed) {
          dependent->requiredDidFail();
        } else {
          dependent->requiredDidRecognize();
        }
      }
    }
  }
  if (state != State::failed && state != State::possible) {
    // Copied: a target may add another.
    const auto targets = targets_;
    for (const auto& target : targets) target(*this);
  }
  // Within a touch the final state holds until the finger lifts.
  if (!touching_ && finishes(state_)) restart();
}

void GestureRecognizer::restart() {
  state_ = State::possible;
  waitingForTouch_ = false;
  recognizedInTouch_ = false;
  deferred_.reset();
  requiredFailed_ = false;
  // The subclass hook runs after the base state is cleared.
  reset();
}

bool GestureRecognizer::inGesture() const noexcept {
  // A held deferred state counts, so this recogniser's own dependents keep waiting too.
  return touching_ || waitingForTouch_ || deferred_ || state_ != State::possible;
}

bool GestureRecognizer::waitsForRequired() const {
  const auto required = required_.lock();
  // An expired required recogniser, or one that already failed in this gesture, holds nothing
  // back.
  return required && !requiredFailed_ && required->inGesture();
}

void GestureRecognizer::requiredDidFail() {
  // A failure outside this recogniser's gesture leaves requiredFailed_ unset.
  if (!inGesture()) return;
  requiredFailed_ = true;
  // Through apply(), not setState(), so the state is not held again.
  if (deferred_) apply(*deferred_);
}

void GestureRecognizer::requiredDidRecognize() {
  // Only a gesture still possible is failed; one already begun goes on.
  if (state_ == State::possible && inGesture()) apply(State::failed);
}

}  // namespace plat::ui
