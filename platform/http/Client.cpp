/*
 * Each send makes an Exchange that holds the curl transfer, both callbacks and up to two one-shot
 * timers, stored in exchanges_ under a fresh id. An exchange can end through curl's completion
 * (finish), a time-out or refused start (fail), or a cancel through its Handle. Each of these goes
 * first through take, which removes the exchange from the map and the engine, so only the first of
 * them reports and the rest find nothing. Dropping that last shared_ptr destroys the Exchange,
 * whose destructor invalidates its timers.
 */
#include "http/Client.h"

#include <cstdio>
#include <string>
#include <utility>

#include "foundation/AppContext.h"
#include "foundation/Timer.h"
#include "http/Request.h"
#include "http/Transfer.h"

namespace plat::http {
namespace {

// %g prints the limit compactly for the error text, e.g. 10 as "10" and 2.5 as "2.5".
std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

// Owned only by exchanges_ while it runs; Handles and the refused-start task hold weak references,
// so they see it expire once it ends.
struct Client::Exchange {
  Client* client = nullptr;
  uint64_t id = 0;
  std::unique_ptr<Transfer> transfer;
  OnEnd onEnd;
  OnFail onFail;
  std::shared_ptr<Timer> limit;
  std::shared_ptr<Timer> connectLimit;

  // The run loop keeps a scheduled timer alive, so an exchange that ended early must invalidate
  // its timers here, or they would still fire and keep their callbacks until then.
  ~Exchange() {
    if (limit) limit->invalidate();
    if (connectLimit) connectLimit->invalidate();
  }
};

void Client::Handle::cancel() {
  if (const std::shared_ptr<Exchange> exchange = exchange_.lock()) exchange->client->take(exchange->id);
}

Client& Client::shared() { return *AppContext::current().singleton<Client>(); }

Client::Client() : Client(RunLoop::main()) {}

Client::Client(RunLoop& loop) : multi_(loop) {}

Client::~Client() {
  // The engine must let go of each easy handle before its transfer frees it.
  for (const auto& entry : exchanges_) multi_.remove(entry.second->transfer->easy());
}

Client::Handle Client::send(const Request& request, OnEnd onEnd, OnFail onFail) {
  auto exchange = std::make_shared<Exchange>();
  exchange->client = this;
  // Ids start at 1 and only increase, so a late timer or completion for an ended exchange never
  // matches a newer one.
  exchange->id = nextId_++;
  exchange->transfer = std::make_unique<Transfer>(request);
  exchange->onEnd = std::move(onEnd);
  exchange->onFail = std::move(onFail);
  const uint64_t id = exchange->id;
  RunLoop& loop = multi_.loop();

  const double timeout = request.timeout();
  // The timers run in the loop's common modes and capture only the id, never the exchange.
  if (timeout > 0) {
    exchange->limit = Timer::scheduled(
        timeout, false,
        [this, id, timeout](Timer&) { fail(id, Error{"No answer within " + seconds(timeout) + " s", true}); },
        loop, RunLoop::Mode::Common);
  }
  const double connectTimeout = request.connectTimeout();
  // A connect limit gets a timer only when it is shorter than the whole limit. Connect 3 s with
  // whole 10 s arms both; connect 15 s with whole 10 s arms only the whole one. curl's prerequest
  // callback, called once the connection is made, then invalidates it.
  if (connectTimeout > 0 && (timeout <= 0 || connectTimeout < timeout)) {
    exchange->connectLimit = Timer::scheduled(
        connectTimeout, false,
        [this, id, connectTimeout](Timer&) {
          fail(id, Error{"The server was not reached within " + seconds(connectTimeout) + " s", true});
        },
        loop, RunLoop::Mode::Common);
    CURL* easy = exchange->transfer->easy();
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Client::onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, exchange.get());
  }

  // Stored before add, so take finds it from any later report, the refused-start task included.
  exchanges_[id] = exchange;
  // A refused start is reported through a posted task, never from inside send. The task holds only
  // a weak reference, so a cancel before it runs silences it.
  if (!multi_.add(exchange->transfer->easy(), [this, id](CURLcode result) { finish(id, result); })) {
    loop.post([weak = std::weak_ptr<Exchange>(exchange)] {
      if (const std::shared_ptr<Exchange> refused = weak.lock()) {
        refused->client->fail(refused->id, Error{"The request could not be started"});
      }
    });
  }
  Handle handle;
  handle.exchange_ = exchange;
  return handle;
}

// Removing the handle from the engine here means curl never calls the completion for an exchange
// that ended another way.
std::shared_ptr<Client::Exchange> Client::take(uint64_t id) {
  const auto found = exchanges_.find(id);
  if (found == exchanges_.end()) return nullptr;
  std::shared_ptr<Exchange> exchange = std::move(found->second);
  exchanges_.erase(found);
  multi_.remove(exchange->transfer->easy());
  return exchange;
}

void Client::finish(uint64_t id, CURLcode result) {
  const std::shared_ptr<Exchange> exchange = take(id);
  if (!exchange) return;
  // The exchange is already out of the map, so a callback that sends or cancels cannot reach it
  // again.
  const Response response = exchange->transfer->finish(result);
  if (response.error) {
    if (exchange->onFail) exchange->onFail(*response.error);
  } else if (exchange->onEnd) {
    exchange->onEnd(response);
  }
}

void Client::fail(uint64_t id, const Error& error) {
  const std::shared_ptr<Exchange> exchange = take(id);
  if (exchange && exchange->onFail) exchange->onFail(error);
}

// Called by curl during its socket work with the raw Exchange pointer; it always lets the request
// go on.
int Client::onConnected(void* exchange, char*, char*, int, int) {
  // Reached the server: only the whole limit applies from here on.
  const std::shared_ptr<Timer>& connectLimit = static_cast<Exchange*>(exchange)->connectLimit;
  if (connectLimit) connectLimit->invalidate();
  return CURL_PREREQFUNC_OK;
}

}  // namespace plat::http
