// RunLoop: the event loop of one thread (the phone's run loop): timers, file-descriptor sources
// and functions posted from any thread, run by poll(2). Callbacks run on the loop's thread with
// the loop's context current. Run functions report whether anything ran, or whether the awaited
// condition held.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

struct pollfd;

namespace plat {

class AppContext;
class Clock;
class Timer;

class RunLoop {
 public:
  // What a timer or source is scheduled for. A loop runs in Default or Tracking; Common
  // items run in both (as the phone's common modes).
  enum class Mode { Default, Tracking, Common };
  // Bits of `events` and `ready` of file-descriptor sources.
  enum Event : unsigned { Read = 1u, Write = 2u };
  using SourceId = uint64_t;
  using FdCallback = std::function<void(int fd, unsigned ready)>;

  // The loop belongs to the constructing thread. Its callbacks run with `context` current
  // (when given).
  explicit RunLoop(std::shared_ptr<Clock> clock, AppContext* context = nullptr);
  // Scheduled timers are invalidated and pending posted functions dropped unrun.
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // Any thread: where an exception escaping a callback of any loop of the process goes (the
  // fault handler sets it); the loop goes on with its next callback if the hook returns. Without
  // a hook the exception leaves the run function. Returns the hook it replaces.
  using ExceptionHook = void (*)(std::exception_ptr);
  static ExceptionHook setUncaughtExceptionHook(ExceptionHook hook) noexcept;

  // The current context's main run loop, and whether the caller runs on its thread.
  static RunLoop& main();
  static bool isMainThread();

  Clock& clock() noexcept { return *clock_; }
  AppContext* context() const noexcept { return context_; }
  bool isCurrentThread() const noexcept { return std::this_thread::get_id() == thread_; }

  // Any thread: `fn` runs on the loop's next pass, in every mode, in posting order.
  void post(std::function<void()> fn);
  // Any thread: runs `fn` at once on the loop's own thread, else posts it and blocks until it
  // has run (or was dropped because the loop went away).
  void postAndWait(std::function<void()> fn);
  // A one-shot timer; keep the result only to cancel it.
  std::shared_ptr<Timer> postAfter(double delay, std::function<void()> fn, Mode mode = Mode::Default);

  // Watches `fd` for the `events` bits; `callback` gets the ready bits among those enabled. A
  // hang-up or error reports every enabled bit. The loop never closes `fd`; remove the source
  // before closing it. Sources may be changed from any thread and from their own callback.
  SourceId addFdSource(int fd, unsigned events, FdCallback callback, Mode mode);
  void enableEvents(SourceId id, unsigned events);
  void disableEvents(SourceId id, unsigned events);
  void removeSource(SourceId id);

  // Runs passes until stop(). On a manual clock an idle loop blocks only for posted functions
  // and descriptors: its timers fire when the clock is advanced.
  void run(Mode mode = Mode::Default);
  // One pass: waits at most `maxWait` seconds for something to do (never on a manual clock),
  // then runs posted functions, due timers and ready sources. True when a callback ran.
  bool runOnce(double maxWait, Mode mode = Mode::Default);
  // Runs passes until `done` holds or `timeout` seconds of real time have gone by. On a manual
  // clock it waits between passes only for descriptors and posts; time does not move.
  [[nodiscard]] bool runUntil(const std::function<bool()>& done, double timeout, Mode mode = Mode::Default);
  // Any thread: the innermost run() returns after its present pass (when the loop is not
  // running, its next run() returns after one pass).
  void stop();

 private:
  friend class Clock;
  friend class Timer;

  struct Source {
    int fd;
    unsigned events;
    Mode mode;
    std::shared_ptr<FdCallback> callback;
  };
  // Timers in firing order: fire time, then scheduling order.
  using TimerKey = std::pair<double, uint64_t>;

  static bool runsIn(Mode item, Mode running) noexcept { return item == running || item == Mode::Common; }

  // One pass; `maxWait` < 0 waits without limit. On a real clock the wait also ends when the
  // next timer comes due.
  bool pass(Mode mode, double maxWait);
  bool runPosted();
  bool fireDueTimers(Mode mode);
  bool dispatch(const std::vector<struct pollfd>& polled, const std::vector<SourceId>& ids);
  // Appends the wake descriptor and the enabled sources of `mode`; `ids` gets the source of
  // each entry (0 for the wake descriptor).
  void collectPollFds(Mode mode, std::vector<struct pollfd>& fds, std::vector<SourceId>& ids) const;
  std::optional<double> nextFireTime(Mode mode) const;
  void wake() const;
  void drainWake() const;

  // Timer bookkeeping; each locks mutex_ itself (callers may hold the timer's own lock).
  TimerKey addTimer(std::shared_ptr<Timer> timer, double fireTime);
  void removeTimer(TimerKey key);
  TimerKey moveTimer(TimerKey key, double fireTime);

  std::shared_ptr<Clock> clock_;
  AppContext* const context_;
  const std::thread::id thread_;
  int wakeFd_ = -1;
  std::atomic<bool> stopRequested_{false};

  mutable std::mutex mutex_;
  std::deque<std::function<void()>> posted_;
  std::map<TimerKey, std::shared_ptr<Timer>> timers_;
  uint64_t nextTimerSeq_ = 0;
  std::map<SourceId, Source> sources_;
  SourceId nextSourceId_ = 1;
};

}  // namespace plat
