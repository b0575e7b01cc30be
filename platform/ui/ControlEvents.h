#pragma once

namespace plat::ui {

// What a control reports to its targets; a target listens to any combination.
enum ControlEvents : unsigned {
  kControlEventTouchDown = 1U << 0,
  kControlEventTouchUpInside = 1U << 1,
  kControlEventTouchUpOutside = 1U << 2,
  kControlEventValueChanged = 1U << 3,
  kControlEventEditingDidBegin = 1U << 4,
  kControlEventEditingChanged = 1U << 5,
  kControlEventEditingDidEnd = 1U << 6,
};

}  // namespace plat::ui
