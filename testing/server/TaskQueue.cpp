/*
 * Lets test threads run work on the server thread. runAndWait queues pointers to the task and to a
 * done flag under the mutex, then writes the eventfd so poll() wakes. runPending drains the queue,
 * setting each flag and notifying finished_.
 */
#include "testing/server/TaskQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace jqtest {
namespace {

constexpr auto kHungServer = std::chrono::seconds(30);

}  // namespace

TaskQueue::TaskQueue() : wake_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

void TaskQueue::wake() {
  const uint64_t one = 1;
  // A full counter already wakes the thread, so a failed write loses nothing.
  [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof one);
}

void TaskQueue::runAndWait(const std::function<void()>& task) {
  bool done = false;
  std::unique_lock lock(mutex_);
  // The pointers stay valid because this call does not return before done is set.
  pending_.push_back({&task, &done});
  wake();
  if (!finished_.wait_for(lock, kHungServer, [&] { return done; })) {
    std::fputs("jq-test-server: the server thread did not run a task within 30 s\n", stderr);
    std::abort();
  }
}

void TaskQueue::runPending() {
  uint64_t count = 0;
  // Reading zeroes the eventfd counter before the drain, so a wake-up arriving mid-drain leaves
  // the descriptor readable for the next poll.
  [[maybe_unused]] const auto read = ::read(wake_.get(), &count, sizeof count);
  std::unique_lock lock(mutex_);
  while (!pending_.empty()) {
    const Pending next = pending_.front();
    pending_.pop_front();
    // The lock is dropped while a task runs, so other threads can queue meanwhile.
    lock.unlock();
    (*next.task)();
    lock.lock();
    *next.done = true;
    finished_.notify_all();
  }
}

}  // namespace jqtest
