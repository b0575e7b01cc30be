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
  // A tracked finger left, or came back into, the control's bounds grown by the touch margin.
  kControlEventTouchDragExit = 1U << 7,
  kControlEventTouchDragEnter = 1U << 8,
  kControlEventTouchCancel = 1U << 9,
};

}  // namespace plat::ui
