/*
 * Tests RunLoop, the per-context loop that runs posted functions, timers and descriptor sources.
 * runOnce makes one pass and reports whether anything ran. run and runUntil repeat passes until
 * stop, a condition or a timeout, and every callback runs with the loop's context current. Items
 * are tagged with a mode and run only in passes of a mode they cover, and sources report readiness
 * only while their events are enabled. Posts keep each thread's order, postAndWait runs inline on
 * the loop's thread and blocks elsewhere, and destroying a loop invalidates its timers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "foundation/SystemLog.h"
#include "foundation/Thread.h"
#include "foundation/Timer.h"
#include "testing/TestContext.h"
#include "tests/platform/foundation/TestPipe.h"

namespace plat {
namespace {

using Mode = RunLoop::Mode;

class RunLoopTest : public ::testing::Test {
 protected:
  RunLoop& loop() { return t.mainRunLoop(); }

  jqtest::TestContext t;
};

TEST_F(RunLoopTest, MainIsTheCurrentContextsLoop) {
  EXPECT_EQ(&RunLoop::main(), &loop());
  EXPECT_EQ(&loop().clock(), &t.clock());
  EXPECT_EQ(loop().context(), &t.context());
  EXPECT_TRUE(loop().isCurrentThread());
  // The fixture's thread is both the loop's thread and the main thread.
  EXPECT_TRUE(RunLoop::isMainThread());

  std::promise<std::pair<bool, bool>> seen;
  Thread::detach("probe", [&] { seen.set_value({loop().isCurrentThread(), RunLoop::isMainThread()}); });
  // On a detached thread neither holds.
  EXPECT_EQ(seen.get_future().get(), std::make_pair(false, false));
}

TEST_F(RunLoopTest, PostsFromManyThreadsRunInEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kPosts = 200;
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> done{0};
  {
    std::vector<Thread> posters;
    for (int n = 0; n < kThreads; ++n) {
      posters.emplace_back("poster", [&, n] {
        // Each thread posts 0 to 199. The loop may interleave threads but must keep each thread's
        // own order.
        for (int i = 0; i < kPosts; ++i) loop().post([&, n, i] { seen[n].push_back(i); });
        ++done;
      });
    }
    // Runs posts while the threads are still posting, until all four have finished.
    ASSERT_TRUE(loop().runUntil([&] { return done == kThreads; }, 30));
  }
  // Then runs until all 800 posts have run.
  ASSERT_TRUE(loop().runUntil(
      [&] {
        size_t total = 0;
        for (const auto& one : seen) total += one.size();
        return total == kThreads * kPosts;
      },
      30));
  for (const auto& one : seen) {
    for (int i = 0; i < kPosts; ++i) ASSERT_EQ(one[i], i);
  }
}

TEST_F(RunLoopTest, FunctionsPostedWhileRunningWaitForTheNextPass) {
  std::vector<std::string> order;
  loop().post([&] {
    order.push_back("first");
    loop().post([&] { order.push_back("second"); });
  });
  // The inner post is queued during this pass, so only first runs now.
  EXPECT_TRUE(loop().runOnce(0));
  EXPECT_EQ(order, std::vector<std::string>{"first"});
  EXPECT_TRUE(loop().runOnce(0));
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  // Nothing is left, so runOnce reports false.
  EXPECT_FALSE(loop().runOnce(0));
}

TEST_F(RunLoopTest, PostAndWaitRunsInlineOnItsThreadAndWaitsElsewhere) {
  bool inlineRan = false;
  // Called on the loop's own thread, the function runs before postAndWait returns, without a pass.
  loop().postAndWait([&] { inlineRan = true; });
  EXPECT_TRUE(inlineRan);

  std::atomic<bool> ran{false};
  bool returnedAfterRunning = false;
  AppContext* currentInside = nullptr;
  Thread waiter("waiter", [&] {
    loop().postAndWait([&] {
      currentInside = AppContext::currentOrNull();
      ran = true;
    });
    // Read right after postAndWait returns; true shows the call waited until the loop had run the
    // function.
    returnedAfterRunning = ran;
  });
  ASSERT_TRUE(loop().runUntil([&] { return ran.load(); }, 30));
  // Joined before reading returnedAfterRunning and currentInside, which the waiter wrote.
  waiter.join();
  EXPECT_TRUE(returnedAfterRunning);
  EXPECT_EQ(currentInside, &t.context());
}

TEST_F(RunLoopTest, PostAfterRunsOnceItsDelayHasPassed) {
  std::vector<double> ranAt;
  loop().postAfter(2, [&] { ranAt.push_back(t.clock().now() - jqtest::TestContext::kStartTime); });
  auto cancelled = loop().postAfter(1, [&] { ranAt.push_back(-1); });
  // Invalidating the handle cancels the one-second call.
  cancelled->invalidate();
  t.clock().advance(1.5);
  EXPECT_TRUE(ranAt.empty());
  t.clock().advance(10);
  // advance fires the call at its due time, so it reads 2, not 11.5.
  EXPECT_EQ(ranAt, std::vector<double>{2});
}

TEST_F(RunLoopTest, CallbacksRunWithTheLoopsContextCurrent) {
  AppContext& other = t.makeContext("other");
  AppContext* seen = nullptr;
  other.mainRunLoop().post([&] { seen = AppContext::currentOrNull(); });
  // Advancing by zero still runs the other context's pending post.
  t.clock().advance(0);
  EXPECT_EQ(seen, &other);
  // The loop's context is current only inside the callback.
  EXPECT_EQ(AppContext::currentOrNull(), &t.context());
}

struct ModeCase {
  Mode scheduled;
  Mode running;
  bool fires;
};

// Gives gtest a readable form of the case for its messages.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << int(c.scheduled) << " in " << int(c.running); }

std::string modeCaseName(const ::testing::TestParamInfo<ModeCase>& info) {
  // Indexed by the mode's numeric value, so it relies on Default, Tracking and Common being 0, 1
  // and 2.
  const char* names[] = {"Default", "Tracking", "Common"};
  return std::string(names[int(info.param.scheduled)]) + "In" + names[int(info.param.running)];
}

class RunLoopModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RunLoopModeTest, ItemsRunOnlyInTheModesTheyCover) {
  const ModeCase& c = GetParam();
  // A loop of its own on a manual clock at 0, so the timer with delay 0 is already due.
  RunLoop loop(Clock::makeManual(0));
  jqtest::TestPipe pipe;
  // Makes the reader ready before the pass.
  pipe.write();
  bool timerFired = false;
  bool sourceFired = false;
  auto timer = Timer::scheduled(
      0, false, [&](Timer&) { timerFired = true; }, loop, c.scheduled);
  loop.addFdSource(
      pipe.reader(), RunLoop::Read, [&](int, unsigned) { sourceFired = true; }, c.scheduled);

  // One pass in the running mode: Common items run in either mode, the others only in their own.
  loop.runOnce(0, c.running);

  EXPECT_EQ(timerFired, c.fires);
  EXPECT_EQ(sourceFired, c.fires);
}

INSTANTIATE_TEST_SUITE_P(Modes, RunLoopModeTest,
                         ::testing::Values(ModeCase{Mode::Default, Mode::Default, true},
                                           ModeCase{Mode::Default, Mode::Tracking, false},
                                           ModeCase{Mode::Tracking, Mode::Default, false},
                                           ModeCase{Mode::Tracking, Mode::Tracking, true},
                                           ModeCase{Mode::Common, Mode::Default, true},
                                           ModeCase{Mode::Common, Mode::Tracking, true}),
                         modeCaseName);

TEST_F(RunLoopTest, SourcesReportReadinessWhileEnabled) {
  jqtest::TestPipe pipe;
  std::vector<unsigned> reads;
  const auto id = loop().addFdSource(
      pipe.reader(), RunLoop::Read,
      [&](int fd, unsigned ready) {
        EXPECT_EQ(fd, pipe.reader());
        reads.push_back(ready);
      },
      Mode::Default);

  // The pipe is empty, so nothing is ready and the pass reports false.
  EXPECT_FALSE(loop().runOnce(0));
  pipe.write();
  EXPECT_TRUE(loop().runOnce(0));
  EXPECT_EQ(reads, std::vector<unsigned>{RunLoop::Read});

  // The callback never drains the pipe, so it stays readable. Disabling Read stops the reports,
  // and enabling it brings one back.
  loop().disableEvents(id, RunLoop::Read);
  EXPECT_FALSE(loop().runOnce(0));
  loop().enableEvents(id, RunLoop::Read);
  EXPECT_TRUE(loop().runOnce(0));
  EXPECT_EQ(reads.size(), 2u);

  loop().removeSource(id);
  // After removal, the still-readable pipe runs nothing.
  EXPECT_FALSE(loop().runOnce(0));
}

TEST_F(RunLoopTest, WriteReadinessAndHangUpReachTheEnabledEvents) {
  jqtest::TestPipe pipe;
  std::vector<unsigned> writes;
  const auto writer = loop().addFdSource(
      pipe.writer(), RunLoop::Write | RunLoop::Read, [&](int, unsigned ready) { writes.push_back(ready); },
      Mode::Default);
  // The write end of an empty pipe is writable but not readable, so only Write is reported.
  EXPECT_TRUE(loop().runOnce(0));
  EXPECT_EQ(writes, std::vector<unsigned>{RunLoop::Write});
  loop().removeSource(writer);

  std::vector<unsigned> reads;
  const auto reader = loop().addFdSource(
      pipe.reader(), RunLoop::Read, [&](int, unsigned ready) { reads.push_back(ready); }, Mode::Default);
  // Closing the write end makes the reader report Read, for end of file.
  pipe.closeWriter();
  EXPECT_TRUE(loop().runOnce(0));
  EXPECT_EQ(reads, std::vector<unsigned>{RunLoop::Read});
  loop().removeSource(reader);
}

TEST_F(RunLoopTest, ASourceMayRemoveItselfAndAnotherFromItsCallback) {
  jqtest::TestPipe first;
  jqtest::TestPipe second;
  first.write();
  second.write();
  int calls = 0;
  RunLoop::SourceId secondId = 0;
  // The ids are captured by reference, so the callback sees the secondId set below.
  RunLoop::SourceId firstId = loop().addFdSource(
      first.reader(), RunLoop::Read,
      [&](int, unsigned) {
        ++calls;
        loop().removeSource(firstId);
        loop().removeSource(secondId);
      },
      Mode::Default);
  secondId = loop().addFdSource(
      second.reader(), RunLoop::Read, [&](int, unsigned) { ++calls; }, Mode::Default);

  loop().runOnce(0);
  loop().runOnce(0);
  // Both pipes are readable, yet the count is 1: first's callback runs, and its removal keeps
  // second's callback from running in that pass or the next.
  EXPECT_EQ(calls, 1);
}

TEST_F(RunLoopTest, ASourceWhoseDescriptorWasClosedStops) {
  SystemLogCapture log;
  jqtest::TestPipe pipe;
  int calls = 0;
  const auto id = loop().addFdSource(
      pipe.reader(), RunLoop::Read, [&](int, unsigned) { ++calls; }, Mode::Default);
  pipe.closeReader();
  loop().runOnce(0);
  loop().runOnce(0);
  EXPECT_EQ(calls, 0);
  // The loop logs the descriptor as not open instead of calling back.
  EXPECT_TRUE(log.contains("is not open"));
  loop().removeSource(id);
}

TEST_F(RunLoopTest, RunReturnsWhenStopped) {
  int passes = 0;
  loop().post([&] {
    ++passes;
    // Stopping from inside a callback ends run after that pass.
    loop().stop();
  });
  loop().run();
  EXPECT_EQ(passes, 1);

  // Blocked and idle on the manual clock, the loop still wakes for another thread's stop().
  Thread stopper("stopper", [&] { loop().stop(); });
  loop().run();
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterItsTimeout) {
  // A false condition gives up after 0.01 seconds and returns false; a true condition returns true
  // even with a zero timeout.
  EXPECT_FALSE(loop().runUntil([] { return false; }, 0.01));
  EXPECT_TRUE(loop().runUntil([] { return true; }, 0));
}

TEST(RealClockRunLoopTest, WakesForAPostFromAnotherThread) {
  RunLoop loop(Clock::real());
  bool ran = false;
  // On the real clock a zero delay is due at once, so the first pass runs it.
  loop.postAfter(0, [&] { ran = true; });
  EXPECT_TRUE(loop.runOnce(0));
  EXPECT_TRUE(ran);

  std::atomic<bool> posted{false};
  Thread poster("poster", [&] { loop.post([&] { posted = true; }); });
  // The post from another thread wakes the waiting loop.
  EXPECT_TRUE(loop.runUntil([&] { return posted.load(); }, 30));
}

TEST(RunLoopLifetimeTest, GoingAwayInvalidatesItsTimers) {
  auto loop = std::make_unique<RunLoop>(Clock::makeManual(0));
  auto timer = Timer::scheduled(
      1, true, [](Timer&) {}, *loop);
  // Destroying the loop invalidates the timer, and invalidating it again afterwards must be
  // harmless.
  loop.reset();
  EXPECT_FALSE(timer->isValid());
  timer->invalidate();
}

}  // namespace
}  // namespace plat
