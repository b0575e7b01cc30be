/*
 * Adds each link packet's byte count to a persisted running total, mirrors that total into dm, and
 * charges the same count to dm's all-traffic counters for the current network.
 */
#include "link/TrafficCounter.h"

#include "foundation/AppContext.h"
#include "foundation/UserDefaults.h"
#include "link/dm.h"

namespace jq {

void TrafficCounter::sent(int64_t count) {
  const auto state = dm::getInstance();
  state->leijiS = plat::AppContext::current().userDefaults().addInteger("leijiS", count);
  state->saveLiuliang(count, dm::kTrafficAll);
}

void TrafficCounter::received(int64_t count) {
  const auto state = dm::getInstance();
  state->leijiR = plat::AppContext::current().userDefaults().addInteger("leijiR", count);
  state->saveLiuliang(count, dm::kTrafficAll);
}

}  // namespace jq
