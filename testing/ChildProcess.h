// ChildProcess: a program of the project started by a test, its standard output on a pipe;
// every wait on it has a time limit. A process still running at the end is killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/server/UniqueFd.h"

namespace jqtest {

class ChildProcess {
 public:
  static constexpr std::chrono::seconds kWait{30};

  [[nodiscard]] static std::unique_ptr<ChildProcess> spawn(
      const std::string& program, const std::vector<std::string>& arguments);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line it printed, without its end; nullopt when none came in time or output ended.
  [[nodiscard]] std::optional<std::string> readLine(std::chrono::milliseconds timeout = kWait);
  // Reads lines until one contains `text`; that line, or nullopt when none came in time.
  [[nodiscard]] std::optional<std::string> awaitLine(const std::string& text,
                                                     std::chrono::milliseconds timeout = kWait);
  [[nodiscard]] bool signal(int number);
  // Its exit status; nullopt when it has not ended in time or ended by a signal.
  [[nodiscard]] std::optional<int> waitForExit(std::chrono::milliseconds timeout = kWait);
  // Every line read so far.
  const std::vector<std::string>& lines() const noexcept { return lines_; }

 private:
  ChildProcess(pid_t pid, UniqueFd output, UniqueFd exit);

  pid_t pid_;
  bool reaped_ = false;
  UniqueFd output_;
  UniqueFd exit_;
  std::string pending_;
  std::vector<std::string> lines_;
};

}  // namespace jqtest
