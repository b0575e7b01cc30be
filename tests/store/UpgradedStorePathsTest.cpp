/*
 * Checks that UpgradedStorePaths runs the upgrade for each path at most once. Later calls for the
 * same path skip their callback. A call made from inside the running upgrade returns at once
 * instead of blocking on itself. A call from another thread blocks until the running upgrade
 * finishes, then skips its own callback.
 */
#include "store/UpgradedStorePaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "foundation/Thread.h"
#include "testing/TestContext.h"

namespace jq {
namespace {

TEST(UpgradedStorePathsTest, EachPathIsUpgradedOnce) {
  UpgradedStorePaths paths;
  int upgrades = 0;
  paths.upgradeOnce("a.db", [&] { ++upgrades; });
  paths.upgradeOnce("a.db", [&] { ++upgrades; });
  paths.upgradeOnce("b.db", [&] { ++upgrades; });
  EXPECT_EQ(upgrades, 2);
}

TEST(UpgradedStorePathsTest, TheUpgradeLooksUpItsOwnPathWithoutWaiting) {
  UpgradedStorePaths paths;
  bool innerRan = false;
  // The inner call runs on the thread doing the upgrade, so waiting there would never end; it must
  // return without running.
  paths.upgradeOnce("a.db", [&] { paths.upgradeOnce("a.db", [&] { innerRan = true; }); });
  EXPECT_FALSE(innerRan);
}

TEST(UpgradedStorePathsTest, AnotherThreadWaitsForTheUpgradeToEnd) {
  jqtest::TestContext ctx;
  UpgradedStorePaths paths;
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false;
  bool released = false;
  std::atomic<bool> secondReturned = false;
  std::atomic<bool> secondUpgraded = false;

  plat::Thread first("first", [&] {
    paths.upgradeOnce("a.db", [&] {
      std::unique_lock lock(mutex);
      started = true;
      changed.notify_all();
      changed.wait(lock, [&] { return released; });
    });
  });
  {
    std::unique_lock lock(mutex);
    // Holding back the second thread until the first is inside its upgrade makes sure the second
    // finds the path in progress.
    changed.wait(lock, [&] { return started; });
  }
  plat::Thread second("second", [&] {
    paths.upgradeOnce("a.db", [&] { secondUpgraded = true; });
    secondReturned = true;
  });
  // awaitWaiters(1) returns once one caller is blocked on the path, so checking secondReturned now
  // cannot race the second thread's start.
  paths.awaitWaiters(1);
  EXPECT_FALSE(secondReturned);
  {
    std::lock_guard lock(mutex);
    released = true;
  }
  changed.notify_all();
  first.join();
  second.join();
  EXPECT_TRUE(secondReturned);
  EXPECT_FALSE(secondUpgraded);
}

}  // namespace
}  // namespace jq
