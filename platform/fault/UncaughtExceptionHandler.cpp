/*
 * One global handler, shared under gMutex, is reached both from std::terminate and from the run
 * loop's exception hook, and both routes go through report, which calls it and aborts. Scopes
 * nest: each keeps the handler, terminate handler and hook it replaced and puts them back when it
 * ends.
 */
#include "fault/UncaughtExceptionHandler.h"

#include <atomic>
#include <cstdlib>
#include <utility>
#include <mutex>

namespace plat::fault {
namespace {

std::mutex gMutex;
std::shared_ptr<const ExceptionHandler> gHandler;
std::atomic<bool> gReporting{false};

[[noreturn]] void report(const std::exception_ptr& exception) {
  // Only the first fault is reported: one raised by the handler itself, or on another thread
  // meanwhile, ends the process at once.
  if (gReporting.exchange(true)) std::abort();
  std::shared_ptr<const ExceptionHandler> handler;
  {
    std::lock_guard lock(gMutex);
    // The handler is copied out under the lock and called outside it, so a scope ending meanwhile
    // cannot free it mid-call.
    handler = gHandler;
  }
  // An empty std::function is skipped; either way the process aborts.
  if (handler && *handler) (*handler)(Fault::fromException(exception));
  std::abort();
}

// When nothing is in flight current_exception is null, which fromException names "std::terminate".
void onTerminate() { report(std::current_exception()); }

void onRunLoopException(std::exception_ptr exception) { report(exception); }

}  // namespace

ExceptionHandlerScope::ExceptionHandlerScope(ExceptionHandler handler) {
  {
    std::lock_guard lock(gMutex);
    previous_ = std::exchange(gHandler, std::make_shared<const ExceptionHandler>(std::move(handler)));
  }
  previousTerminate_ = std::set_terminate(onTerminate);
  previousHook_ = RunLoop::setUncaughtExceptionHook(onRunLoopException);
}

ExceptionHandlerScope::~ExceptionHandlerScope() {
  // Restored in the reverse order of installation.
  RunLoop::setUncaughtExceptionHook(previousHook_);
  std::set_terminate(previousTerminate_);
  std::lock_guard lock(gMutex);
  gHandler = std::move(previous_);
}

std::unique_ptr<ExceptionHandlerScope> setUncaughtExceptionHandler(ExceptionHandler handler) {
  return std::make_unique<ExceptionHandlerScope>(std::move(handler));
}

}  // namespace plat::fault
