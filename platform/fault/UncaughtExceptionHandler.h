// UncaughtExceptionHandler: the process's one handler of C++ exceptions nobody catches, whether
// they reach std::terminate or escape a run-loop callback. The handler gets the fault on the
// thread that raised it; when it returns, the process aborts (as it would have without one).
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "fault/Fault.h"
#include "foundation/RunLoop.h"

namespace plat::fault {

using ExceptionHandler = std::function<void(const Fault&)>;

// While it lives its handler is the process's; the one before comes back when it goes.
class ExceptionHandlerScope {
 public:
  explicit ExceptionHandlerScope(ExceptionHandler handler);
  ~ExceptionHandlerScope();
  ExceptionHandlerScope(const ExceptionHandlerScope&) = delete;
  ExceptionHandlerScope& operator=(const ExceptionHandlerScope&) = delete;

 private:
  std::shared_ptr<const ExceptionHandler> previous_;
  std::terminate_handler previousTerminate_;
  RunLoop::ExceptionHook previousHook_;
};

// Installs `handler` for as long as the result is kept.
[[nodiscard]] std::unique_ptr<ExceptionHandlerScope> setUncaughtExceptionHandler(ExceptionHandler handler);

}  // namespace plat::fault
