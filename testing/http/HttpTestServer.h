// HttpTestServer: the loopback HTTP server of tests (cpp-httplib on 127.0.0.1, an ephemeral
// port, a thread of its own). It answers each path from the answers tests set (404 elsewhere),
// records every request, and stops when destroyed. Every call is thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/http/HttpAnswer.h"
#include "testing/http/RecordedHttpRequest.h"

namespace httplib {
class Server;
}

namespace jqtest {

class HttpTestServer {
 public:
  // A running server; nullptr, with the reason in `error`, when it cannot listen.
  [[nodiscard]] static std::unique_ptr<HttpTestServer> start(std::string* error = nullptr);
  // Releases held requests, stops serving and closes every connection.
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  uint16_t port() const noexcept { return port_; }
  // "http://127.0.0.1:<port>"
  std::string baseUrl() const;

  // Requests for `path` (any method, any query) get `answer` from now on.
  void setAnswer(const std::string& path, HttpAnswer answer);

  // Every request received, in arrival order (held ones too).
  std::vector<RecordedHttpRequest> requests() const;
  // For tests that turn no run loop: true once `count` requests arrived, false after `timeout`.
  [[nodiscard]] bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;
  // Lets every held request be answered.
  void releaseHeld();

 private:
  HttpTestServer();
  HttpAnswer answerFor(const std::string& path) const;
  // Records a request; with `hold` it then waits for releaseHeld() or the stop.
  void record(RecordedHttpRequest request, bool hold);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  uint16_t port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, HttpAnswer> answers_;
  std::vector<RecordedHttpRequest> requests_;
  uint64_t releases_ = 0;
  bool stopping_ = false;
};

}  // namespace jqtest
