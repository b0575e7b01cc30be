// AppSeam: how tests act as the phone's system towards the current context's application:
// moving it through its life cycle, answering push registration, handing it notifications and
// URLs. Each call reaches the delegate (and the life-cycle observers) before it returns.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/LocalNotification.h"
#include "foundation/Bytes.h"

namespace jqtest {

// Active to inactive; nothing happens in another state.
void resignActive();
// To the background, resigning first when active.
void enterBackground();
// From the background to inactive.
void enterForeground();
// To active, entering the foreground first when in the background.
void becomeActive();
// The delegate hears it will end; the main run loop stops.
void terminate();

void deliverDeviceToken(const plat::Bytes& token);
void failRegistration(const std::string& errorDescription);
void deliverRemoteNotification(const nlohmann::ordered_json& userInfo);
// The notification fires now; a scheduled one equal to it is used up.
void fireLocalNotification(const plat::LocalNotification& notification);
// Another application opens `url` in this one; true when the delegate took it.
[[nodiscard]] bool openURL(const std::string& url);

}  // namespace jqtest
