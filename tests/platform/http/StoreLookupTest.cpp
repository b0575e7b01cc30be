/*
 * Tests StoreLookup, which asks a lookup server about an id and hands back either the answer's
 * text or an Error. The fixture builds Settings that point at the loopback test server, and
 * records in shared members which callback ran and how often. The cases cover a good answer, an
 * error status, a refused connect, and a lookup destroyed before its answer.
 */
#include "http/StoreLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/http/HttpFixture.h"
#include "tests/platform/net/TestListener.h"

namespace plat::http {
namespace {

class StoreLookupTest : public HttpFixture {
 protected:
  // The second value is the id that must appear in the query; the third is what productPageUrl
  // gives back.
  StoreLookup::Settings settings() const { return {server->baseUrl(), "914521", "http://127.0.0.1/app/914521"}; }

  std::optional<std::string> json;
  std::optional<Error> failure;
  int calls = 0;

  // Both callbacks raise `calls`, so a test can wait for either one with the same condition.
  void check(StoreLookup& lookup) {
    lookup.check(
        [this](std::string text) {
          ++calls;
          json = std::move(text);
        },
        [this](const Error& error) {
          ++calls;
          failure = error;
        });
  }
};

// The lookup is a GET carrying id=914521 as its query and a Content-Type of application/json. The
// text handed back is the body unchanged.
TEST_F(StoreLookupTest, AsksTheStoreForTheIdAndHandsBackItsJson) {
  const std::string answer = R"({"resultCount":1,"results":[{"version":"5.10.1"}]})";
  server->setAnswer("/lookup", jqtest::HttpAnswer::of(200, answer, "application/json"));
  StoreLookup lookup(settings());
  check(lookup);
  ASSERT_TRUE(waitFor([&] { return calls > 0; }));

  EXPECT_EQ(json, answer);
  const std::vector<jqtest::RecordedHttpRequest> seen = server->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].query, "id=914521");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
  EXPECT_EQ(lookup.productPageUrl(), "http://127.0.0.1/app/914521");
}

// Unlike a plain Request, a 503 answer here is a failure, and its message names the status. The
// fixture's members are shared, so each case resets them first.
TEST_F(StoreLookupTest, AnErrorAnswerOrNoAnswerIsAFailure) {
  server->setAnswer("/lookup", jqtest::HttpAnswer::of(503, "busy"));
  const jqtest::TestListener closed(false);
  struct Case {
    std::string name;
    std::string lookupBase;
    std::string reason;
  };
  for (const Case& c : {Case{"error answer", server->baseUrl(), "503"},
                        Case{"refused", "http://127.0.0.1:" + std::to_string(closed.port()), "connect"}}) {
    SCOPED_TRACE(c.name);
    StoreLookup::Settings lookupSettings = settings();
    lookupSettings.lookupBase = c.lookupBase;
    StoreLookup lookup(lookupSettings);
    calls = 0;
    failure.reset();
    check(lookup);
    ASSERT_TRUE(waitFor([&] { return calls > 0; }));
    EXPECT_FALSE(json);
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->message.find(c.reason), std::string::npos) << failure->message;
  }
}

// The lookup is destroyed while its answer is held. 200 seconds on the clock lets any time-out
// run, yet neither callback may fire.
TEST_F(StoreLookupTest, ALookupDestroyedBeforeTheAnswerReportsNothing) {
  jqtest::HttpAnswer silent;
  silent.hold = true;
  server->setAnswer("/lookup", silent);
  {
    StoreLookup lookup(settings());
    check(lookup);
    ASSERT_TRUE(waitForRequests(1));
  }
  server->releaseHeld();
  t.clock().advance(200);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace plat::http
