// ApplicationMain: how the client runs: it makes the application delegate, launches it on the
// current context's application and runs the main run loop until it stops.
#pragma once

#include <functional>
#include <memory>

#include "app/AppDelegate.h"

namespace plat {

// Keeps the delegate alive while the loop runs; answers 0 once the loop stopped (after
// Application::terminate() or a stop of the main run loop). The arguments are the process's;
// the executable reads its own options from them before.
int ApplicationMain(int argc, char* argv[],
                    const std::function<std::shared_ptr<AppDelegate>()>& makeDelegate);

}  // namespace plat
