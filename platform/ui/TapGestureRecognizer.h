// TapGestureRecognizer: a finger down and up without wandering, as many times as required, each
// next touch within the tap interval of the last lift on the main run loop's clock; ends once
// per gesture.
#pragma once

#include <memory>

#include "ui/GestureRecognizer.h"

namespace plat {
class Timer;
}

namespace plat::ui {

class TapGestureRecognizer : public GestureRecognizer {
 public:
  // How far, in points, a finger may move before it no longer taps.
  static constexpr double kAllowableMovement = 10;
  // Seconds from a lift to the next touch within which the taps still count as one gesture.
  static constexpr double kMaximumTapInterval = 0.35;

  TapGestureRecognizer() = default;
  ~TapGestureRecognizer() override;
  TapGestureRecognizer(const TapGestureRecognizer&) = delete;
  TapGestureRecognizer& operator=(const TapGestureRecognizer&) = delete;

  [[nodiscard]] int numberOfTapsRequired() const noexcept { return numberOfTapsRequired_; }
  void setNumberOfTapsRequired(int taps) noexcept { numberOfTapsRequired_ = taps; }

 protected:
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void reset() override;

 private:
  int numberOfTapsRequired_ = 1;
  int taps_ = 0;
  Point start_;
  // Fails the gesture when the next tap does not come in time.
  std::shared_ptr<Timer> interval_;
};

}  // namespace plat::ui
