// CurlMulti: the transfer engine of one run loop: libcurl's multi interface with its sockets
// watched as the loop's descriptor sources and its timer kept on a timer descriptor (curl
// measures its own waits in real time). HTTP requests and file transfers share it. Call it on
// the loop's thread only; each added handle ends with one call of its completion on that
// thread, unless it was removed first.
#pragma once

#include <curl/curl.h>

#include <functional>
#include <map>
#include <memory>

#include "foundation/RunLoop.h"

namespace plat::http {

class CurlMulti {
 public:
  using Done = std::function<void(CURLcode result)>;

  // Throws std::bad_alloc or std::system_error when curl or the system refuses the resources.
  explicit CurlMulti(RunLoop& loop);
  // Running handles are removed without their completion.
  ~CurlMulti();
  CurlMulti(const CurlMulti&) = delete;
  CurlMulti& operator=(const CurlMulti&) = delete;

  RunLoop& loop() const noexcept { return loop_; }

  // Starts `easy`, which must outlive its run; `done` gets curl's result when it ends. False
  // when curl refuses the handle (then `done` is never called).
  [[nodiscard]] bool add(CURL* easy, Done done);
  // Stops `easy` without calling its completion; nothing when it does not run here.
  void remove(CURL* easy);

 private:
  struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
  };

  static int onSocket(CURL* easy, curl_socket_t fd, int what, void* self, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMs, void* self);
  void watch(curl_socket_t fd, int what);
  void armTimer(long timeoutMs);
  // Lets curl work on `fd` (or on its time-outs), then reports the handles it finished.
  void act(curl_socket_t fd, int readiness);
  void reapFinished();

  RunLoop& loop_;
  std::unique_ptr<CURLM, MultiCleanup> multi_;
  int timerFd_ = -1;
  RunLoop::SourceId timerSource_ = 0;
  std::map<curl_socket_t, RunLoop::SourceId> sockets_;
  std::map<CURL*, Done> running_;
};

}  // namespace plat::http
