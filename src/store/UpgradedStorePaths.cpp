/*
 * Each path is claimed for the calling thread under the mutex, upgraded with the mutex released,
 * and then marked ended by finish, which wakes every waiting thread.
 */
#include "store/UpgradedStorePaths.h"

namespace jq {

void UpgradedStorePaths::upgradeOnce(const std::string& path,
                                     const std::function<void()>& upgrade) {
  {
    std::unique_lock lock(mutex_);
    const auto found = paths_.find(path);
    if (found != paths_.end()) {
      // The upgrade's own nested lookup returns at once instead of waiting on itself.
      if (found->second == std::this_thread::get_id()) return;
      ++waiters_;
      // Wakes awaitWaiters so it rechecks the count.
      changed_.notify_all();
      changed_.wait(lock, [&] { return !found->second.has_value(); });
      --waiters_;
      return;
    }
    paths_.emplace(path, std::this_thread::get_id());
  }
  try {
    upgrade();
  } catch (...) {
    // Ended even on a throw, so the waiting threads wake.
    finish(path);
    throw;
  }
  finish(path);
}

void UpgradedStorePaths::awaitWaiters(std::size_t count) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return waiters_ >= count; });
}

void UpgradedStorePaths::finish(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    paths_[path].reset();
  }
  changed_.notify_all();
}

}  // namespace jq
