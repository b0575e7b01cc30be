// HttpFixture: a client context on a manual clock and the loopback HTTP server; Outcome keeps
// what a request reported, and on which thread.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/RunLoop.h"
#include "http/Client.h"
#include "http/Error.h"
#include "http/Response.h"
#include "testing/TestContext.h"
#include "testing/http/HttpTestServer.h"

namespace plat::http {

struct Outcome {
  int calls = 0;
  bool onLoopThread = false;
  std::optional<Response> answer;
  std::optional<Error> failure;

  Client::OnEnd onEnd() {
    return [this](const Response& response) {
      ++calls;
      onLoopThread = RunLoop::main().isCurrentThread();
      answer = response;
    };
  }
  Client::OnFail onFail() {
    return [this](const Error& error) {
      ++calls;
      onLoopThread = RunLoop::main().isCurrentThread();
      failure = error;
    };
  }
  bool ended() const { return calls > 0; }
};

class HttpFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(server, nullptr); }

  std::string url(const std::string& path) const { return server->baseUrl() + path; }
  // Runs the loop (the clock stands still) until `done` holds.
  [[nodiscard]] bool waitFor(const std::function<bool()>& done) { return t.clock().waitUntil(done, 10); }
  [[nodiscard]] bool waitForRequests(size_t count) {
    return waitFor([&] { return server->requests().size() >= count; });
  }

  jqtest::TestContext t;
  std::unique_ptr<jqtest::HttpTestServer> server = jqtest::HttpTestServer::start();
};

}  // namespace plat::http
