/*
 * Tests Request against the loopback test server: form posts, GETs with queries, error statuses,
 * transport faults, time-outs, cancelling, and synchronous use from a worker thread. An
 * asynchronous start reports once, through onEnd or onFail, on the main run loop. The tests pump
 * that loop with the fixture's waitFor, or by advancing the manual clock, which also fires
 * time-outs. A synchronous start returns the Response directly and measures its time-out in real
 * time.
 */
#include "http/Request.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Thread.h"
#include "foundation/Timer.h"
#include "tests/platform/http/HttpFixture.h"
#include "tests/platform/net/TestListener.h"

namespace plat::http {
namespace {

using RequestTest = HttpFixture;

// "version" is set twice. It keeps its first position but takes the second value, so the server
// sees four fields with 5.6.0215 second. The message value holds &, =, space, +, %, a newline and
// non-ASCII text, all of which form encoding must escape and the server must read back unchanged.
// The empty field is still sent.
TEST_F(RequestTest, FormPostReachesTheServerWithItsFieldsInOrderAndItsHeaders) {
  server->setAnswer("/report", jqtest::HttpAnswer::of(200, "received"));
  Request request(url("/report"));
  request.setMethod(Method::Post);
  request.addHeader("Content-Type", "text/xml");
  request.addHeader("charset", "UTF8");
  request.addHeader("X-Step", "first");
  request.addHeader("X-Step", "second");
  request.setPostValue("time", "15/03/2026 10:00AM");
  request.setPostValue("version", "5.6.0214");
  request.setPostValue("message", "a&b=c d+e%\n中文");
  request.setPostValue("empty", "");
  request.setPostValue("version", "5.6.0215");
  Outcome outcome;
  request.startAsynchronous(outcome.onEnd(), outcome.onFail());
  ASSERT_TRUE(waitFor([&] { return outcome.ended(); }));

  ASSERT_TRUE(outcome.answer);
  EXPECT_EQ(request.responseString(), "received");
  const std::vector<jqtest::RecordedHttpRequest> seen = server->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].path, "/report");
  EXPECT_EQ(seen[0].formFields, (Fields{{"time", "15/03/2026 10:00AM"},
                                        {"version", "5.6.0215"},
                                        {"message", "a&b=c d+e%\n中文"},
                                        {"empty", ""}}));
  // The form body says what it is, whatever Content-Type was asked for; other headers stay.
  EXPECT_EQ(seen[0].header("Content-Type"), "application/x-www-form-urlencoded");
  // Headers other than Content-Type pass through as given.
  EXPECT_EQ(seen[0].header("charset"), "UTF8");
  Fields steps;
  // Both X-Step headers go out, in call order; the second addHeader does not replace the first.
  for (const auto& header : seen[0].headers) {
    if (header.first == "X-Step") steps.push_back(header);
  }
  EXPECT_EQ(steps, (Fields{{"X-Step", "first"}, {"X-Step", "second"}}));
}

// Without post values the body stays empty and the Content-Type the caller asked for is kept,
// unlike the form post above.
TEST_F(RequestTest, PostWithoutFieldsSendsAnEmptyBodyWithTheHeadersGiven) {
  Request request(url("/report"));
  request.setMethod(Method::Post);
  request.addHeader("Content-Type", "text/xml");
  Outcome outcome;
  request.startAsynchronous(outcome.onEnd(), outcome.onFail());
  ASSERT_TRUE(waitFor([&] { return outcome.ended(); }));

  const std::vector<jqtest::RecordedHttpRequest> seen = server->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].body, "");
  EXPECT_EQ(seen[0].header("Content-Type"), "text/xml");
}

// The query string goes out as written, percent escapes included.
TEST_F(RequestTest, GetCarriesItsQueryAndTheAnswerComesOnTheRunLoopAfterTheStart) {
  server->setAnswer("/lookup", jqtest::HttpAnswer::of(200, "{\"results\":[]}", "application/json"));
  Request request(url("/lookup?id=42&name=a%20b"));
  Outcome outcome;
  request.startAsynchronous(outcome.onEnd(), outcome.onFail());
  // Nothing is reported during startAsynchronous itself, only once the loop runs.
  EXPECT_FALSE(outcome.ended());
  ASSERT_TRUE(waitFor([&] { return outcome.ended(); }));

  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.onLoopThread);
  ASSERT_TRUE(outcome.answer);
  EXPECT_EQ(outcome.answer->status, 200);
  EXPECT_EQ(asText(outcome.answer->body), "{\"results\":[]}");
  const std::vector<jqtest::RecordedHttpRequest> seen = server->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/lookup");
  EXPECT_EQ(seen[0].query, "id=42&name=a%20b");
  EXPECT_EQ(seen[0].body, "");
}

// 404, 500 and 503 all arrive through onEnd with no failure set. The 503 case also checks that an
// empty body reads as an empty string.
TEST_F(RequestTest, ErrorStatusesAreAnswersWithTheirBodies) {
  struct Case {
    int status;
    std::string body;
  };
  for (const Case& c : {Case{404, "no such page"}, Case{500, "boom"}, Case{503, ""}}) {
    SCOPED_TRACE(c.status);
    server->setAnswer("/page", jqtest::HttpAnswer::of(c.status, c.body));
    Request request(url("/page"));
    Outcome outcome;
    request.startAsynchronous(outcome.onEnd(), outcome.onFail());
    ASSERT_TRUE(waitFor([&] { return outcome.ended(); }));
    ASSERT_TRUE(outcome.answer);
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(outcome.answer->status, c.status);
    EXPECT_EQ(request.responseString(), c.body);
  }
}

// The two cases are a refused connect and a cut-off answer. The post queued right after the start
// must already have run when the failure is seen, which shows the loop kept serving other work.
// Each failure has a message containing the given reason, is not marked timed out, and leaves the
// response with status 0 and its error set.
TEST_F(RequestTest, TransportFaultsAreFailuresWithCurlsReasonWhileTheLoopRunsOn) {
  // A bound port that does not listen refuses connections.
  const jqtest::TestListener closed(false);
  jqtest::HttpAnswer cutOff = jqtest::HttpAnswer::of(200, "a body that never comes");
  cutOff.cutOff = true;
  server->setAnswer("/cut", cutOff);
  struct Case {
    std::string name;
    std::string url;
    std::string reason;
  };
  for (const Case& c : {Case{"refused", "http://127.0.0.1:" + std::to_string(closed.port()) + "/", "connect"},
                        Case{"cut off", url("/cut"), "bytes remaining"}}) {
    SCOPED_TRACE(c.name);
    Request request(c.url);
    Outcome outcome;
    bool postedRan = false;
    request.startAsynchronous(outcome.onEnd(), outcome.onFail());
    t.mainRunLoop().post([&] { postedRan = true; });
    ASSERT_TRUE(waitFor([&] { return outcome.ended(); }));

    EXPECT_TRUE(postedRan);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.onLoopThread);
    ASSERT_TRUE(outcome.failure);
    EXPECT_FALSE(outcome.failure->timedOut);
    EXPECT_NE(outcome.failure->message.find(c.reason), std::string::npos) << outcome.failure->message;
    ASSERT_TRUE(request.response().error);
    EXPECT_EQ(request.response().status, 0);
  }
}

// Time-out is 30. Advancing 29 seconds runs the posted work and the 10-second timer but does not
// end the request. One more second reaches 30, and the request fails once as timed out.
TEST_F(RequestTest, AServerThatNeverAnswersTimesOutOnTheLoopsClockWhileOtherWorkRuns) {
  jqtest::HttpAnswer silent;
  silent.hold = true;
  server->setAnswer("/silent", silent);
  Request request(url("/silent"));
  request.setTimeout(30);
  Outcome outcome;
  request.startAsynchronous(outcome.onEnd(), outcome.onFail());
  ASSERT_TRUE(waitForRequests(1));

  bool posted = false;
  bool timerFired = false;
  t.mainRunLoop().post([&] { posted = true; });
  auto timer = Timer::scheduled(10, false, [&](Timer&) { timerFired = true; }, t.mainRunLoop());
  t.clock().advance(29);
  EXPECT_TRUE(posted);
  EXPECT_TRUE(timerFired);
  EXPECT_FALSE(outcome.ended());

  t.clock().advance(1);
  EXPECT_EQ(outcome.calls, 1);
  ASSERT_TRUE(outcome.failure);
  EXPECT_TRUE(outcome.failure->timedOut);
}

// Runs once cancelling and once destroying. After either, releasing the held answer and advancing
// 6 seconds, past the 5-second time-out, must still produce no call.
TEST_F(RequestTest, CancellingOrDestroyingAStartedRequestReportsNothing) {
  jqtest::HttpAnswer silent;
  silent.hold = true;
  server->setAnswer("/silent", silent);
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "cancelled");
    const size_t before = server->requests().size();
    auto request = std::make_unique<Request>(url("/silent"));
    request->setTimeout(5);
    Outcome outcome;
    request->startAsynchronous(outcome.onEnd(), outcome.onFail());
    // `before` counts requests from the earlier pass, so the wait looks for this pass's request.
    ASSERT_TRUE(waitForRequests(before + 1));
    if (destroy) {
      request.reset();
    } else {
      request->cancel();
    }
    server->releaseHeld();
    t.clock().advance(6);

    // A later request to the same server comes through; the cancelled one stays silent.
    Request later(url("/other"));
    Outcome laterOutcome;
    later.startAsynchronous(laterOutcome.onEnd(), laterOutcome.onFail());
    ASSERT_TRUE(waitFor([&] { return laterOutcome.ended(); }));
    EXPECT_EQ(outcome.calls, 0);
  }
}

// setPostValue alone, without setMethod, still makes the server see form fields. The checks after
// the braces rely on the worker having finished once its Thread object's scope closes.
TEST_F(RequestTest, SynchronousRequestFromAWorkerThreadBlocksItUntilTheAnswer) {
  server->setAnswer("/report", jqtest::HttpAnswer::of(201, "stored"));
  Response response;
  std::string text;
  {
    Thread worker("report", [&] {
      Request request(url("/report"));
      request.setPostValue("message", "crash");
      response = request.startSynchronous();
      text = request.responseString();
    });
  }
  EXPECT_FALSE(response.error);
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(text, "stored");
  const std::vector<jqtest::RecordedHttpRequest> seen = server->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].formFields, (Fields{{"message", "crash"}}));
}

// Each case gets 0.2 seconds of real time. The refused connect fails without timing out; the held
// answer fails by time-out. Both leave status 0.
TEST_F(RequestTest, SynchronousFailuresComeBackAsTheResponsesError) {
  const jqtest::TestListener closed(false);
  jqtest::HttpAnswer silent;
  silent.hold = true;
  server->setAnswer("/silent", silent);
  struct Case {
    std::string name;
    std::string url;
    bool timedOut;
  };
  for (const Case& c : {Case{"refused", "http://127.0.0.1:" + std::to_string(closed.port()) + "/", false},
                        // No run loop measures this one: curl waits in real time, briefly.
                        Case{"silent", url("/silent"), true}}) {
    SCOPED_TRACE(c.name);
    Request request(c.url);
    request.setTimeout(0.2);
    const Response& response = request.startSynchronous();
    ASSERT_TRUE(response.error);
    EXPECT_EQ(response.error->timedOut, c.timedOut) << response.error->message;
    EXPECT_EQ(response.status, 0);
  }
}

// A file URL comes back as an error with an empty body, not as the file's contents.
TEST_F(RequestTest, OnlyWebAddressesAreFetched) {
  Request request("file:///etc/hostname");
  const Response& response = request.startSynchronous();
  ASSERT_TRUE(response.error);
  EXPECT_TRUE(response.body.empty());
}

}  // namespace
}  // namespace plat::http
