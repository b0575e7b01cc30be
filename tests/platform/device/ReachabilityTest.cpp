/*
 * Checks Reachability: the status on the test machine, the answers each status gives, and how
 * notifiers from startNotifier hear of changes. setNetwork changes are delivered on the main run
 * loop, so callbacks run only when the test clock advances. A notifier's handle stops delivery
 * once reset, even when another callback resets it during the same change. A handle stays usable
 * after the AppContext that started it is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/Reachability.h"
#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/NotificationCenter.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

using Status = Reachability::Status;

class ReachabilityTest : public ::testing::Test {
 protected:
  Reachability::Callback recorder(std::vector<Status>& into) {
    // Appends each status to `into`, which must outlive the notifier.
    return [&into](Status status) { into.push_back(status); };
  }

  jqtest::TestContext t;
  std::shared_ptr<Reachability> reachability = Reachability::shared();
};

TEST_F(ReachabilityTest, TheLoopbackNetworkCountsAsWiFi) {
  // Every machine the tests run on has its loopback interface up.
  EXPECT_EQ(reachability->status(), Status::WiFi);
}

TEST_F(ReachabilityTest, EachStatusAnswersTheQuestions) {
  struct Case {
    Status status;
    bool wifi, cellular, internet;
  };
  const Case cases[] = {
      {Status::None, false, false, false},
      {Status::WiFi, true, false, true},
      {Status::Cellular, false, true, true},
  };
  for (const Case& c : cases) {
    reachability->setNetwork(c.status);
    EXPECT_EQ(reachability->isWiFiReachable(), c.wifi) << static_cast<int>(c.status);
    EXPECT_EQ(reachability->isCellularReachable(), c.cellular) << static_cast<int>(c.status);
    EXPECT_EQ(reachability->isInternetReachable(), c.internet) << static_cast<int>(c.status);
  }
}

TEST_F(ReachabilityTest, WatchersHearOfChangesOnTheMainRunLoop) {
  std::vector<Status> first, second;
  int posted = 0;
  // Counts the posted change notifications alongside the callbacks.
  auto observer = t.context().notificationCenter().addObserver(kReachabilityChangedNotification,
                                                               [&](const Notification&) { ++posted; });
  auto one = reachability->startNotifier("jq.example", recorder(first));
  auto two = reachability->startNotifier("127.0.0.1", recorder(second));

  reachability->setNetwork(Status::None);
  // setNetwork only queues the change; nothing is delivered until the run loop turns.
  EXPECT_TRUE(first.empty()) << "not before the loop runs";
  t.clock().advance(0);
  // The same status again: the final counts show a repeat delivers nothing and posts nothing.
  reachability->setNetwork(Status::None);
  // Ends the second watcher before the change to Cellular, so it hears only None.
  two.reset();
  reachability->setNetwork(Status::Cellular);
  t.clock().advance(0);

  EXPECT_EQ(first, (std::vector<Status>{Status::None, Status::Cellular}));
  EXPECT_EQ(second, (std::vector<Status>{Status::None}));
  // Two posts: one for None and one for Cellular.
  EXPECT_EQ(posted, 2);
  // Both hosts stay listed in start order, even after one notifier was reset.
  EXPECT_EQ(reachability->watchedHosts(), (std::vector<std::string>{"jq.example", "127.0.0.1"}));
}

TEST_F(ReachabilityTest, AWatcherEndedByAnotherDuringTheChangeIsNotCalled) {
  std::vector<Status> later;
  Reachability::Notifier second;
  // This callback resets the second notifier while the same change is being delivered.
  auto first = reachability->startNotifier("a", [&](Status) { second.reset(); });
  second = reachability->startNotifier("b", recorder(later));
  reachability->setNetwork(Status::None);
  t.clock().advance(0);
  // The second watcher is not called, though it was active when the change was made.
  EXPECT_TRUE(later.empty());
}

TEST_F(ReachabilityTest, ANotifierMayOutliveItsClient) {
  Reachability::Notifier kept;
  {
    // A client on another home that ends with this block while `kept` lives on.
    AppContext client(AppContext::Options{t.root() / "gone", {}, t.sharedClock()});
    AppContext::Scope scope(client);
    kept = Reachability::shared()->startNotifier("a", [](Status) {});
  }
  // Still active after its client is gone; only reset ends it.
  EXPECT_TRUE(kept.isActive());
  kept.reset();
  EXPECT_FALSE(kept.isActive());
}

}  // namespace
}  // namespace plat
