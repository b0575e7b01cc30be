// TrafficCounter: the running byte totals of the links ("leijiS" sent, "leijiR" received, in
// the user defaults and mirrored in dm) together with the month and all-time traffic counters.
// Safe from any thread: each total is added in one step under the defaults' lock.
#pragma once

#include <cstdint>

namespace jq {

class TrafficCounter {
 public:
  static void sent(int64_t count);
  static void received(int64_t count);
};

}  // namespace jq
