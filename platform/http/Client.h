// Client: HTTP exchanges whose ends are reported on a run loop, all on that loop's one
// CurlMulti. A request's time-outs are timers of the loop, on its clock (a test's manual clock
// moves them). Call it on the loop's thread only; its reports come there, never from inside
// send(). A cancelled exchange reports nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "foundation/RunLoop.h"
#include "http/CurlMulti.h"
#include "http/Error.h"
#include "http/Response.h"

namespace plat::http {

class Request;

class Client {
 private:
  struct Exchange;

 public:
  using OnEnd = std::function<void(const Response& response)>;
  using OnFail = std::function<void(const Error& error)>;

  // Refers to one sent exchange; copies refer to the same one. Dropping it does not cancel.
  class Handle {
   public:
    // Nothing further is reported; nothing when it has ended already.
    void cancel();
    bool isRunning() const { return !exchange_.expired(); }

   private:
    friend class Client;
    std::weak_ptr<Exchange> exchange_;
  };

  // The client of the current context's main run loop, made on first use.
  static Client& shared();

  // On the current context's main run loop.
  Client();
  explicit Client(RunLoop& loop);
  // Exchanges still running end unreported.
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Sends `request` as it is now. Exactly one of `onEnd` (any HTTP answer, whatever its status)
  // and `onFail` (no answer: unreachable, broken, timed out) is called later on the loop,
  // unless the exchange is cancelled first.
  [[nodiscard]] Handle send(const Request& request, OnEnd onEnd, OnFail onFail);

 private:
  // Takes a running exchange out of the engine and the list; nullptr when it has ended.
  std::shared_ptr<Exchange> take(uint64_t id);
  void finish(uint64_t id, CURLcode result);
  void fail(uint64_t id, const Error& error);
  static int onConnected(void* exchange, char* remoteIp, char* localIp, int remotePort, int localPort);

  CurlMulti multi_;
  std::map<uint64_t, std::shared_ptr<Exchange>> exchanges_;
  uint64_t nextId_ = 1;
};

}  // namespace plat::http
