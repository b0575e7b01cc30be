// StopSignals: SIGINT and SIGTERM delivered as a callback on a run loop through a signalfd, so
// no work happens in a signal handler. Make it before the client starts any thread: threads
// inherit the blocked mask, and a signal must reach the descriptor rather than a thread's
// default action. valid() is false when the descriptor could not be made.
#pragma once

#include <signal.h>

#include <functional>

#include "foundation/RunLoop.h"

namespace jq {

class StopSignals {
 public:
  using Callback = std::function<void(int signal)>;

  StopSignals(plat::RunLoop& loop, Callback callback);
  // Stops watching and gives the thread back its previous mask.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  [[nodiscard]] bool valid() const noexcept { return fd_ >= 0; }

 private:
  void readSignals();

  plat::RunLoop& loop_;
  Callback callback_;
  sigset_t previous_{};
  int fd_ = -1;
  plat::RunLoop::SourceId source_ = 0;
};

}  // namespace jq
