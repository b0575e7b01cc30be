/*
 * Records each app id given to start(), in call order, in a Starts singleton held per AppContext,
 * and hands back a copy on request. The mutex lets start and the read run from different threads.
 */
#include "services/CrashSdk.h"

#include <mutex>

#include "foundation/AppContext.h"

namespace plat::crashsdk {
namespace {

// The current context's record of start calls.
struct Starts {
  std::mutex mutex;
  std::vector<std::string> appIds;
};

}  // namespace

void start(std::string appId) {
  const auto starts = AppContext::current().singleton<Starts>();
  std::lock_guard lock(starts->mutex);
  starts->appIds.push_back(std::move(appId));
}

std::vector<std::string> startedAppIds() {
  const auto starts = AppContext::current().singleton<Starts>();
  std::lock_guard lock(starts->mutex);
  // Returns a copy, so the caller can keep reading it after the lock is released.
  return starts->appIds;
}

}  // namespace plat::crashsdk
