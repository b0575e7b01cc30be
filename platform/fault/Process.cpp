/*
 * The newest live ExitRecorder sits in a global pointer under gMutex; each recorder keeps the one
 * it displaced in previous_, so destroying it restores that one.
 */
#include "fault/Process.h"

#include <cstdlib>
#include <utility>

namespace plat::process {
namespace {

std::mutex gMutex;
ExitRecorder* gRecorder = nullptr;

}  // namespace

void exit(int status) {
  {
    std::lock_guard lock(gMutex);
    // With a recorder present the status is only recorded; the lock is released before std::exit,
    // which never returns.
    if (gRecorder) {
      gRecorder->add(status);
      return;
    }
  }
  std::exit(status);
}

ExitRecorder::ExitRecorder() {
  std::lock_guard lock(gMutex);
  previous_ = std::exchange(gRecorder, this);
}

ExitRecorder::~ExitRecorder() {
  std::lock_guard lock(gMutex);
  gRecorder = previous_;
}

std::vector<int> ExitRecorder::statuses() const {
  std::lock_guard lock(mutex_);
  return statuses_;
}

void ExitRecorder::add(int status) {
  std::lock_guard lock(mutex_);
  statuses_.push_back(status);
}

}  // namespace plat::process
