// Control: a view that reports touches and edits to targets. Each target is a function with the
// events it listens to; targets run in the order they were added.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/ControlEvents.h"
#include "ui/ControlState.h"
#include "ui/View.h"

namespace plat::ui {

class Control : public View {
 public:
  using Action = std::function<void(Control&)>;
  using TargetId = std::uint64_t;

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

 protected:
  // After enabled, selected or highlighted changed, for subclasses whose look follows the state.
  virtual void stateDidChange() {}

 private:
  struct Target {
    TargetId id;
    unsigned events;
    Action action;
  };

  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  TargetId nextId_ = 1;
  std::vector<Target> targets_;
};

}  // namespace plat::ui
