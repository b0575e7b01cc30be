/*
 * Runs one thread's event loop: posted functions, timers ordered by fire time and sequence number,
 * and descriptor sources watched with poll, plus an eventfd that other threads write to cut a poll
 * short. Each pass enters the loop's context and picks a wait. It then polls and runs posted
 * functions, due timers and ready descriptors in that order, calling user code outside the mutex
 * through guarded. On a manual clock no pass waits for timers, since the Clock moves time itself.
 */
#include "foundation/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <limits>
#include <string>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/SystemLog.h"
#include "foundation/Timer.h"

namespace plat {
namespace {

std::atomic<RunLoop::ExceptionHook> gExceptionHook{nullptr};

// Runs one callback of a pass, handing an exception it lets escape to the process's hook.
template <class Fn>
void guarded(Fn&& fn) {
  // With no hook installed, the exception escapes the pass and reaches the loop's caller.
  try {
    fn();
  } catch (...) {
    const RunLoop::ExceptionHook hook = gExceptionHook.load();
    if (!hook) throw;
    hook(std::current_exception());
  }
}

int pollMillis(double seconds) {
  if (seconds < 0) return -1;
  // A negative wait means block without limit (-1). Otherwise milliseconds round up, so a timer
  // due in 1.2 ms waits 2 ms rather than waking early, and very long waits clamp to INT_MAX.
  return static_cast<int>(std::min(std::ceil(seconds * 1000), double(std::numeric_limits<int>::max())));
}

unsigned readyBits(short revents, unsigned enabled) {
  unsigned ready = 0;
  if (revents & POLLIN) ready |= RunLoop::Read;
  if (revents & POLLOUT) ready |= RunLoop::Write;
  // An error or hang-up counts as every enabled event, so the callback's own read or write meets
  // the failure. With only Read enabled, POLLHUP gives Read.
  if (revents & (POLLERR | POLLHUP)) ready |= enabled;
  return ready & enabled;
}

short pollEvents(unsigned events) {
  short bits = 0;
  if (events & RunLoop::Read) bits |= POLLIN;
  if (events & RunLoop::Write) bits |= POLLOUT;
  return bits;
}

}  // namespace

RunLoop::RunLoop(std::shared_ptr<Clock> clock, AppContext* context)
    : clock_(std::move(clock)), context_(context), thread_(std::this_thread::get_id()) {
  // Non-blocking, so that neither a full counter in wake() nor an empty one in drainWake() can
  // stall the thread.
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) {
    systemLog(std::string("RunLoop: eventfd failed: ") + std::strerror(errno));
    std::abort();
  }
  clock_->attach(this);
}

RunLoop::~RunLoop() {
  // Detached first, so the Clock no longer reaches this loop while it is being torn down.
  clock_->detach(this);
  {
    // Released here, while the loop is whole: their captures may still call into it.
    std::map<TimerKey, std::shared_ptr<Timer>> timers;
    std::deque<std::function<void()>> posted;
    std::map<SourceId, Source> sources;
    {
      std::lock_guard lock(mutex_);
      timers.swap(timers_);
      posted.swap(posted_);
      sources.swap(sources_);
    }
    for (auto& [key, timer] : timers) timer->detachFromLoop();
  }
  ::close(wakeFd_);
}

RunLoop::ExceptionHook RunLoop::setUncaughtExceptionHook(ExceptionHook hook) noexcept {
  return gExceptionHook.exchange(hook);
}

RunLoop& RunLoop::main() { return AppContext::current().mainRunLoop(); }

bool RunLoop::isMainThread() {
  AppContext* context = AppContext::currentOrNull();
  return context && context->mainRunLoop().isCurrentThread();
}

void RunLoop::post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(fn));
  }
  wake();
}

void RunLoop::postAndWait(std::function<void()> fn) {
  if (isCurrentThread()) {
    // On the loop's own thread, waiting would block the only thread that could run fn, so fn runs
    // here at once within the loop's context.
    std::optional<AppContext::Scope> scope;
    if (context_) scope.emplace(*context_);
    fn();
    return;
  }
  // The promise goes with the posted function: if the loop drops it unrun, the waiter is
  // released by the broken promise.
  auto ran = std::make_shared<std::promise<void>>();
  std::future<void> finished = ran->get_future();
  post([ran, fn = std::move(fn)] {
    fn();
    ran->set_value();
  });
  // Drops the waiter's reference, so the posted function holds the only one.
  ran.reset();
  try {
    finished.get();
  } catch (const std::future_error&) {
    systemLog("RunLoop: a function posted with postAndWait was dropped unrun");
  }
}

std::shared_ptr<Timer> RunLoop::postAfter(double delay, std::function<void()> fn, Mode mode) {
  return Timer::scheduled(
      std::max(delay, 0.0), false, [fn = std::move(fn)](Timer&) { fn(); }, *this, mode);
}

RunLoop::SourceId RunLoop::addFdSource(int fd, unsigned events, FdCallback callback, Mode mode) {
  SourceId id;
  {
    std::lock_guard lock(mutex_);
    id = nextSourceId_++;
    // Events other than Read and Write are dropped. The callback sits in a shared_ptr so that
    // dispatch can call it outside the lock even if the source is removed meanwhile.
    sources_.emplace(
        id, Source{fd, events & (Read | Write), mode, std::make_shared<FdCallback>(std::move(callback))});
  }
  // The loop's own thread picks up new sources at its next pass; another thread must cut a running
  // poll short so the new descriptor joins it.
  if (!isCurrentThread()) wake();
  return id;
}

void RunLoop::enableEvents(SourceId id, unsigned events) {
  {
    std::lock_guard lock(mutex_);
    auto found = sources_.find(id);
    if (found == sources_.end()) return;
    found->second.events |= events & (Read | Write);
  }
  if (!isCurrentThread()) wake();
}

void RunLoop::disableEvents(SourceId id, unsigned events) {
  // No wake is needed: a poll still watching a disabled event may report it, but readyBits masks
  // it out.
  std::lock_guard lock(mutex_);
  auto found = sources_.find(id);
  if (found != sources_.end()) found->second.events &= ~events;
}

void RunLoop::removeSource(SourceId id) {
  std::shared_ptr<FdCallback> callback;  // released outside the lock: it may own anything
  std::lock_guard lock(mutex_);
  auto found = sources_.find(id);
  if (found == sources_.end()) return;
  callback = std::move(found->second.callback);
  sources_.erase(found);
}

void RunLoop::run(Mode mode) {
  const bool manual = clock_->isManual();
  bool ran = true;
  for (;;) {
    // On a manual clock, a pass that ran something is followed by a non-waiting pass, and an idle
    // pass by one that blocks until a post or descriptor arrives. On a real clock, pass bounds the
    // -1 wait by the next timer.
    ran = pass(mode, manual && ran ? 0 : -1);
    // exchange clears the request, so a later run() starts afresh; a stop() is seen only once the
    // current pass ends.
    if (stopRequested_.exchange(false)) return;
  }
}

bool RunLoop::runOnce(double maxWait, Mode mode) {
  return pass(mode, clock_->isManual() ? 0 : std::max(maxWait, 0.0));
}

bool RunLoop::runUntil(const std::function<bool()>& done, double timeout, Mode mode) {
  using namespace std::chrono;
  const auto deadline =
      steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(timeout));
  const bool manual = clock_->isManual();
  bool ran = true;
  for (;;) {
    // Checked before every pass, so a condition that already holds returns true at once, even with
    // a timeout of 0.
    if (done()) return true;
    const double remaining = duration<double>(deadline - steady_clock::now()).count();
    if (remaining <= 0) return false;
    // On a manual clock only descriptors and posts can bring work, so wait after an idle pass.
    ran = pass(mode, manual && ran ? 0 : remaining);
  }
}

void RunLoop::stop() {
  stopRequested_ = true;
  wake();
}

bool RunLoop::pass(Mode mode, double maxWait) {
  std::optional<AppContext::Scope> scope;
  if (context_) scope.emplace(*context_);

  double wait = maxWait;
  {
    std::lock_guard lock(mutex_);
    if (!posted_.empty()) wait = 0;
  }
  if (wait != 0 && !clock_->isManual()) {
    if (const std::optional<double> next = nextFireTime(mode)) {
      const double untilDue = std::max(*next - clock_->now(), 0.0);
      // Example: a maxWait of -1 and a timer due in 0.25 s give a wait of 0.25, which becomes 250
      // ms of poll.
      wait = wait < 0 ? untilDue : std::min(wait, untilDue);
    }
  }

  std::vector<pollfd> fds;
  std::vector<SourceId> ids;
  collectPollFds(mode, fds, ids);
  if (::poll(fds.data(), fds.size(), pollMillis(wait)) < 0) {
    // A failed poll, such as one interrupted by a signal, reports nothing ready; posted functions
    // and timers still run.
    for (pollfd& entry : fds) entry.revents = 0;
  }
  if (fds[0].revents & POLLIN) drainWake();

  bool ran = runPosted();
  ran = fireDueTimers(mode) || ran;
  ran = dispatch(fds, ids) || ran;
  return ran;
}

bool RunLoop::runPosted() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(posted_);
  }
  // Functions posted while these run wait for the next pass, so a function that posts
  // itself cannot starve the loop.
  for (std::function<void()>& fn : batch) guarded(fn);
  return !batch.empty();
}

bool RunLoop::fireDueTimers(Mode mode) {
  uint64_t scheduledBefore;
  {
    std::lock_guard lock(mutex_);
    scheduledBefore = nextTimerSeq_;
  }
  bool fired = false;
  for (;;) {
    const double now = clock_->now();
    std::shared_ptr<Timer> due;
    {
      std::lock_guard lock(mutex_);
      for (const auto& [key, timer] : timers_) {
        if (key.first > now) break;
        // Timers scheduled or rescheduled during this pass wait for the next one.
        if (key.second < scheduledBefore && runsIn(timer->mode_, mode)) {
          due = timer;
          break;
        }
      }
    }
    if (!due) return fired;
    // fire runs outside the lock, so it may reschedule or remove timers, and the scan then
    // restarts from the earliest key. A timer rescheduled here gets a sequence number at or above
    // scheduledBefore, so this pass skips it.
    guarded([&] { fired = due->fire(now) || fired; });
  }
}

bool RunLoop::dispatch(const std::vector<pollfd>& polled, const std::vector<SourceId>& ids) {
  bool ran = false;
  for (size_t i = 1; i < polled.size(); ++i) {
    if (polled[i].revents == 0) continue;
    std::shared_ptr<FdCallback> callback;
    unsigned ready = 0;
    {
      std::lock_guard lock(mutex_);
      auto found = sources_.find(ids[i]);
      // An earlier callback of this pass may have removed or changed the source.
      if (found == sources_.end()) continue;
      Source& source = found->second;
      if (polled[i].revents & POLLNVAL) {
        systemLog("RunLoop: descriptor " + std::to_string(source.fd) + " is not open; its source stops");
        // Clearing its events keeps the source out of later polls without removing it.
        source.events = 0;
        continue;
      }
      ready = readyBits(polled[i].revents, source.events);
      if (ready == 0) continue;
      callback = source.callback;
    }
    // Called outside the lock with its own copy of the callback, so it may add, change or remove
    // sources, itself included.
    guarded([&] { (*callback)(polled[i].fd, ready); });
    ran = true;
  }
  return ran;
}

void RunLoop::collectPollFds(Mode mode, std::vector<pollfd>& fds, std::vector<SourceId>& ids) const {
  fds.push_back(pollfd{wakeFd_, POLLIN, 0});
  ids.push_back(0);
  std::lock_guard lock(mutex_);
  for (const auto& [id, source] : sources_) {
    // A source with nothing enabled stays out: poll would report its hang-up regardless.
    if (source.events == 0 || !runsIn(source.mode, mode)) continue;
    fds.push_back(pollfd{source.fd, pollEvents(source.events), 0});
    ids.push_back(id);
  }
}

std::optional<double> RunLoop::nextFireTime(Mode mode) const {
  std::lock_guard lock(mutex_);
  for (const auto& [key, timer] : timers_) {
    if (runsIn(timer->mode_, mode)) return key.first;
  }
  return std::nullopt;
}

void RunLoop::wake() const {
  const uint64_t one = 1;
  // A full counter already means "wake up"; nothing else can fail here.
  [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void RunLoop::drainWake() const {
  uint64_t count;
  // Reading an eventfd returns its count and resets it to zero, so poll stops seeing it readable
  // until the next wake.
  [[maybe_unused]] const ssize_t n = ::read(wakeFd_, &count, sizeof count);
}

RunLoop::TimerKey RunLoop::addTimer(std::shared_ptr<Timer> timer, double fireTime) {
  TimerKey key;
  {
    std::lock_guard lock(mutex_);
    // The sequence number orders timers with equal fire times by when they were scheduled, and it
    // lets fireDueTimers recognise timers scheduled during its pass.
    key = {fireTime, nextTimerSeq_++};
    timers_.emplace(key, std::move(timer));
  }
  // Another thread may be blocked in poll with a wait computed before this timer existed.
  if (!isCurrentThread()) wake();
  return key;
}

void RunLoop::removeTimer(TimerKey key) {
  std::shared_ptr<Timer> timer;  // the caller still holds the timer, so this is never the last
  std::lock_guard lock(mutex_);
  auto found = timers_.find(key);
  if (found == timers_.end()) return;
  timer = std::move(found->second);
  timers_.erase(found);
}

RunLoop::TimerKey RunLoop::moveTimer(TimerKey key, double fireTime) {
  std::lock_guard lock(mutex_);
  // `key` must be present in timers_. The node is rekeyed in place, keeping its Timer, and it
  // takes a fresh sequence number, as a newly scheduled timer would.
  auto node = timers_.extract(key);
  node.key() = {fireTime, nextTimerSeq_++};
  const TimerKey moved = node.key();
  timers_.insert(std::move(node));
  return moved;
}

}  // namespace plat
