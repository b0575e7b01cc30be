/*
 * Checks how the application schedules, fires, repeats and cancels local notifications against the
 * test clock. Each test starts from a launched application whose delegate event list is empty. It
 * schedules notifications built by `in`, moves the clock in TestContext, then reads the delegate's
 * "local <text>" events and the application's scheduled and fired lists. Notifications are told
 * apart by body text, which `bodies` pulls out so whole lists can be compared in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingDelegate.h"
#include "app/Application.h"
#include "foundation/Clock.h"
#include "testing/AppSeam.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

using Strings = std::vector<std::string>;
// An hour in clock seconds, since fire dates are seconds added to the clock's now().
constexpr double kHour = 3600;

class LocalNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Launching records a didFinishLaunching event; clearing it right after means each test's
    // expectations start from an empty list.
    app->launch(delegate);
    delegate->events.clear();
  }

  // A notification `seconds` from now, told apart by its text and key.
  LocalNotification in(double seconds, const std::string& text) const {
    LocalNotification n;
    // The date is relative to the test clock, so advancing that clock by `seconds` reaches it
    // exactly.
    n.fireDate = t.clock().now() + seconds;
    n.alertBody = text;
    n.soundName = kLocalNotificationDefaultSoundName;
    // The key equals the text, so a test can find a scheduled copy by its userInfo key alone.
    n.userInfo = {{"key", text}};
    return n;
  }
  Strings bodies(const std::vector<LocalNotification>& notifications) const {
    Strings texts;
    for (const auto& n : notifications) texts.push_back(n.alertBody);
    return texts;
  }

  // Declared first: members are built in declaration order, so the test context exists before
  // Application::shared() and the delegate are created below.
  jqtest::TestContext t;
  std::shared_ptr<Application> app = Application::shared();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(LocalNotificationTest, FiresOnceAtItsDate) {
  app->scheduleLocalNotification(in(kHour, "meeting"));
  EXPECT_EQ(bodies(app->scheduledLocalNotifications()), Strings{"meeting"});

  // One second short of the date nothing fires; the next second lands on it, showing delivery
  // happens at fireDate and not later.
  t.clock().advance(kHour - 1);
  EXPECT_EQ(delegate->events, Strings{});
  t.clock().advance(1);
  EXPECT_EQ(delegate->events, Strings{"local meeting"});
  // A non-repeating notification leaves the scheduled list once it fires.
  EXPECT_EQ(app->scheduledLocalNotifications(), std::vector<LocalNotification>{});

  // A further hour adds no second event, so it fires once, and it is kept in the fired list.
  t.clock().advance(kHour);
  EXPECT_EQ(delegate->events, Strings{"local meeting"});
  EXPECT_EQ(bodies(app->firedLocalNotifications()), Strings{"meeting"});
}

TEST_F(LocalNotificationTest, CancelledOnesNeverFire) {
  const LocalNotification first = in(kHour, "first");
  app->scheduleLocalNotification(first);
  app->scheduleLocalNotification(in(2 * kHour, "second"));
  app->scheduleLocalNotification(in(3 * kHour, "third"));

  // As the client does: find it among the scheduled ones by its key.
  for (const auto& n : app->scheduledLocalNotifications()) {
    // Cancelling uses the copy returned by scheduledLocalNotifications, not an object kept by the
    // test.
    if (n.userInfo["key"] == "second") app->cancelLocalNotification(n);
  }
  EXPECT_EQ(bodies(app->scheduledLocalNotifications()), (Strings{"first", "third"}));
  // At 2.5 hours "first" (due at 1 hour) has fired and "third" (due at 3 hours) has not, so
  // cancelAll removes only "third" and ten more hours bring nothing else.
  t.clock().advance(2.5 * kHour);
  app->cancelAllLocalNotifications();
  t.clock().advance(10 * kHour);

  EXPECT_EQ(delegate->events, Strings{"local first"});
  EXPECT_EQ(app->scheduledLocalNotifications(), std::vector<LocalNotification>{});
}

TEST_F(LocalNotificationTest, InTheBackgroundOnlyTheUserSeesThem) {
  app->scheduleLocalNotification(in(kHour, "meeting"));
  // The application is in the background when the date comes, so the delegate must not get the
  // notification, yet it still counts as fired.
  jqtest::enterBackground();
  t.clock().advance(kHour);
  jqtest::becomeActive();

  EXPECT_EQ(bodies(app->firedLocalNotifications()), Strings{"meeting"});
  // Events may hold life-cycle entries from the background and foreground moves, so the check only
  // rules out the local one.
  for (const auto& event : delegate->events) EXPECT_NE(event, "local meeting");
}

TEST_F(LocalNotificationTest, RepeatingOnesMoveOnByTheirInterval) {
  LocalNotification hourly = in(kHour, "hourly");
  hourly.repeatInterval = LocalNotification::kRepeatHour;
  app->scheduleLocalNotification(hourly);

  // Due at 1, 2 and 3 hours, so three events by 3.5 hours, and the one remaining entry moves on to
  // the next hour, start plus 4 hours.
  t.clock().advance(3.5 * kHour);
  EXPECT_EQ(delegate->events, (Strings{"local hourly", "local hourly", "local hourly"}));
  const auto scheduled = app->scheduledLocalNotifications();
  ASSERT_EQ(scheduled.size(), 1U);
  EXPECT_EQ(scheduled.front().fireDate, jqtest::TestContext::kStartTime + 4 * kHour);
}

TEST_F(LocalNotificationTest, OneWhoseDateHasPassedFiresAtOnce) {
  app->scheduleLocalNotification(in(-kHour, "late"));
  // Advancing by zero lets due work run without moving time; a date in the past fires on that
  // first turn.
  t.clock().advance(0);
  EXPECT_EQ(delegate->events, Strings{"local late"});
}

TEST_F(LocalNotificationTest, FiringOneEarlyUsesItUp) {
  const LocalNotification meeting = in(kHour, "meeting");
  app->scheduleLocalNotification(meeting);
  // Firing it ahead of its date uses it up: two hours later, past the real date, no second event
  // arrives.
  jqtest::fireLocalNotification(meeting);
  EXPECT_EQ(delegate->events, Strings{"local meeting"});

  t.clock().advance(2 * kHour);
  EXPECT_EQ(delegate->events, Strings{"local meeting"});
}

}  // namespace
}  // namespace plat
