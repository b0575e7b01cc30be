/*
 * Implements Control's state flags, target list and touch tracking. trackTouch turns each touch
 * phase into a highlight change, a call to a subclass tracking hook and then control events.
 * sendActionsForControlEvents hands those events to the targets that listen for them.
 */
#include "ui/Control.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace plat::ui {

Control::Control(Rect frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
  // Setting the same value again does nothing, so stateDidChange runs only on a real change.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  stateDidChange();
}

void Control::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  stateDidChange();
}

// A highlighted, disabled control gives 1 | 2 = 3.
unsigned Control::state() const noexcept {
  unsigned flags = kControlStateNormal;
  if (highlighted_) flags |= kControlStateHighlighted;
  if (!enabled_) flags |= kControlStateDisabled;
  if (selected_) flags |= kControlStateSelected;
  return flags;
}

Control::TargetId Control::addTarget(Action action, unsigned events) {
  // Ids count up from 1 and this control never hands one out twice, so a stale id removes nothing.
  const TargetId id = nextId_++;
  targets_.push_back({id, events, std::move(action)});
  return id;
}

void Control::removeTarget(TargetId id) {
  std::erase_if(targets_, [id](const Target& target) { return target.id == id; });
}

void Control::sendActionsForControlEvents(unsigned events) {
  // Actions may add or remove targets, or drop the last other reference to this control.
  const std::shared_ptr<View> kept = weak_from_this().lock();
  // Ids are gathered before any action runs, so targets added during the pass are left out. Each
  // id is looked up again before its action runs, so a target removed meanwhile is skipped.
  std::vector<TargetId> due;
  for (const Target& target : targets_) {
    if ((target.events & events) != 0) due.push_back(target.id);
  }
  for (const TargetId id : due) {
    const auto at = std::find_if(targets_.begin(), targets_.end(),
                                 [id](const Target& target) { return target.id == id; });
    if (at == targets_.end()) continue;
    // A copy: the action may remove its own target while it runs.
    const Action action = at->action;
    action(*this);
  }
}

void Control::trackTouch(const Touch& touch) {
  // Kept alive through the actions, which may take it out of the tree.
  const std::shared_ptr<View> kept = weak_from_this().lock();
  const Point at = touch.locationIn(this);
  // The bounds grow by 70 points on each side. Contains is half-open, so the grown right and
  // bottom edges count as outside.
  const bool inside = bounds().insetBy(-kTouchMargin, -kTouchMargin).contains(at);
  switch (touch.phase()) {
    case TouchPhase::began:
      // A began touch starts tracking even if one is already being tracked.
      tracking_ = true;
      touchInside_ = true;
      setHighlighted(true);
      beginTracking(at);
      sendActionsForControlEvents(kControlEventTouchDown);
      break;
    case TouchPhase::moved: {
      // Moves, ends and cancels of a finger that is not being tracked are ignored.
      if (!tracking_) return;
      const bool crossed = inside != touchInside_;
      touchInside_ = inside;
      setHighlighted(inside);
      continueTracking(at);
      // Drag enter and exit fire only when the finger crosses the grown edge, not on every move.
      if (crossed) sendActionsForControlEvents(inside ? kControlEventTouchDragEnter : kControlEventTouchDragExit);
      break;
    }
    case TouchPhase::ended:
      if (!tracking_) return;
      tracking_ = false;
      setHighlighted(false);
      endTracking(at);
      // Up inside or outside is decided by where the finger lifts, not by where it last moved.
      sendActionsForControlEvents(inside ? kControlEventTouchUpInside : kControlEventTouchUpOutside);
      break;
    case TouchPhase::cancelled:
      if (!tracking_) return;
      tracking_ = false;
      setHighlighted(false);
      cancelTracking();
      sendActionsForControlEvents(kControlEventTouchCancel);
      break;
  }
}

}  // namespace plat::ui
