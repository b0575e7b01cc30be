// The run loop hands an exception escaping one of its callbacks to the process's hook (which
// the fault handler sets) and goes on with its next callback when the hook returns.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Timer.h"
#include "testing/TestContext.h"
#include "tests/platform/foundation/TestPipe.h"

namespace plat {
namespace {

// Filled by recordException. The hook is a free function, so what it sees is kept here, and the
// fixture's constructor clears it so each test starts empty.
std::vector<std::string> gSeen;

// Rethrows the captured exception to read its message. Every case below throws std::runtime_error,
// so the std::exception catch sees them all.
void recordException(std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& thrown) {
    gSeen.emplace_back(thrown.what());
  }
}

class RunLoopExceptionTest : public ::testing::Test {
 public:
  // Public: the table's cases schedule their callbacks through it.
  RunLoopExceptionTest() { gSeen.clear(); }

  RunLoop& loop() { return t.mainRunLoop(); }

  jqtest::TestContext t;
  jqtest::TestPipe pipe;
};

// Schedules a callback of one kind that throws `reason`.
struct Kind {
  const char* name;
  std::function<void(RunLoopExceptionTest&, const std::string& reason)> schedule;
};

class EscapingException : public RunLoopExceptionTest, public ::testing::WithParamInterface<Kind> {};

// Two throwing callbacks of the case's kind are scheduled, followed by a plain post. The first
// pass runs what is ready, the one-second clock step makes the timers due, and the second pass
// runs them. Both messages arriving in order, plus ranAfter, show the loop carried on after each
// throw.
TEST_P(EscapingException, GoesToTheHookAndTheLoopGoesOn) {
  const RunLoop::ExceptionHook previous = RunLoop::setUncaughtExceptionHook(recordException);
  GetParam().schedule(*this, "first");
  GetParam().schedule(*this, "second");
  bool ranAfter = false;
  loop().post([&] { ranAfter = true; });

  loop().runOnce(0);
  t.clock().advance(1);
  loop().runOnce(0);
  // Puts the previous hook back and checks that the hook it replaced is still recordException.
  EXPECT_EQ(RunLoop::setUncaughtExceptionHook(previous), &recordException);

  EXPECT_EQ(gSeen, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(ranAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, EscapingException,
    ::testing::Values(
        Kind{"PostedFunction",
             [](RunLoopExceptionTest& test, const std::string& reason) {
               test.loop().post([reason] { throw std::runtime_error(reason); });
             }},
        Kind{"Timer",
             [](RunLoopExceptionTest& test, const std::string& reason) {
               // The returned handle is dropped here, yet the test expects the callback to fire,
               // so dropping the handle does not cancel the call.
               [[maybe_unused]] auto timer = test.loop().postAfter(1, [reason] { throw std::runtime_error(reason); });
             }},
        Kind{"DescriptorSource",
             [](RunLoopExceptionTest& test, const std::string& reason) {
               // The pipe is written before the source is added, so the reader is ready on the
               // first pass. The callback drains it so it stops reporting ready.
               test.pipe.write();
               test.loop().addFdSource(
                   test.pipe.reader(), RunLoop::Read,
                   [&test, reason](int, unsigned) {
                     test.pipe.drain();
                     throw std::runtime_error(reason);
                   },
                   RunLoop::Mode::Default);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

// With no hook set, the exception propagates out of runOnce to its caller.
TEST_F(RunLoopExceptionTest, WithoutAHookTheExceptionLeavesTheRunFunction) {
  loop().post([] { throw std::runtime_error("nobody listens"); });
  EXPECT_THROW(loop().runOnce(0), std::runtime_error);
}

}  // namespace
}  // namespace plat
