#pragma once

namespace plat::ui {

// A control's state as flags; normal is none of them. Per-state looks are keyed by these.
enum ControlState : unsigned {
  kControlStateNormal = 0,
  kControlStateHighlighted = 1U << 0,
  kControlStateDisabled = 1U << 1,
  kControlStateSelected = 1U << 2,
};

}  // namespace plat::ui
