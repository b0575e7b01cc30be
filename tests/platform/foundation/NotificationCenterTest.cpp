/*
 * Tests NotificationCenter. An observer is added with a name, an optional sender and a callback.
 * It gets matching posts in the order observers were added, and stays registered only while its
 * Observer token is active. An empty name matches every post, and an observer given a sender only
 * gets posts from that sender. Observers can be removed or added during a delivery, and a token
 * can be reset after its centre is gone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

class NotificationCenterTest : public ::testing::Test {
 protected:
  NotificationCenter& center() { return t.context().notificationCenter(); }
  // An observer that notes "<label>:<name>" for each notification it gets.
  NotificationCenter::Observer note(const std::string& label, const std::string& name,
                                    const void* object = nullptr) {
    // The callback appends to the fixture's seen list through this, so the token must not outlive
    // the fixture.
    return center().addObserver(
        name, [this, label](const Notification& n) { seen.push_back(label + ":" + n.name); }, object);
  }

  jqtest::TestContext t;
  std::vector<std::string> seen;
};

TEST_F(NotificationCenterTest, DefaultCenterIsTheCurrentContexts) {
  EXPECT_EQ(&NotificationCenter::defaultCenter(), &center());
}

TEST_F(NotificationCenterTest, DeliversToMatchingObserversInRegistrationOrder) {
  int sender = 0;
  int otherSender = 0;
  auto all = note("all", "");
  auto fromSender = note("sender", "changed", &sender);
  auto changed = note("changed", "changed");
  auto unrelated = note("unrelated", "other");

  center().post("changed", &sender);
  center().post("changed", &otherSender);
  center().post("changed");

  // The post from sender matches three observers. The posts from otherSender and with no sender
  // skip the sender-filtered one. unrelated never matches the name.
  EXPECT_EQ(seen, (std::vector<std::string>{"all:changed", "sender:changed", "changed:changed",  //
                                            "all:changed", "changed:changed",                    //
                                            "all:changed", "changed:changed"}));
}

TEST_F(NotificationCenterTest, CarriesNameSenderAndUserInfo) {
  int sender = 0;
  std::optional<Notification> got;
  auto observer = center().addObserver("kNetworkReachabilityChangedNotification",
                                       [&](const Notification& n) { got = n; });
  center().post("kNetworkReachabilityChangedNotification", &sender, {{"status", 1}, {"host", "jq"}});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->object, &sender);
  // userInfo keeps its keys in the order given.
  EXPECT_EQ(got->userInfo.dump(), R"({"status":1,"host":"jq"})");
}

TEST_F(NotificationCenterTest, ObserversMayChangeTheListDuringDelivery) {
  NotificationCenter::Observer self;
  NotificationCenter::Observer later;
  NotificationCenter::Observer added;
  // During the first post this callback removes itself and the not-yet-called later observer, then
  // adds another. later gets nothing, and added only gets the second post.
  self = center().addObserver("n", [&](const Notification&) {
    seen.push_back("self");
    self.reset();
    later.reset();
    added = note("added", "n");
  });
  later = note("later", "n");

  center().post("n");
  EXPECT_EQ(seen, std::vector<std::string>{"self"});
  center().post("n");
  EXPECT_EQ(seen, (std::vector<std::string>{"self", "added:n"}));
}

TEST_F(NotificationCenterTest, AnObserverIsRemovedWhenItsTokenGoes) {
  auto kept = note("kept", "n");
  {
    auto gone = note("gone", "n");
    EXPECT_TRUE(gone.isActive());
  }
  NotificationCenter::Observer moved = note("moved", "n");
  // Moving the token transfers the registration: moved becomes inactive while target keeps the
  // observer.
  NotificationCenter::Observer target = std::move(moved);
  EXPECT_FALSE(moved.isActive());

  center().post("n");
  // gone's observer ended with its scope, so it is absent here.
  EXPECT_EQ(seen, (std::vector<std::string>{"kept:n", "moved:n"}));
}

TEST(NotificationCenterLifetimeTest, ATokenMayOutliveItsCentre) {
  NotificationCenter::Observer observer;
  {
    NotificationCenter center;
    observer = center.addObserver("n", [](const Notification&) {});
  }
  // Resetting after the centre is destroyed must be harmless, and leaves the token inactive.
  observer.reset();
  EXPECT_FALSE(observer.isActive());
}

}  // namespace
}  // namespace plat
