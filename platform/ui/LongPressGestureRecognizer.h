// LongPressGestureRecognizer: a finger held still for the minimum duration, timed on the main
// run loop's clock. Begins when the time is up, changes as the finger moves, ends when lifted.
#pragma once

#include <memory>

#include "ui/GestureRecognizer.h"

namespace plat {
class Timer;
}

namespace plat::ui {

class LongPressGestureRecognizer : public GestureRecognizer {
 public:
  static constexpr double kAllowableMovement = 10;

  LongPressGestureRecognizer() = default;
  ~LongPressGestureRecognizer() override;
  LongPressGestureRecognizer(const LongPressGestureRecognizer&) = delete;
  LongPressGestureRecognizer& operator=(const LongPressGestureRecognizer&) = delete;

  [[nodiscard]] double minimumPressDuration() const noexcept { return minimumPressDuration_; }
  void setMinimumPressDuration(double seconds) noexcept { minimumPressDuration_ = seconds; }

 protected:
  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void reset() override;

 private:
  double minimumPressDuration_ = 0.5;
  Point start_;
  std::shared_ptr<Timer> timer_;
};

}  // namespace plat::ui
