// UpgradedStorePaths: the store paths of one client whose upgrade has been started in this
// process, so each path is upgraded once. A lookup from another thread while the upgrade runs
// waits for it to end (it must not work on a half-upgraded file); a lookup made by the upgrade
// itself, on its own thread, returns at once. Kept as a singleton of the AppContext.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace jq {

class UpgradedStorePaths {
 public:
  // Runs `upgrade` when `path` is new; otherwise returns once the path's upgrade has ended.
  void upgradeOnce(const std::string& path, const std::function<void()>& upgrade);

  // Returns once `count` threads are waiting in upgradeOnce (lines threads up in tests).
  void awaitWaiters(std::size_t count);

 private:
  void finish(const std::string& path);

  std::mutex mutex_;
  std::condition_variable changed_;
  // The thread upgrading the path; nullopt once its upgrade has ended.
  std::map<std::string, std::optional<std::thread::id>> paths_;
  std::size_t waiters_ = 0;
};

}  // namespace jq
