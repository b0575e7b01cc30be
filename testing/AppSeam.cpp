/*
 * Every call forwards to plat::Application::shared(), so tests reach whatever application the
 * current context holds; the checks on state and the delivery to the delegate all happen inside
 * the application.
 */
#include "testing/AppSeam.h"

#include "app/Application.h"

namespace jqtest {

void resignActive() { plat::Application::shared()->resignActive(); }

void enterBackground() { plat::Application::shared()->enterBackground(); }

void enterForeground() { plat::Application::shared()->enterForeground(); }

void becomeActive() { plat::Application::shared()->becomeActive(); }

void terminate() { plat::Application::shared()->terminate(); }

void deliverDeviceToken(const plat::Bytes& token) { plat::Application::shared()->deliverDeviceToken(token); }

void failRegistration(const std::string& errorDescription) {
  plat::Application::shared()->failRegistration(errorDescription);
}

void deliverRemoteNotification(const nlohmann::ordered_json& userInfo) {
  plat::Application::shared()->deliverRemoteNotification(userInfo);
}

void fireLocalNotification(const plat::LocalNotification& notification) {
  plat::Application::shared()->fireLocalNotification(notification);
}

// The URL is handed to receiveURL; this seam adds no parsing or check of its own.
bool openURL(const std::string& url) { return plat::Application::shared()->receiveURL(url); }

}  // namespace jqtest
