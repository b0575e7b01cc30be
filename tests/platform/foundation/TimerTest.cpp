/*
 * Tests Timer on run loops driven by the TestContext's fake clock, where advancing the clock fires
 * the timers that fall due. Repeating timers keep a fixed schedule, and missed fires coalesce into
 * one. Invalidation from a timer's own callback or from another thread stops it. The loop owns a
 * scheduled timer until it is invalidated. Timers due together fire in scheduling order, and a
 * zero interval is raised to a minimum.
 */
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/Thread.h"
#include "foundation/Timer.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  // Measures from kStartTime, so recorded fire times read as offsets from scheduling.
  double elapsed() const { return t.clock().now() - jqtest::TestContext::kStartTime; }
  // A callback that notes when it fired.
  Timer::Callback recorder(std::vector<double>& into) {
    // The callback reads the clock when it fires; into must outlive the timer.
    return [this, &into](Timer&) { into.push_back(elapsed()); };
  }

  jqtest::TestContext t;
};

TEST_F(TimerTest, OneShotFiresOnceAtItsTimeThenIsInvalid) {
  std::vector<double> fires;
  auto timer = Timer::scheduled(2.5, false, recorder(fires));
  EXPECT_TRUE(timer->isValid());
  // fireDate is absolute: the start time plus the 2.5 interval.
  EXPECT_EQ(timer->fireDate(), jqtest::TestContext::kStartTime + 2.5);

  t.clock().advance(2.4);
  EXPECT_TRUE(fires.empty());
  t.clock().advance(10);
  // The callback saw the clock at 2.5, not at 12.4, so advance stops at each due time before
  // moving on.
  EXPECT_EQ(fires, std::vector<double>{2.5});
  EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, RepeatingTimerKeepsAFixedSchedule) {
  std::vector<double> fires;
  auto timer = Timer::scheduled(1, true, recorder(fires));
  t.clock().advance(0.5);
  t.clock().advance(3);
  // 0.5 + 3 reaches 3.5, which gives fires at 1, 2 and 3. The next date is 4 because the schedule
  // stays on the grid counted from the start.
  EXPECT_EQ(fires, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(timer->fireDate(), jqtest::TestContext::kStartTime + 4);
  EXPECT_TRUE(timer->isValid());
  timer->invalidate();
}

TEST_F(TimerTest, MissedFiresOfABusyLoopCoalesceIntoOne) {
  // A loop of another thread is not run while the clock moves, as if it were busy.
  std::promise<void> scheduled;
  std::promise<void> timeMoved;
  int fires = 0;
  double nextFire = 0;
  // This thread has its own loop on the shared clock, and nothing runs that loop while the clock
  // moves 3.5.
  Thread busy("busy", [&, clock = t.sharedClock(), moved = timeMoved.get_future().share()] {
    RunLoop loop(clock);
    auto timer = Timer::scheduled(
        1, true, [&](Timer&) { ++fires; }, loop);
    scheduled.set_value();
    moved.wait();
    // A single pass after the move fires once for the missed 1, 2 and 3, and sets the next date to
    // 4, the first grid point past 3.5.
    loop.runOnce(0);
    nextFire = timer->fireDate();
    timer->invalidate();
  });
  scheduled.get_future().wait();
  t.clock().advance(3.5);
  timeMoved.set_value();
  busy.join();

  EXPECT_EQ(fires, 1);
  EXPECT_EQ(nextFire, jqtest::TestContext::kStartTime + 4);
}

TEST_F(TimerTest, InvalidatingFromItsOwnCallbackStopsIt) {
  int fires = 0;
  auto timer = Timer::scheduled(1, true, [&](Timer& self) {
    if (++fires == 3) self.invalidate();
  });
  t.clock().advance(10);
  EXPECT_EQ(fires, 3);
  EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, InvalidatingFromAnotherThreadStopsIt) {
  int fires = 0;
  auto timer = Timer::scheduled(1, true, [&](Timer&) { ++fires; });
  t.clock().advance(1);
  // The join makes sure the invalidation is done before more time passes.
  Thread("invalidator", [timer] { timer->invalidate(); }).join();
  t.clock().advance(10);
  EXPECT_EQ(fires, 1);
}

TEST_F(TimerTest, TheLoopKeepsAScheduledTimerUntilInvalidated) {
  int fires = 0;
  auto held = std::make_shared<int>(0);
  // The test keeps only weak pointers, so each timer lives only as long as the loop holds it.
  std::weak_ptr<Timer> repeating = Timer::scheduled(1, true, [&, held](Timer&) { ++fires; });
  std::weak_ptr<Timer> oneShot = Timer::scheduled(1, false, [](Timer&) {});
  t.clock().advance(3);
  EXPECT_EQ(fires, 3);
  // A one-shot timer is released once it has fired.
  EXPECT_TRUE(oneShot.expired());
  ASSERT_FALSE(repeating.expired());

  repeating.lock()->invalidate();
  EXPECT_TRUE(repeating.expired());
  // A use count of 1 means the callback and its captured copy of held were released with the
  // timer.
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(TimerTest, ANestedRunInItsCallbackDoesNotFireItAgain) {
  int fires = 0;
  auto timer = Timer::scheduled(1, true, [&](Timer&) {
    ++fires;
    // A nested pass at the same clock time must not fire the timer that is already running.
    t.mainRunLoop().runOnce(0);
  });
  t.clock().advance(1);
  EXPECT_EQ(fires, 1);
  timer->invalidate();
}

TEST_F(TimerTest, TimersDueTogetherFireInSchedulingOrder) {
  std::vector<std::string> order;
  for (const char* name : {"a", "b", "c"}) {
    Timer::scheduled(1, false, [&order, name](Timer&) { order.push_back(name); });
  }
  t.clock().advance(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TimerTest, ARepeatingTimerWithoutIntervalStillLetsTimeMove) {
  int fires = 0;
  auto timer = Timer::scheduled(0, true, [&](Timer&) { ++fires; });
  // An interval of 0 becomes 0.0001, so advancing 0.001 gives about 10 fires instead of an endless
  // loop at one instant.
  EXPECT_EQ(timer->interval(), 0.0001);
  t.clock().advance(0.001);
  EXPECT_NEAR(fires, 10, 1);
  timer->invalidate();
}

}  // namespace
}  // namespace plat
