// Process: ending the process, the one way the client ends itself. Tests put an ExitRecorder
// in place, so code that ends the process can run inside a test and be seen doing so.
#pragma once

#include <mutex>
#include <vector>

namespace plat::process {

// std::exit(status); while an ExitRecorder lives it only records the status and returns.
void exit(int status);

// While one lives, exit() records here instead of ending the process (the newest recorder
// takes them). Thread-safe.
class ExitRecorder {
 public:
  ExitRecorder();
  ~ExitRecorder();
  ExitRecorder(const ExitRecorder&) = delete;
  ExitRecorder& operator=(const ExitRecorder&) = delete;

  // The statuses exit() was called with, in order.
  [[nodiscard]] std::vector<int> statuses() const;

 private:
  friend void exit(int status);
  void add(int status);

  ExitRecorder* previous_;
  mutable std::mutex mutex_;
  std::vector<int> statuses_;
};

}  // namespace plat::process
