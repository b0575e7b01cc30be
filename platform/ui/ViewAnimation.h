// ViewAnimation: one animateWithDuration call while it runs. Its completion runs once: with
// true at start + delay + duration on the main run loop, or with false on the loop's next pass
// after it is interrupted (posted rather than called, so it never runs inside the interrupting
// call's own changes block).
#pragma once

#include <functional>
#include <memory>

#include "foundation/Timer.h"
#include "ui/AnimationOptions.h"

namespace plat::ui {

class ViewAnimation : public std::enable_shared_from_this<ViewAnimation> {
 public:
  using Completion = std::function<void(bool finished)>;

  // Starts now on the main run loop's clock.
  [[nodiscard]] static std::shared_ptr<ViewAnimation> start(double duration, double delay, AnimationOptions options,
                                                            Completion completion);
  ViewAnimation(const ViewAnimation&) = delete;
  ViewAnimation& operator=(const ViewAnimation&) = delete;

  // The animation whose changes block is running on this thread, if any.
  [[nodiscard]] static std::shared_ptr<ViewAnimation> current();
  // Makes this the current animation for the life of the returned guard.
  [[nodiscard]] std::shared_ptr<void> makeCurrent();

  double startTime() const noexcept { return startTime_; }
  double delay() const noexcept { return delay_; }
  double duration() const noexcept { return duration_; }
  const AnimationOptions& options() const noexcept { return options_; }
  bool isRunning() const noexcept { return running_; }
  // Ends it early; its completion gets false. Nothing once it has ended.
  void interrupt();

 private:
  ViewAnimation(double duration, double delay, AnimationOptions options, Completion completion);
  void endTimer();
  void finish(bool finished);

  const double startTime_;
  const double delay_;
  const double duration_;
  const AnimationOptions options_;
  Completion completion_;
  bool running_ = true;
  std::shared_ptr<Timer> end_;
};

}  // namespace plat::ui
