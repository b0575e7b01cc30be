#include "http/StoreLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/http/HttpFixture.h"

namespace plat::http {
namespace {

class StoreLookupTest : public HttpFixture {
 protected:
  StoreLookup::Settings settings() const { return {server->baseUrl(), "914521", "http://127.0.0.1/app/914521"}; }

  std::optional<std::string> json;
  std::optional<Error> failure;
  int calls = 0;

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

TEST_F(StoreLookupTest, AsksTheStoreForTheIdAndHandsBackItsJson) {
  const std::string answer = R"({"resultCount":1,"results":[{"version":"5.10.1"}]})";
  server->setAnswer("/lookup", {200, answer, "application/json"});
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

TEST_F(StoreLookupTest, AnErrorAnswerOrNoAnswerIsAFailure) {
  server->setAnswer("/lookup", {503, "busy"});
  StoreLookup lookup(settings());
  check(lookup);
  ASSERT_TRUE(waitFor([&] { return calls > 0; }));
  EXPECT_FALSE(json);
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->message.find("503"), std::string::npos);
}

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
