/*
 * Checks the shared Application through seams that play the system's part: state changes,
 * termination, push registration answers and URLs opened from outside. A RecordingDelegate writes
 * each callback, and each posted notification name, as a string into events, so tests compare the
 * exact order. The application starts Inactive, launch makes it Active, and moves from the wrong
 * state emit nothing. ApplicationMain builds the delegate from a factory, runs the main loop until
 * termination, and releases the delegate when done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RecordingDelegate.h"
#include "app/Application.h"
#include "app/ApplicationMain.h"
#include "foundation/RunLoop.h"
#include "testing/AppSeam.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

using Strings = std::vector<std::string>;

class ApplicationTest : public ::testing::Test {
 protected:
  jqtest::TestContext t;
  // The shared instance; the TestContext made before it backs the seams.
  std::shared_ptr<Application> app = Application::shared();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(ApplicationTest, GoesThroughBackgroundAndForegroundInThePlatformsOrder) {
  EXPECT_EQ(app->applicationState(), Application::State::Inactive);
  app->launch(delegate, {{"source", "test"}});
  EXPECT_EQ(app->applicationState(), Application::State::Active);

  // The badge number must survive a trip to the background and back.
  app->setApplicationIconBadgeNumber(12);

  jqtest::enterBackground();
  EXPECT_EQ(app->applicationState(), Application::State::Background);
  jqtest::becomeActive();
  EXPECT_EQ(app->applicationState(), Application::State::Active);
  EXPECT_EQ(app->applicationIconBadgeNumber(), 12);

  // Each delegate callback comes just before its notification. Going to the background passes
  // through willResignActive, and coming back passes through willEnterForeground before
  // didBecomeActive.
  EXPECT_EQ(delegate->events, (Strings{
                                  R"(didFinishLaunching {"source":"test"})",
                                  "didBecomeActive",
                                  kApplicationDidBecomeActiveNotification,
                                  "willResignActive",
                                  kApplicationWillResignActiveNotification,
                                  "didEnterBackground",
                                  kApplicationDidEnterBackgroundNotification,
                                  "willEnterForeground",
                                  kApplicationWillEnterForegroundNotification,
                                  "didBecomeActive",
                                  kApplicationDidBecomeActiveNotification,
                              }));
}

TEST_F(ApplicationTest, MovesFromTheWrongStateChangeNothing) {
  struct Case {
    const char* name;
    void (*before)();
    void (*move)();
    Application::State expected;
  };
  // Captureless lambdas convert to the plain function pointers that Case holds.
  const Case cases[] = {
      {"resign in the background", jqtest::enterBackground, jqtest::resignActive,
       Application::State::Background},
      {"foreground while active", [] {}, jqtest::enterForeground, Application::State::Active},
      {"activate while active", [] {}, jqtest::becomeActive, Application::State::Active},
      {"background twice", jqtest::enterBackground, jqtest::enterBackground, Application::State::Background},
  };
  app->launch(delegate);
  for (const Case& c : cases) {
    // Each case starts from Active, and events are cleared after before(), so only the move itself
    // is judged.
    jqtest::becomeActive();
    c.before();
    delegate->events.clear();
    c.move();
    EXPECT_EQ(app->applicationState(), c.expected) << c.name;
    EXPECT_EQ(delegate->events, Strings{}) << c.name;
  }
}

TEST_F(ApplicationTest, ApplicationMainRunsTheMainLoopUntilTheApplicationEnds) {
  // Made by ApplicationMain; it ends the run from the loop itself.
  class Terminating : public AppDelegate {
   public:
    explicit Terminating(Strings& log) : log_(log) {}
    void didFinishLaunching(const nlohmann::ordered_json& /*options*/) override {
      log_.push_back("launched");
      // Posting the terminate defers it until the loop runs, so didBecomeActive still comes
      // between launch and termination.
      RunLoop::main().post([] { jqtest::terminate(); });
    }
    void didBecomeActive() override { log_.push_back("active"); }
    void willTerminate() override { log_.push_back("terminating"); }

   private:
    Strings& log_;
  };
  Strings log;
  std::weak_ptr<AppDelegate> made;
  // ApplicationMain is given no arguments; the factory keeps only a weak reference so the test can
  // see when the delegate is freed.
  const int status = ApplicationMain(0, nullptr, [&] {
    auto terminating = std::make_shared<Terminating>(log);
    made = terminating;
    return terminating;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(log, (Strings{"launched", "active", "terminating"}));
  EXPECT_TRUE(made.expired()) << "ApplicationMain keeps its delegate only while it runs";
}

TEST_F(ApplicationTest, PushRegistrationIsRecordedAndAnsweredByTheSystem) {
  app->launch(delegate);
  delegate->events.clear();
  app->setHasPerSettingRegistration(true);
  // The three types combine to 7.
  constexpr unsigned kAll = Application::kNotificationTypeBadge | Application::kNotificationTypeSound |
                            Application::kNotificationTypeAlert;
  app->registerUserNotificationSettings(kAll);
  app->registerForRemoteNotifications();
  // Registering alone does not count; only a delivered token does, and a later failure clears it
  // again.
  EXPECT_FALSE(app->isRegisteredForRemoteNotifications()) << "not before the system answers";
  EXPECT_EQ(app->enabledRemoteNotificationTypes(), 7U);

  // The token string in events is these bytes in platformDescription form.
  jqtest::deliverDeviceToken({0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f});
  EXPECT_TRUE(app->isRegisteredForRemoteNotifications());
  jqtest::failRegistration("no valid entitlement");
  EXPECT_FALSE(app->isRegisteredForRemoteNotifications());
  jqtest::deliverRemoteNotification({{"aps", {{"alert", "hi"}, {"badge", 2}}}});

  using Call = Application::RegistrationCall;
  // Both calls are kept in order; the remote call carries no types, so 0.
  EXPECT_EQ(app->registrationCalls(), (std::vector<Call>{{Call::Kind::UserNotificationSettings, kAll},
                                                         {Call::Kind::RemoteNotifications, 0}}));
  EXPECT_EQ(delegate->events, (Strings{"token <0a1b2c3d 4e5f>", "failed no valid entitlement",
                                       R"(remote {"aps":{"alert":"hi","badge":2}})"}));
}

TEST_F(ApplicationTest, OlderRegistrationKeepsTheTypesUntilTheUserChangesThem) {
  app->registerForRemoteNotificationTypes(Application::kNotificationTypeAlert |
                                          Application::kNotificationTypeBadge);
  // The older call sets the enabled types straight from its mask; here alert with badge gives 5.
  EXPECT_EQ(app->enabledRemoteNotificationTypes(), 5U);
  app->setEnabledRemoteNotificationTypes(Application::kNotificationTypeNone);
  EXPECT_EQ(app->enabledRemoteNotificationTypes(), 0U);
  // By default hasPerSettingRegistration is false.
  EXPECT_FALSE(app->hasPerSettingRegistration()) << "the 7.1 system has only the older calls";
}

TEST(PlatformDescriptionTest, PrintsBytesInGroupsOfFour) {
  struct Case {
    Bytes bytes;
    const char* text;
  };
  const Case cases[] = {
      {{}, "<>"},
      {{0x00}, "<00>"},
      {{0xde, 0xad, 0xbe, 0xef}, "<deadbeef>"},
      {{0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f, 0x60, 0x71, 0xff}, "<0a1b2c3d 4e5f6071 ff>"},
  };
  // Lowercase hex inside angle brackets, with a space after every four bytes, and "<>" for no
  // bytes.
  for (const Case& c : cases) EXPECT_EQ(platformDescription(c.bytes), c.text);
}

TEST_F(ApplicationTest, OpensOutsideURLsOnlyWhenTheSystemCan) {
  struct Case {
    bool systemCan;
    std::string url;
    bool opened;
  };
  // A URL opens only when the system allows it and the text has a scheme; a bare number or an
  // empty string is refused even when the system can.
  const Case cases[] = {
      {true, "tel://13800000000", true},   {true, "telprompt://10086", true},
      {true, "13800000000", false},        {true, "", false},
      {false, "http://127.0.0.1/", false},
  };
  Strings expected;
  for (const Case& c : cases) {
    app->setCanOpenURLs(c.systemCan);
    EXPECT_EQ(app->canOpenURL(c.url), c.opened) << c.url;
    EXPECT_EQ(app->openURL(c.url), c.opened) << c.url;
    if (c.opened) expected.push_back(c.url);
  }
  // openedURLs lists only the URLs that opened, in call order.
  EXPECT_EQ(app->openedURLs(), expected);
}

TEST_F(ApplicationTest, URLsFromOtherApplicationsReachTheDelegate) {
  // Before launch there is no delegate, so the URL is not taken.
  EXPECT_FALSE(jqtest::openURL("jq://invite?org=1")) << "nobody to take it yet";

  // One answering only the older call still gets the URL.
  class OlderHandler : public AppDelegate {
   public:
    bool handleOpenURL(const std::string& url) override {
      urls.push_back(url);
      return true;
    }
    Strings urls;
  };
  const auto older = std::make_shared<OlderHandler>();
  app->launch(older);
  EXPECT_TRUE(jqtest::openURL("jq://invite?org=1"));
  EXPECT_EQ(older->urls, Strings{"jq://invite?org=1"});

  const auto bare = std::make_shared<AppDelegate>();
  app->setDelegate(bare);
  // A plain AppDelegate declines the URL, so openURL reports false.
  EXPECT_FALSE(jqtest::openURL("jq://invite?org=2"));
}

}  // namespace
}  // namespace plat
