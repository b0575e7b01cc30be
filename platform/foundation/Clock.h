// Clock: the time of the platform layer, seconds since 1970 as a double. A real clock reads the
// system time; a manual clock (tests) moves only when advanced, firing the due timers of its run
// loops in time order. The waiting helpers return whether their condition held.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace plat {

class RunLoop;

class Clock {
 public:
  // The process's real clock, shared by every context that runs on real time.
  static std::shared_ptr<Clock> real();
  static std::shared_ptr<Clock> makeManual(double start);

  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  ~Clock();

  bool isManual() const noexcept { return manual_; }
  double now() const noexcept;

  // Manual clocks only. The calling thread's run loops on this clock deliver what is ready,
  // then time jumps to each next due timer in turn (every loop's timer of that moment fires
  // with its loop's context current), until `seconds` have passed. Loops of other threads see
  // the new time on their next pass. A negative amount counts as zero.
  void advance(double seconds);
  // As advance(), stopping as soon as `done` holds (checked whenever the loops fall quiet);
  // moves at most `maxAdvance` seconds.
  [[nodiscard]] bool advanceUntil(const std::function<bool()>& done, double maxAdvance);

  // Any clock. Runs the calling thread's loops on this clock, waiting for their file
  // descriptors and posted functions up to `realTimeout` seconds of real time, until `done`
  // holds. A manual clock keeps its time meanwhile: this is how a test awaits a peer thread
  // or process (a server answering on a socket).
  [[nodiscard]] bool waitUntil(const std::function<bool()>& done, double realTimeout);

 private:
  friend class RunLoop;

  Clock(bool manual, double start);
  void attach(RunLoop* loop);
  void detach(RunLoop* loop);
  // The n-th attached loop that belongs to the calling thread, or nullptr past the last.
  RunLoop* callerLoop(size_t n) const;
  // Lets the calling thread's loops deliver everything ready at the present time.
  void settle();
  std::optional<double> nextFireTime() const;
  bool moveTo(double target, const std::function<bool()>* done);
  void setNow(double seconds);

  const bool manual_;
  std::atomic<double> manualNow_;
  mutable std::mutex mutex_;
  std::vector<RunLoop*> loops_;
};

}  // namespace plat
