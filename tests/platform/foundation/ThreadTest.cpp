/*
 * Tests Thread together with AppContext. A started thread runs with the AppContext that was
 * current when it was created, and it carries its own name. A joinable Thread is joined when it is
 * destroyed and when it is move-assigned over. A thread created with no context sees none. A
 * destroyed AppContext waits for its detached threads while still running the work they post to
 * the main run loop.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>

#include "foundation/AppContext.h"
#include "foundation/RunLoop.h"
#include "foundation/Thread.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

class ThreadTest : public ::testing::Test {
 protected:
  jqtest::TestContext t;
};

TEST_F(ThreadTest, ADetachedThreadInheritsTheContextAndItsName) {
  std::promise<std::pair<AppContext*, std::string>> seen;
  Thread::detach("commitAddressBook", [&] {
    seen.set_value({AppContext::currentOrNull(), Thread::currentName()});
  });
  // get() blocks until the detached thread has stored what it saw.
  const auto [context, name] = seen.get_future().get();
  EXPECT_EQ(context, &t.context());
  EXPECT_EQ(name, "commitAddressBook");
  // The name belongs to the new thread only; the test's own thread has none.
  EXPECT_EQ(Thread::currentName(), "");
}

TEST_F(ThreadTest, AJoinableThreadIsJoinedWhenItGoes) {
  AppContext& other = t.makeContext("other");
  std::atomic<bool> finished{false};
  AppContext* seen = nullptr;
  {
    // other is current only inside this block, and the worker picks it up at creation.
    AppContext::Scope scope(other);
    Thread worker("worker", [&] {
      seen = AppContext::currentOrNull();
      finished = true;
    });
    EXPECT_TRUE(worker.joinable());
  }
  // Leaving the block destroyed worker, which joined it, so its writes are complete and visible
  // here.
  EXPECT_TRUE(finished);
  EXPECT_EQ(seen, &other);
}

// There is no fixture here, so no context is current when the thread starts.
TEST(ThreadWithoutContextTest, StartsWithNoContext) {
  bool hadContext = true;
  Thread("orphan", [&] { hadContext = AppContext::currentOrNull() != nullptr; }).join();
  EXPECT_FALSE(hadContext);
}

TEST_F(ThreadTest, MoveAssignmentJoinsTheThreadItReplaces) {
  std::atomic<int> finished{0};
  Thread worker("first", [&] { ++finished; });
  worker = Thread("second", [&] { ++finished; });
  // The assignment joined "first" before taking over "second", so at least one increment has
  // happened.
  EXPECT_GE(finished.load(), 1);
  worker.join();
  EXPECT_FALSE(worker.joinable());
  EXPECT_EQ(finished.load(), 2);
}

TEST_F(ThreadTest, AContextWaitsForItsDetachedThreadsAndRunsWhatTheyWaitFor) {
  std::atomic<bool> ranOnMain{false};
  std::atomic<bool> threadFinished{false};
  std::promise<void> started;
  {
    AppContext client({t.root() / "client", {}, t.sharedClock()});
    AppContext::Scope scope(client);
    Thread::detach("connect", [&] {
      started.set_value();
      RunLoop::main().postAndWait([&] { ranOnMain = true; });
      threadFinished = true;
    });
    // Waiting for the start means the thread is running when client is destroyed at the end of the
    // block. That destruction must wait for it and also serve its postAndWait, or the thread could
    // not finish.
    started.get_future().wait();
  }
  EXPECT_TRUE(ranOnMain);
  EXPECT_TRUE(threadFinished);
}

}  // namespace
}  // namespace plat
