// Timer: a one-shot or repeating timer on a run loop (the phone's NSTimer). As there, the run
// loop keeps a scheduled timer alive until it is invalidated (a one-shot one: until it fired),
// so dropping the handle does not stop it. Repeating timers keep a fixed schedule: they fire
// at start + k * interval, and fires missed while the loop was busy coalesce into one.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "foundation/RunLoop.h"

namespace plat {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  using Callback = std::function<void(Timer&)>;

  // Fires `interval` seconds from now on `loop`'s clock, when `loop` runs in a mode `mode`
  // covers. A repeating interval under 0.1 ms counts as 0.1 ms.
  static std::shared_ptr<Timer> scheduled(double interval, bool repeats, Callback callback,
                                          RunLoop& loop = RunLoop::main(),
                                          RunLoop::Mode mode = RunLoop::Mode::Default);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Any thread, also from the timer's own callback: it never fires again, and its callback is
  // released (after a running call returns).
  void invalidate();
  bool isValid() const;
  double interval() const noexcept { return interval_; }
  bool repeats() const noexcept { return repeats_; }
  // When it fires next, on its loop's clock; meaningless once invalid.
  double fireDate() const;

 private:
  friend class RunLoop;

  Timer(double interval, bool repeats, RunLoop::Mode mode, Callback callback);
  // Called by the loop when the timer is due at `now`; false when it was invalidated meanwhile.
  bool fire(double now);
  // The loop goes away: the timer becomes invalid without touching the loop.
  void detachFromLoop();

  const double interval_;
  const bool repeats_;
  const RunLoop::Mode mode_;

  mutable std::mutex mutex_;
  bool valid_ = true;
  RunLoop* loop_ = nullptr;
  RunLoop::TimerKey key_{};
  std::shared_ptr<Callback> callback_;
};

}  // namespace plat
