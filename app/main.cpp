// jqclient: the JQ client on Linux. For now it signs in to the messaging server the way the
// start-up road does (login-server lookup, then the heartbeat that logs the link in) and
// prints what the link hears, until SIGINT, SIGTERM or the end of --for.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "app/LinkDriver.h"
#include "app/SavedSession.h"
#include "app/StopSignals.h"
#include "foundation/AppContext.h"
#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "foundation/Timer.h"
#include "foundation/UserDefaults.h"
#include "link/dm.h"

namespace {

// Longest wait of one loop pass; timers, sockets and signals end it sooner.
constexpr double kPassWait = 60.0;

void say(const std::string& text) { std::cout << "jqclient: " << text << std::endl; }

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = jq::ClientOptions::parse({argv + 1, argv + argc}, &error);
  if (!options) {
    std::fprintf(stderr, "jqclient: %s\n%s", error.c_str(), jq::ClientOptions::kUsage);
    return 2;
  }

  plat::AppContext context({.home = options->home, .resources = {}, .clock = {}});
  plat::AppContext::Scope scope(context);
  plat::RunLoop& loop = context.mainRunLoop();

  bool running = true;
  // Before the link starts its connect threads, which inherit the blocked signals.
  jq::StopSignals signals(loop, [&running](int signal) {
    say("stopping on signal " + std::to_string(signal));
    running = false;
  });
  if (!signals.valid()) {
    std::perror("jqclient: signalfd");
    return 1;
  }

  const std::string version =
      context.sandbox().bundleInfo("CFBundleShortVersionString").value_or("");
  jq::SavedSession session(context.userDefaults());
  // Start-up makes the device id on the first launch; every later one keeps it.
  (void)session.deviceId();
  if (session.storeIfMissing(options->account, version)) {
    say("new session stored in " + options->home.string());
  }
  if (!context.userDefaults().synchronize()) {
    say("cannot write the user defaults under " + options->home.string());
  }

  // dm reads the saved session when it is first reached, so only now.
  const auto state = jq::dm::getInstance();
  state->Version = version;
  state->setServerIp(options->host);
  state->setServerPort(options->port);
  say("home " + options->home.string() + ", account " + session.accountNumber() + ", JQ " +
      std::to_string(state->jqid));

  std::shared_ptr<plat::Timer> deadline;
  if (options->seconds) {
    deadline = plat::Timer::scheduled(*options->seconds, false, [&running, &options](plat::Timer&) {
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", *options->seconds);
      say(std::string("stopping after ") + seconds + " s");
      running = false;
    });
  }

  const auto driver = std::make_shared<jq::LinkDriver>(std::cout);
  driver->start();
  while (running) {
    loop.runOnce(kPassWait);
    driver->noticeFileServer();
  }
  if (deadline) deadline->invalidate();
  return 0;
}
