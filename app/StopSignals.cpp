/*
 * Blocks SIGINT and SIGTERM on the calling thread and reads them from a non-blocking signalfd on
 * the run loop. The destructor removes the source, closes the descriptor and restores the saved
 * mask.
 */
#include "app/StopSignals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <utility>

namespace jq {

StopSignals::StopSignals(plat::RunLoop& loop, Callback callback)
    : loop_(loop), callback_(std::move(callback)) {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, &previous_);
  fd_ = ::signalfd(-1, &stop, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd_ < 0) return;
  source_ = loop_.addFdSource(
      fd_, plat::RunLoop::Read, [this](int, unsigned) { readSignals(); },
      plat::RunLoop::Mode::Common);
}

StopSignals::~StopSignals() {
  if (fd_ >= 0) {
    loop_.removeSource(source_);
    ::close(fd_);
  }
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void StopSignals::readSignals() {
  signalfd_siginfo info{};
  // Drains every queued signal in one wakeup. On the non-blocking descriptor, read fails once the
  // queue is empty.
  while (::read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    callback_(static_cast<int>(info.ssi_signo));
  }
}

}  // namespace jq
