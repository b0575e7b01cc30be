/*
 * Gives the server's time as double seconds, either frozen or read from the system clock.
 */
#include "testing/server/ServerClock.h"

#include <algorithm>
#include <chrono>

#include "foundation/DateFormat.h"

namespace jqtest {
namespace {

constexpr double kSecondInDays = 1.0 / 86400.0;

}  // namespace

double ServerClock::now() const {
  if (frozen_) return *frozen_;
  using Seconds = std::chrono::duration<double>;
  return std::chrono::duration_cast<Seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Under a frozen clock, each call fed the previous result moves on one second: newest d gives d +
// 1/86400.
double ServerClock::changeDate(double newest) const { return std::max(plat::dayNumber(now()), newest + kSecondInDays); }

}  // namespace jqtest
