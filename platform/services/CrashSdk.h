// CrashSdk: the crash-report service started at launch, as a stand-in: start() is recorded in
// the current client and does nothing else.
#pragma once

#include <string>
#include <vector>

namespace plat::crashsdk {

void start(std::string appId);

// The app ids start() was given in the current client, in order.
[[nodiscard]] std::vector<std::string> startedAppIds();

}  // namespace plat::crashsdk
