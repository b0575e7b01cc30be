// A child process meets a fault nobody catches; its handler writes the report to standard
// error, which the parent reads along with how the child ended.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "fault/CallStack.h"
#include "fault/Process.h"
#include "fault/SignalHandler.h"
#include "fault/UncaughtExceptionHandler.h"
#include "foundation/RunLoop.h"
#include "testing/TestContext.h"

namespace plat::fault {
namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::KilledBySignal;
using ::testing::Not;

// Each EXPECT_EXIT body below runs in a child process, so faults and handlers there leave the test
// runner untouched.
class FaultReportDeathTest : public ::testing::Test {
 protected:
  // The children start threads; a fresh process for each is the safe way.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The exception handler of the children: a report as the client's would make, then the end.
void reportToStandardError(const Fault& fault) {
  // One line each for name and reason, then one "callStack:" line per frame, the shape the tests'
  // matchers look for.
  std::string report = "name: " + fault.name + "\nreason: " + fault.reason + "\n";
  for (const std::string& frame : fault.callStack) report += "callStack: " + frame + "\n";
  // A direct write to the descriptor has no buffer, so the text is out before the process exits.
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, report.data(), report.size());
  // Exit code 3 is what the tests expect from this handler.
  process::exit(3);
}

[[noreturn]] void throwRuntimeError(const std::string& reason) { throw std::runtime_error(reason); }

// Calls that let an exception reach std::terminate, each in its own way.
struct Escape {
  const char* name;
  std::function<void()> escape;
};

class UncaughtException : public FaultReportDeathTest, public ::testing::WithParamInterface<Escape> {};

// A throw leaving a noexcept function calls std::terminate, so the exception never reaches a
// catch.
void throughNoexcept() noexcept { throwRuntimeError("disk full"); }

TEST_P(UncaughtException, ReachesTheHandlerWhichReportsAndEndsTheProcess) {
  // The handler lives for the whole body; the output must hold the type, the reason and at least
  // one non-empty frame line.
  EXPECT_EXIT(
      {
        const auto handler = setUncaughtExceptionHandler(reportToStandardError);
        GetParam().escape();
      },
      ::testing::ExitedWithCode(3),
      AllOf(HasSubstr("name: std::runtime_error\nreason: disk full\n"), ContainsRegex("callStack: [^\n]+")));
}

INSTANTIATE_TEST_SUITE_P(Escapes, UncaughtException,
                         ::testing::Values(Escape{"ThroughANoexceptFunction", throughNoexcept},
                                           Escape{"OutOfAThread",
                                                  [] {
                                                    // An exception escaping a std::thread's function
                                                    // calls std::terminate inside that thread.
                                                    std::thread([] { throwRuntimeError("disk full"); }).join();
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

// This handler reports and returns instead of exiting, so the process goes on to end by SIGABRT.
TEST_F(FaultReportDeathTest, AnExceptionEscapingARunLoopTaskReachesTheHandlerAndTheProcessAborts) {
  EXPECT_EXIT(
      {
        jqtest::TestContext t;
        const auto handler = setUncaughtExceptionHandler([](const Fault& fault) {
          // Name and reason only; no call stack is written here.
          const std::string report = "name: " + fault.name + "\nreason: " + fault.reason + "\n";
          [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, report.data(), report.size());
        });
        t.mainRunLoop().post([] { throw std::out_of_range("no row 7"); });
        t.mainRunLoop().runOnce(0);
      },
      KilledBySignal(SIGABRT), HasSubstr("name: std::out_of_range\nreason: no row 7\n"));
}

// The signal handler of the children: only async-signal-safe calls.
void writeText(const char* text) {
  // Counts the length by hand, so the output needs nothing beyond write.
  size_t length = 0;
  while (text[length] != '\0') ++length;
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text, length);
}

void reportSignal(int signal) {
  char number[] = "00";
  // Two decimal digits, such as 11 giving "11" and 6 giving "06", matching the reason texts in the
  // Raise table.
  number[0] = static_cast<char>('0' + signal / 10);
  number[1] = static_cast<char>('0' + signal % 10);
  writeText("name: signal\nreason: Signal ");
  writeText(number);
  writeText(" was raised.\ncallStack:\n");
  // The frames are written straight to the descriptor after the "callStack:" line.
  writeCallStack(STDERR_FILENO);
}

struct Raise {
  const char* name;
  int signal;
  std::function<void()> raise;
  // The two-digit text the report must show for the signal.
  const char* reason;
};

class FatalSignal : public FaultReportDeathTest, public ::testing::WithParamInterface<Raise> {};

TEST_P(FatalSignal, ReachesTheHandlerThenEndsTheProcessAsWithoutOne) {
  // A refused handler exits with 100, so the mistake shows as the wrong way to end, not as the
  // expected signal. Being killed by the same signal shows the default ending still follows the
  // report.
  EXPECT_EXIT(
      {
        const auto handler = setSignalHandler(GetParam().signal, reportSignal);
        if (!handler) std::_Exit(100);
        GetParam().raise();
      },
      KilledBySignal(GetParam().signal),
      AllOf(HasSubstr(std::string("name: signal\nreason: Signal ") + GetParam().reason + " was raised.\n"),
            ContainsRegex("callStack:\n[^\n]+\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, FatalSignal,
    ::testing::Values(Raise{"Abort", SIGABRT, [] { std::abort(); }, "06"},
                      Raise{"SegmentationFault", SIGSEGV, [] { std::raise(SIGSEGV); }, "11"},
                      Raise{"BusError", SIGBUS, [] { std::raise(SIGBUS); }, "07"},
                      Raise{"ArithmeticError", SIGFPE, [] { std::raise(SIGFPE); }, "08"},
                      Raise{"IllegalInstruction", SIGILL, [] { std::raise(SIGILL); }, "04"},
                      Raise{"BrokenPipe", SIGPIPE,
                            [] {
                              int ends[2];
                              // Exits with 101 if no pipe could be made, distinct from the signal
                              // the test expects.
                              if (::pipe(ends) != 0) std::_Exit(101);
                              ::close(ends[0]);
                              // Writing to a pipe with no reader raises SIGPIPE.
                              [[maybe_unused]] const ssize_t n = ::write(ends[1], "x", 1);
                            },
                            "13"}),
    [](const auto& info) { return std::string(info.param.name); });

// Aborts from inside the handler to test a signal arriving while it runs.
void reportThenAbortAgain(int /*signal*/) {
  writeText("reported\n");
  std::abort();
}

// The second abort ends the process by SIGABRT, and "reported" appears only once.
TEST_F(FaultReportDeathTest, ASignalWhileTheHandlerRunsEndsTheProcessWithoutASecondReport) {
  EXPECT_EXIT(
      {
        const auto handler = setSignalHandler(SIGABRT, reportThenAbortAgain);
        std::abort();
      },
      KilledBySignal(SIGABRT), AllOf(HasSubstr("reported\n"), Not(HasSubstr("reported\nreported"))));
}

// A handler's own _exit wins, so the process ends with code 5 instead of the signal.
TEST_F(FaultReportDeathTest, AHandlerMayEndTheProcessItself) {
  EXPECT_EXIT(
      {
        const auto handler = setSignalHandler(SIGABRT, [](int) { ::_exit(5); });
        std::abort();
      },
      ::testing::ExitedWithCode(5), "");
}

// Only fault signals are accepted; interrupt and terminate requests get a false handle.
TEST(SignalHandler, RefusesSignalsThatAreNotFaults) {
  EXPECT_FALSE(setSignalHandler(SIGINT, reportSignal));
  EXPECT_FALSE(setSignalHandler(SIGTERM, reportSignal));
}

// The handle puts back the earlier SIGPIPE disposition when it is destroyed at the end of the
// block.
TEST(SignalHandler, GivesBackTheDispositionBeforeItWhenItGoes) {
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &before), 0);
  {
    const auto handler = setSignalHandler(SIGPIPE, reportSignal);
    ASSERT_TRUE(handler);
    struct sigaction during {};
    ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &during), 0);
    EXPECT_NE(during.sa_handler, before.sa_handler);
  }
  struct sigaction after {};
  ASSERT_EQ(::sigaction(SIGPIPE, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace plat::fault
