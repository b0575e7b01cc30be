// ServerClock: the test server's time: the system clock, or a moment a test froze it at, so
// that message times, sign-ins and change dates come out as the test expects.
#pragma once

#include <optional>

namespace jqtest {

class ServerClock {
 public:
  // Seconds since 1970 from this moment on; nullopt: the system clock again.
  void freeze(std::optional<double> epochSeconds) { frozen_ = epochSeconds; }
  double now() const;
  // A change date (the client's day number) for a record changed now, later than `newest`,
  // the latest change date handed out so far: a client that syncs "since" a date must not
  // miss a change made in the same second, nor under a frozen clock.
  double changeDate(double newest) const;

 private:
  std::optional<double> frozen_;
};

}  // namespace jqtest
