// AlertViewDelegate: what an alert tells its owner about a tapped button. Only the click is
// required; the dismissal callbacks default to nothing.
#pragma once

#include <cstdint>

namespace plat::ui {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView& alert, std::int64_t index) = 0;
  virtual void willDismissWithButtonIndex(AlertView& /*alert*/, std::int64_t /*index*/) {}
  virtual void didDismissWithButtonIndex(AlertView& /*alert*/, std::int64_t /*index*/) {}
};

}  // namespace plat::ui
