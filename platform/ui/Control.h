// Control: a view that reports touches and edits to targets. Each target is a function with the
// events it listens to; targets run in the order they were added.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/ControlEvents.h"
#include "ui/ControlState.h"
#include "ui/Touch.h"
#include "ui/View.h"

namespace plat::ui {

class Control : public View {
 public:
  using Action = std::function<void(Control&)>;
  using TargetId = std::uint64_t;
  // How far past its bounds a finger still counts as on the control, as on the phone.
  static constexpr double kTouchMargin = 70;

  explicit Control(Rect frame);

  [[nodiscard]] bool isEnabled() const noexcept { return enabled_; }
  void setEnabled(bool enabled);
  [[nodiscard]] bool isSelected() const noexcept { return selected_; }
  void setSelected(bool selected);
  [[nodiscard]] bool isHighlighted() const noexcept { return highlighted_; }
  void setHighlighted(bool highlighted);
  // The flags above as one ControlState value.
  [[nodiscard]] unsigned state() const noexcept;

  // `events` is a mask of ControlEvents. The id removes the target again.
  [[nodiscard]] TargetId addTarget(Action action, unsigned events);
  void removeTarget(TargetId id);
  // Runs every target listening to any of `events`. A target removed by an earlier one in the
  // same pass does not run; one added does not run until the next pass.
  void sendActionsForControlEvents(unsigned events);

  // Follows one finger that began on this control or a view under it, through every phase:
  // touch down, drag exit and enter as it crosses the bounds grown by kTouchMargin (highlighted
  // while within them), then up inside or outside by where it lifts, or touch cancel.
  void trackTouch(const Touch& touch);
  [[nodiscard]] bool isTracking() const noexcept { return tracking_; }

 protected:
  // After enabled, selected or highlighted changed, for subclasses whose look follows the state.
  virtual void stateDidChange() {}
  // For controls that follow the finger itself; points are in the control's bounds coordinates.
  // Each runs before the events of its phase are sent.
  virtual void beginTracking(Point /*at*/) {}
  virtual void continueTracking(Point /*at*/) {}
  virtual void endTracking(Point /*at*/) {}
  virtual void cancelTracking() {}

 private:
  struct Target {
    TargetId id;
    unsigned events;
    Action action;
  };

  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  // Whether the tracked finger is within the grown bounds.
  bool touchInside_ = false;
  TargetId nextId_ = 1;
  std::vector<Target> targets_;
};

}  // namespace plat::ui
