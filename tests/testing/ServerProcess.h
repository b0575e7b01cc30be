// ServerProcess: the jq-test-server program started by a test, its standard output on a pipe;
// every wait on it has a time limit. A process still running at the end is killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RawTcpClient.h"
#include "testing/server/UniqueFd.h"

namespace jqtest {

class ServerProcess {
 public:
  [[nodiscard]] static std::unique_ptr<ServerProcess> spawn(const std::vector<std::string>& arguments);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // The next line it printed, without its end; nullopt when none came in time.
  [[nodiscard]] std::optional<std::string> readLine(std::chrono::milliseconds timeout = kWait);
  [[nodiscard]] bool signal(int number);
  // Its exit status; nullopt when it has not ended in time or ended by a signal.
  [[nodiscard]] std::optional<int> waitForExit(std::chrono::milliseconds timeout = kWait);

 private:
  ServerProcess(pid_t pid, UniqueFd output, UniqueFd exit);

  pid_t pid_;
  bool reaped_ = false;
  UniqueFd output_;
  UniqueFd exit_;
  std::string pending_;
};

}  // namespace jqtest
