// Application: the client's application object (one per AppContext): its place in the life
// cycle, the badge, idle timer and status bar, outside URLs, push registration, and local
// notifications that come due on the main run loop's clock. Main thread only.
// The system's side (launch, moves through the life cycle, tokens, notifications and URLs
// arriving) is public as well: tests drive it through jqtest's AppSeam.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/LocalNotification.h"
#include "foundation/Bytes.h"

namespace plat {

class AppContext;
class Timer;

// Posted on the context's notification centre, with the application as sender, after the
// delegate heard of the move.
inline constexpr char kApplicationWillResignActiveNotification[] =
    "UIApplicationWillResignActiveNotification";
inline constexpr char kApplicationDidEnterBackgroundNotification[] =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr char kApplicationWillEnterForegroundNotification[] =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr char kApplicationDidBecomeActiveNotification[] = "UIApplicationDidBecomeActiveNotification";
inline constexpr char kApplicationWillTerminateNotification[] = "UIApplicationWillTerminateNotification";

class Application {
 public:
  enum class State { Active, Inactive, Background };
  enum class StatusBarStyle { Default = 0, LightContent = 1 };
  // The kinds of notice the user lets the client give, with the phone's bits (7: all three).
  enum NotificationType : unsigned {
    kNotificationTypeNone = 0,
    kNotificationTypeBadge = 1U << 0,
    kNotificationTypeSound = 1U << 1,
    kNotificationTypeAlert = 1U << 2,
  };

  // One push-registration call, in the order made; `types` is 0 for registerForRemoteNotifications.
  struct RegistrationCall {
    enum class Kind { UserNotificationSettings, RemoteNotifications, RemoteNotificationTypes };
    Kind kind;
    unsigned types = 0;
    bool operator==(const RegistrationCall&) const = default;
  };

  // The current context's application.
  [[nodiscard]] static std::shared_ptr<Application> shared();

  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The delegate is not kept alive by the application (ApplicationMain keeps it).
  [[nodiscard]] std::shared_ptr<AppDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AppDelegate> delegate) { delegate_ = std::move(delegate); }
  State applicationState() const noexcept { return state_; }

  int64_t applicationIconBadgeNumber() const noexcept { return badge_; }
  void setApplicationIconBadgeNumber(int64_t number) noexcept { badge_ = number; }
  bool idleTimerDisabled() const noexcept { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled) noexcept { idleTimerDisabled_ = disabled; }
  StatusBarStyle statusBarStyle() const noexcept { return statusBarStyle_; }
  void setStatusBarStyle(StatusBarStyle style) noexcept { statusBarStyle_ = style; }

  // Hands `url` to the system; true when it was opened, and then it joins openedURLs().
  [[nodiscard]] bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url) const;
  const std::vector<std::string>& openedURLs() const noexcept { return openedURLs_; }
  // Test side: whether the system opens URLs at all (it does by default).
  void setCanOpenURLs(bool can) noexcept { canOpenURLs_ = can; }

  // Whether the system has the per-setting registration calls (registerUserNotificationSettings,
  // isRegisteredForRemoteNotifications); not by default, as on the 7.1 system. Settable by tests.
  bool hasPerSettingRegistration() const noexcept { return hasPerSettingRegistration_; }
  void setHasPerSettingRegistration(bool has) noexcept { hasPerSettingRegistration_ = has; }
  // The user allows what is asked; the answer (token or failure) comes from the system's side.
  void registerUserNotificationSettings(unsigned types);
  void registerForRemoteNotifications();
  void registerForRemoteNotificationTypes(unsigned types);
  // True from a delivered device token until a failed registration.
  bool isRegisteredForRemoteNotifications() const noexcept { return registered_; }
  unsigned enabledRemoteNotificationTypes() const noexcept { return enabledTypes_; }
  // Test side: the user changed the allowed kinds in the system's settings.
  void setEnabledRemoteNotificationTypes(unsigned types) noexcept { enabledTypes_ = types; }
  const std::vector<RegistrationCall>& registrationCalls() const noexcept { return registrationCalls_; }

  // A notification fires once at its date (at once when that has passed); a repeating one then
  // moves on by its interval. Cancelling removes every scheduled one equal to the given one.
  void scheduleLocalNotification(LocalNotification notification);
  std::vector<LocalNotification> scheduledLocalNotifications() const;
  void cancelLocalNotification(const LocalNotification& notification);
  void cancelAllLocalNotifications();
  // Every notification that fired, in order. The delegate hears of those that fire while the
  // application is active; the others were only shown to the user.
  const std::vector<LocalNotification>& firedLocalNotifications() const noexcept { return fired_; }

  // The system's side. launch() sets the delegate, tells it the launch finished and makes the
  // application active.
  void launch(const std::shared_ptr<AppDelegate>& delegate, const nlohmann::ordered_json& options = {});
  // Each move happens only from the state it leaves: resignActive from active, enterBackground
  // from active (resigning first) or inactive, enterForeground from the background, becomeActive
  // from the background (entering the foreground first) or inactive.
  void resignActive();
  void enterBackground();
  void enterForeground();
  void becomeActive();
  // Tells the delegate and stops the main run loop, which ends ApplicationMain.
  void terminate();
  void deliverDeviceToken(const Bytes& token);
  void failRegistration(const std::string& errorDescription);
  void deliverRemoteNotification(const nlohmann::ordered_json& userInfo);
  // Fires `notification` now; a scheduled one equal to it is used up as if it came due.
  void fireLocalNotification(const LocalNotification& notification);
  // Another application opens `url` in this one; true when the delegate took it.
  [[nodiscard]] bool receiveURL(const std::string& url, const std::string& sourceApplication = {},
                                const nlohmann::ordered_json& annotation = {});

 private:
  struct Scheduled {
    uint64_t id;
    LocalNotification notification;
    std::shared_ptr<Timer> timer;
  };

  void move(State to, void (AppDelegate::*tell)(), const char* notificationName);
  void startTimer(Scheduled& entry);
  // The scheduled entry `id` came due (a timer) or was fired early (the system's side).
  void fireScheduled(uint64_t id);
  void deliverFired(const LocalNotification& notification);
  std::vector<Scheduled>::iterator findScheduled(uint64_t id);

  AppContext& context_;
  std::weak_ptr<AppDelegate> delegate_;
  State state_ = State::Inactive;
  int64_t badge_ = 0;
  bool idleTimerDisabled_ = false;
  StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
  bool canOpenURLs_ = true;
  std::vector<std::string> openedURLs_;
  bool hasPerSettingRegistration_ = false;
  bool registered_ = false;
  unsigned enabledTypes_ = kNotificationTypeNone;
  std::vector<RegistrationCall> registrationCalls_;
  std::vector<Scheduled> scheduled_;
  uint64_t nextScheduledId_ = 1;
  std::vector<LocalNotification> fired_;
};

}  // namespace plat
