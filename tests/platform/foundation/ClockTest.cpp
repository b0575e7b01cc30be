/*
 * Tests the manual clock that the fixture's contexts share. It starts at TestContext::kStartTime
 * and moves only through advance. advance fires the due timers of every run loop on the clock in
 * time order, runs the loops' posts and ready descriptors between timers, and makes each loop's
 * context current for its callbacks. advanceUntil moves time up to a limit, waitUntil waits in
 * real time without moving the clock, and a loop on another thread fires on its own thread. The
 * real clock is a single shared instance that reads system time.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <future>
#include <string>
#include <vector>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "foundation/Thread.h"
#include "foundation/Timer.h"
#include "testing/TestContext.h"
#include "tests/platform/foundation/TestPipe.h"

namespace plat {
namespace {

class ClockTest : public ::testing::Test {
 protected:
  // Seconds the manual clock has moved since the fixture started.
  double elapsed() const { return t.clock().now() - jqtest::TestContext::kStartTime; }

  jqtest::TestContext t;
};

TEST(RealClockTest, ReadsTheSystemTime) {
  const std::shared_ptr<Clock> clock = Clock::real();
  EXPECT_FALSE(clock->isManual());
  EXPECT_NEAR(clock->now(), static_cast<double>(std::time(nullptr)), 5.0);
  EXPECT_EQ(clock, Clock::real());
}

TEST_F(ClockTest, ManualTimeMovesOnlyWhenAdvanced) {
  EXPECT_TRUE(t.clock().isManual());
  EXPECT_EQ(t.clock().now(), jqtest::TestContext::kStartTime);
  t.clock().advance(1.25);
  EXPECT_EQ(elapsed(), 1.25);
  // A negative step is ignored, so elapsed stays at 1.25.
  t.clock().advance(-5);
  EXPECT_EQ(elapsed(), 1.25);
}

TEST_F(ClockTest, FiresTimersOfEveryLoopInTimeOrderWithTheirContextCurrent) {
  AppContext& other = t.makeContext("other");
  struct Fire {
    std::string name;
    double at;
    AppContext* current;
  };
  std::vector<Fire> fires;
  auto record = [&](std::string name) {
    return [&, name](Timer&) { fires.push_back({name, elapsed(), AppContext::currentOrNull()}); };
  };
  Timer::scheduled(3, false, record("main 3"), t.mainRunLoop());
  Timer::scheduled(1, true, record("other every 1"), other.mainRunLoop());
  Timer::scheduled(2, false, record("main 2"), t.mainRunLoop());

  // The repeating timer fires at 1, 2 and 3, and the one-shots fire at 2 and 3. At the tied times
  // 2 and 3, the expected list puts the main loop's timer first.
  t.clock().advance(3);

  const std::vector<std::string> names = {"other every 1", "main 2", "other every 1", "main 3",
                                          "other every 1"};
  const std::vector<double> times = {1, 2, 2, 3, 3};
  ASSERT_EQ(fires.size(), names.size());
  for (size_t i = 0; i < fires.size(); ++i) {
    EXPECT_EQ(fires[i].name, names[i]) << i;
    EXPECT_EQ(fires[i].at, times[i]) << i;
    EXPECT_EQ(fires[i].current, fires[i].name.starts_with("main") ? &t.context() : &other) << i;
  }
}

TEST_F(ClockTest, DeliversPostsAndDescriptorsBetweenTimers) {
  AppContext& other = t.makeContext("other");
  jqtest::TestPipe pipe;
  std::vector<std::string> events;
  auto source = other.mainRunLoop().addFdSource(
      pipe.reader(), RunLoop::Read,
      [&](int, unsigned) {
        pipe.drain();
        events.push_back("read at " + std::to_string(int(elapsed())));
      },
      RunLoop::Mode::Common);
  Timer::scheduled(
      1, false,
      [&](Timer&) {
        events.push_back("timer 1");
        pipe.write();
        // Posted from inside timer 1 at time 1. The expected order shows this post and the pipe
        // read both run at time 1, before timer 2, with the post first.
        other.mainRunLoop().post([&] { events.push_back("posted at " + std::to_string(int(elapsed()))); });
      },
      t.mainRunLoop());
  Timer::scheduled(
      2, false, [&](Timer&) { events.push_back("timer 2"); }, t.mainRunLoop());

  t.clock().advance(5);

  EXPECT_EQ(events, (std::vector<std::string>{"timer 1", "posted at 1", "read at 1", "timer 2"}));
  // Removed before the pipe and the captured locals go out of scope.
  other.mainRunLoop().removeSource(source);
}

TEST_F(ClockTest, AdvanceUntilStopsWhenTheConditionHolds) {
  int fires = 0;
  Timer::scheduled(
      10, true, [&](Timer&) { ++fires; }, t.mainRunLoop());

  // The timer fires at 10, 20 and 30. advanceUntil stops as soon as the condition holds, so only
  // 30 of the 100 seconds pass.
  EXPECT_TRUE(t.clock().advanceUntil([&] { return fires == 3; }, 100));
  EXPECT_EQ(elapsed(), 30);

  // The condition never holds within the next 25 seconds. Fires come at 40 and 50, time ends at
  // 55, and the call returns false.
  EXPECT_FALSE(t.clock().advanceUntil([&] { return fires == 10; }, 25));
  EXPECT_EQ(elapsed(), 55);
  EXPECT_EQ(fires, 5);
}

TEST_F(ClockTest, WaitUntilAwaitsAnotherThreadWithoutMovingTime) {
  jqtest::TestPipe pipe;
  bool read = false;
  auto source = t.mainRunLoop().addFdSource(
      pipe.reader(), RunLoop::Read,
      [&](int, unsigned) {
        pipe.drain();
        read = true;
      },
      RunLoop::Mode::Default);
  std::promise<void> go;
  // The writer waits on the promise before writing; set_value below releases it.
  Thread writer("writer", [&pipe, started = go.get_future().share()] {
    started.wait();
    pipe.write();
  });
  go.set_value();

  // The limit of 30 is real time; the manual clock stays where it was.
  EXPECT_TRUE(t.clock().waitUntil([&] { return read; }, 30));
  EXPECT_EQ(elapsed(), 0);
  t.mainRunLoop().removeSource(source);
}

TEST_F(ClockTest, WaitUntilGivesUpAfterItsRealTimeout) {
  EXPECT_FALSE(t.clock().waitUntil([] { return false; }, 0.01));
}

TEST_F(ClockTest, LoopsOfOtherThreadsFireOnTheirOwnThreadWhenTimeMoves) {
  std::promise<RunLoop*> made;
  std::promise<std::string> firedOn;
  Thread worker("clock-worker", [&, clock = t.sharedClock()] {
    RunLoop loop(clock);
    bool fired = false;
    auto timer = Timer::scheduled(
        5, false,
        [&](Timer&) {
          fired = true;
          firedOn.set_value(Thread::currentName());
        },
        loop);
    made.set_value(&loop);
    ASSERT_TRUE(loop.runUntil([&] { return fired; }, 30));
  });
  // Waits until the worker's loop and timer exist, so the advance below finds the timer.
  made.get_future().wait();

  t.clock().advance(5);

  // The callback ran on the worker thread, not on the thread that called advance.
  EXPECT_EQ(firedOn.get_future().get(), "clock-worker");
}

}  // namespace
}  // namespace plat
