// TaskQueue: hands work from test threads to the test server's own thread, which owns every
// socket; the caller waits until its task has run. An eventfd wakes the thread from poll().
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "testing/server/UniqueFd.h"

namespace jqtest {

class TaskQueue {
 public:
  TaskQueue();

  bool valid() const noexcept { return wake_.valid(); }
  // Readable while tasks wait or a wake-up is pending; the serving thread polls it.
  int wakeFd() const noexcept { return wake_.get(); }
  void wake();
  // Runs `task` on the serving thread and returns once it has run. The serving thread only
  // waits in a short poll, so a task not run within the limit means a hung server: the process
  // ends with a message rather than a test hanging.
  void runAndWait(const std::function<void()>& task);
  // On the serving thread: runs every task waiting, in order, and clears the wake-up.
  void runPending();

 private:
  struct Pending {
    const std::function<void()>* task;
    bool* done;
  };

  UniqueFd wake_;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::deque<Pending> pending_;
};

}  // namespace jqtest
