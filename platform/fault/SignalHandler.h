// SignalHandler: a handler of the fatal signals (abort, segmentation and bus faults, arithmetic
// errors, illegal instructions, broken pipes) through sigaction. It runs in the signal's own
// context, so it may only do async-signal-safe work (write(2), writeCallStack, _exit); when it
// returns, the signal ends the process as it would have without a handler.
#pragma once

#include <signal.h>

#include <optional>

namespace plat::fault {

using SignalHandler = void (*)(int signal);

// While it lives `handler` takes its signal; the disposition before comes back when it goes. The
// handler runs once: a second such signal, even one raised while it runs, ends the process.
class SignalHandlerScope {
 public:
  SignalHandlerScope(SignalHandlerScope&& other) noexcept;
  ~SignalHandlerScope();
  SignalHandlerScope(const SignalHandlerScope&) = delete;
  SignalHandlerScope& operator=(const SignalHandlerScope&) = delete;
  SignalHandlerScope& operator=(SignalHandlerScope&&) = delete;

 private:
  friend std::optional<SignalHandlerScope> setSignalHandler(int signal, SignalHandler handler);
  SignalHandlerScope(int signal, SignalHandler previousHandler, const struct sigaction& previousAction);

  int signal_;  // 0 once moved from
  SignalHandler previousHandler_;
  struct sigaction previousAction_;
};

// nullopt when `signal` is not one of the fatal signals above or sigaction refuses.
[[nodiscard]] std::optional<SignalHandlerScope> setSignalHandler(int signal, SignalHandler handler);

}  // namespace plat::fault
