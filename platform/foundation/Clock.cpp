#include "foundation/Clock.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "foundation/RunLoop.h"
#include "foundation/SystemLog.h"

namespace plat {
namespace {

// A loop that is still busy after this many rounds at one moment is stuck in a cycle of
// posts or an always-ready source; time then moves on rather than hanging the test.
constexpr int kMaxSettleRounds = 100000;
// waitUntil polls in slices no longer than this: a condition that another thread makes true
// (a server recording what it took) wakes none of our descriptors.
constexpr double kWaitSliceSeconds = 0.01;

void requireManual(bool manual, const char* what) {
  if (manual) return;
  systemLog(std::string("Clock: ") + what + " needs a manual clock");
  std::abort();
}

}  // namespace

Clock::Clock(bool manual, double start) : manual_(manual), manualNow_(start) {}

Clock::~Clock() = default;

std::shared_ptr<Clock> Clock::real() {
  static const std::shared_ptr<Clock> clock(new Clock(false, 0));
  return clock;
}

std::shared_ptr<Clock> Clock::makeManual(double start) {
  return std::shared_ptr<Clock>(new Clock(true, start));
}

double Clock::now() const noexcept {
  if (manual_) return manualNow_.load();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::advance(double seconds) {
  requireManual(manual_, "advance");
  moveTo(now() + std::max(seconds, 0.0), nullptr);
}

bool Clock::advanceUntil(const std::function<bool()>& done, double maxAdvance) {
  requireManual(manual_, "advanceUntil");
  return moveTo(now() + std::max(maxAdvance, 0.0), &done);
}

bool Clock::moveTo(double target, const std::function<bool()>* done) {
  for (;;) {
    settle();
    if (done && (*done)()) return true;
    const std::optional<double> next = nextFireTime();
    if (!next || *next > target) break;
    setNow(std::max(now(), *next));
  }
  setNow(target);
  settle();
  return done && (*done)();
}

bool Clock::waitUntil(const std::function<bool()>& done, double realTimeout) {
  using namespace std::chrono;
  const auto deadline =
      steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(realTimeout));
  std::vector<pollfd> fds;
  std::vector<RunLoop::SourceId> ids;
  for (;;) {
    settle();
    if (done()) return true;
    double wait = duration<double>(deadline - steady_clock::now()).count();
    if (wait <= 0) return false;
    if (!manual_) {
      if (const std::optional<double> next = nextFireTime()) wait = std::clamp(*next - now(), 0.0, wait);
    }
    wait = std::min(wait, kWaitSliceSeconds);
    fds.clear();
    ids.clear();
    for (size_t i = 0; RunLoop* loop = callerLoop(i); ++i)
      loop->collectPollFds(RunLoop::Mode::Default, fds, ids);
    // Readiness is left for settle() to deliver; the poll only waits for it.
    const double millis = std::ceil(wait * 1000);
    ::poll(fds.data(), fds.size(),
           static_cast<int>(std::min(millis, double(std::numeric_limits<int>::max()))));
  }
}

void Clock::attach(RunLoop* loop) {
  std::lock_guard lock(mutex_);
  loops_.push_back(loop);
}

void Clock::detach(RunLoop* loop) {
  std::lock_guard lock(mutex_);
  std::erase(loops_, loop);
}

RunLoop* Clock::callerLoop(size_t n) const {
  std::lock_guard lock(mutex_);
  for (RunLoop* loop : loops_) {
    if (!loop->isCurrentThread()) continue;
    if (n == 0) return loop;
    --n;
  }
  return nullptr;
}

void Clock::settle() {
  for (int round = 0; round < kMaxSettleRounds; ++round) {
    bool ran = false;
    // Looked up afresh each time: a callback may make or end a context.
    for (size_t i = 0; RunLoop* loop = callerLoop(i); ++i) ran = loop->pass(RunLoop::Mode::Default, 0) || ran;
    if (!ran) return;
  }
  systemLog("Clock: run loops still busy after " + std::to_string(kMaxSettleRounds) + " rounds; moving on");
}

std::optional<double> Clock::nextFireTime() const {
  std::optional<double> earliest;
  for (size_t i = 0; RunLoop* loop = callerLoop(i); ++i) {
    const std::optional<double> next = loop->nextFireTime(RunLoop::Mode::Default);
    if (next && (!earliest || *next < *earliest)) earliest = next;
  }
  return earliest;
}

void Clock::setNow(double seconds) {
  manualNow_.store(seconds);
  // Loops of other threads may be blocked waiting; they find their due timers when woken.
  std::lock_guard lock(mutex_);
  for (RunLoop* loop : loops_) {
    if (!loop->isCurrentThread()) loop->wake();
  }
}

}  // namespace plat
