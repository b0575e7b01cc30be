/*
 * Timers hold their callback through a shared pointer and sit in a run loop's ordered timer map,
 * keeping the key (fire time, sequence) that moves or removes their entry. fire, called with the
 * current time, reschedules or unregisters the timer under its own mutex, then calls the callback
 * outside the lock.
 */
#include "foundation/Timer.h"

#include <algorithm>
#include <cmath>

#include "foundation/Clock.h"

namespace plat {
namespace {

constexpr double kShortestRepeat = 0.0001;

}  // namespace

Timer::Timer(double interval, bool repeats, RunLoop::Mode mode, Callback callback)
    : interval_(interval),
      repeats_(repeats),
      mode_(mode),
      callback_(std::make_shared<Callback>(std::move(callback))) {}

Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::scheduled(double interval, bool repeats, Callback callback, RunLoop& loop,
                                        RunLoop::Mode mode) {
  interval = std::max(interval, repeats ? kShortestRepeat : 0.0);
  std::shared_ptr<Timer> timer(new Timer(interval, repeats, mode, std::move(callback)));
  // Held while registering, so a fire from the loop's thread waits until loop_ and key_ are set.
  std::lock_guard lock(timer->mutex_);
  timer->loop_ = &loop;
  timer->key_ = loop.addTimer(timer, loop.clock().now() + interval);
  return timer;
}

void Timer::invalidate() {
  std::shared_ptr<Callback> callback;  // released after the lock, and after a running call
  std::lock_guard lock(mutex_);
  if (!valid_) return;
  valid_ = false;
  if (loop_) loop_->removeTimer(key_);
  loop_ = nullptr;
  callback = std::move(callback_);
}

bool Timer::isValid() const {
  std::lock_guard lock(mutex_);
  return valid_;
}

double Timer::fireDate() const {
  std::lock_guard lock(mutex_);
  return key_.first;
}

bool Timer::fire(double now) {
  std::shared_ptr<Callback> callback;
  {
    std::lock_guard lock(mutex_);
    if (!valid_ || !loop_) return false;
    // Rescheduled before the call, so a run loop nested in the callback cannot fire it again.
    if (repeats_) {
      const double scheduledAt = key_.first;
      // Skips missed periods on the original grid: scheduled at 10, interval 2, now 15 gives 10 +
      // 2 * 3 = 16.
      double next = scheduledAt + interval_ * (std::floor((now - scheduledAt) / interval_) + 1);
      // Guards against rounding leaving next at or before now.
      if (next <= now) next += interval_;
      key_ = loop_->moveTimer(key_, next);
    } else {
      loop_->removeTimer(key_);
      loop_ = nullptr;
    }
    callback = callback_;
  }
  (*callback)(*this);
  if (!repeats_) invalidate();
  return true;
}

// Unlike invalidate, leaves the loop's timer map untouched.
void Timer::detachFromLoop() {
  std::shared_ptr<Callback> callback;
  std::lock_guard lock(mutex_);
  valid_ = false;
  loop_ = nullptr;
  callback = std::move(callback_);
}

}  // namespace plat
