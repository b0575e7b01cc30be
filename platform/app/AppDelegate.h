// AppDelegate: what the application tells the client's delegate about its life (launch, going
// to and from the background, ending), push registration, notifications and URLs handed to it.
// Every method defaults to nothing; the URL handlers answer whether the delegate took the URL.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/LocalNotification.h"
#include "foundation/Bytes.h"

namespace plat {

class AppDelegate {
 public:
  virtual ~AppDelegate() = default;

  // `options` holds what the launch carries (empty for a plain launch).
  virtual void didFinishLaunching(const nlohmann::ordered_json& /*options*/) {}
  virtual void willResignActive() {}
  virtual void didEnterBackground() {}
  virtual void willEnterForeground() {}
  virtual void didBecomeActive() {}
  virtual void willTerminate() {}

  virtual void didRegisterForRemoteNotifications(const Bytes& /*deviceToken*/) {}
  virtual void didFailToRegisterForRemoteNotifications(const std::string& /*errorDescription*/) {}
  virtual void didReceiveRemoteNotification(const nlohmann::ordered_json& /*userInfo*/) {}
  virtual void didReceiveLocalNotification(const LocalNotification& /*notification*/) {}

  virtual bool handleOpenURL(const std::string& /*url*/) { return false; }
  // As on the phone, a delegate that does not answer the newer call is asked the older one.
  virtual bool openURL(const std::string& url, const std::string& /*sourceApplication*/,
                       const nlohmann::ordered_json& /*annotation*/) {
    return handleOpenURL(url);
  }
};

}  // namespace plat
