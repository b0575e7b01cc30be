/*
 * Makes the delegate, launches the current context's application with it and runs the main run
 * loop; the local `delegate` holds the only strong reference the application needs.
 */
#include "app/ApplicationMain.h"

#include "app/Application.h"
#include "foundation/RunLoop.h"

namespace plat {

int ApplicationMain(int /*argc*/, char* /*argv*/[],
                    const std::function<std::shared_ptr<AppDelegate>()>& makeDelegate) {
  const std::shared_ptr<AppDelegate> delegate = makeDelegate();
  Application::shared()->launch(delegate);
  RunLoop::main().run();
  return 0;
}

}  // namespace plat
