#include "fault/SignalHandler.h"

#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <utility>

namespace plat::fault {
namespace {

constexpr std::array kFatalSignals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGPIPE};

std::array<std::atomic<SignalHandler>, NSIG> gHandlers{};
static_assert(std::atomic<SignalHandler>::is_always_lock_free, "read inside signal handlers");

extern "C" void onSignal(int signal) {
  if (const SignalHandler handler = gHandlers[static_cast<size_t>(signal)].load()) handler(signal);
  // The disposition went back to the default on entry (SA_RESETHAND); the signal, blocked until
  // this returns, then ends the process.
  ::raise(signal);
}

}  // namespace

SignalHandlerScope::SignalHandlerScope(int signal, SignalHandler previousHandler,
                                       const struct sigaction& previousAction)
    : signal_(signal), previousHandler_(previousHandler), previousAction_(previousAction) {}

SignalHandlerScope::SignalHandlerScope(SignalHandlerScope&& other) noexcept
    : signal_(std::exchange(other.signal_, 0)),
      previousHandler_(other.previousHandler_),
      previousAction_(other.previousAction_) {}

SignalHandlerScope::~SignalHandlerScope() {
  if (signal_ == 0) return;
  ::sigaction(signal_, &previousAction_, nullptr);
  gHandlers[static_cast<size_t>(signal_)] = previousHandler_;
}

std::optional<SignalHandlerScope> setSignalHandler(int signal, SignalHandler handler) {
  if (std::find(kFatalSignals.begin(), kFatalSignals.end(), signal) == kFatalSignals.end()) {
    return std::nullopt;
  }
  // backtrace loads the unwinder on its first call, which allocates: done here, so that
  // writeCallStack inside the handler does not.
  void* frame = nullptr;
  ::backtrace(&frame, 1);

  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  struct sigaction previousAction {};
  const SignalHandler previousHandler = gHandlers[static_cast<size_t>(signal)].exchange(handler);
  if (::sigaction(signal, &action, &previousAction) != 0) {
    gHandlers[static_cast<size_t>(signal)] = previousHandler;
    return std::nullopt;
  }
  return SignalHandlerScope(signal, previousHandler, previousAction);
}

}  // namespace plat::fault
