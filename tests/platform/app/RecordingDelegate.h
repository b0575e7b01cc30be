// A delegate that notes every call it gets, and the application's life-cycle notifications,
// in one list, so tests see their order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Application.h"
#include "foundation/NotificationCenter.h"

namespace plat {

// Life-cycle notifications are stored by their notification name and delegate calls by a short
// label plus their argument. Both go into the same list in arrival order.
class RecordingDelegate : public AppDelegate {
 public:
  RecordingDelegate() {
    // Subscribes to the five life-cycle notifications on the default centre as soon as the
    // delegate is built.
    for (const char* name :
         {kApplicationWillResignActiveNotification, kApplicationDidEnterBackgroundNotification,
          kApplicationWillEnterForegroundNotification, kApplicationDidBecomeActiveNotification,
          kApplicationWillTerminateNotification}) {
      // The lambda captures this and appends to this object's events; each returned handle is kept
      // in observers_ for the delegate's lifetime.
      observers_.push_back(NotificationCenter::defaultCenter().addObserver(
          name, [this](const Notification& n) { events.push_back(n.name); }));
    }
  }

  void didFinishLaunching(const nlohmann::ordered_json& options) override {
    // ordered_json keeps insertion order, so the dumped text lets tests compare launch options as
    // an exact string.
    events.push_back("didFinishLaunching " + options.dump());
  }
  void willResignActive() override { events.push_back("willResignActive"); }
  void didEnterBackground() override { events.push_back("didEnterBackground"); }
  void willEnterForeground() override { events.push_back("willEnterForeground"); }
  void didBecomeActive() override { events.push_back("didBecomeActive"); }
  void willTerminate() override { events.push_back("willTerminate"); }
  void didRegisterForRemoteNotifications(const Bytes& token) override {
    // The token is recorded as the text platformDescription gives for the bytes.
    events.push_back("token " + platformDescription(token));
  }
  void didFailToRegisterForRemoteNotifications(const std::string& error) override {
    events.push_back("failed " + error);
  }
  void didReceiveRemoteNotification(const nlohmann::ordered_json& userInfo) override {
    events.push_back("remote " + userInfo.dump());
  }
  void didReceiveLocalNotification(const LocalNotification& n) override {
    events.push_back("local " + n.alertBody);
  }

  // Public so tests can read and clear it directly; LocalNotificationTest clears it right after
  // launch.
  std::vector<std::string> events;

 private:
  // Observer handles from the constructor, one per life-cycle notification.
  std::vector<NotificationCenter::Observer> observers_;
};

}  // namespace plat
