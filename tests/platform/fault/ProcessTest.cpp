/*
 * Checks plat::process::exit: while an ExitRecorder lives, each exit call is recorded in order and
 * returns, the newest recorder takes the calls, and with no recorder the process really ends with
 * that status.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fault/Process.h"

namespace plat::process {
namespace {

TEST(Process, ExitUnderARecorderIsRecordedAndReturns) {
  ExitRecorder recorder;
  exit(0);
  exit(3);
  EXPECT_EQ(recorder.statuses(), (std::vector<int>{0, 3}));
}

TEST(Process, TheNewestRecorderTakesExitsAndTheOneBeforeResumesAfterIt) {
  ExitRecorder outer;
  {
    ExitRecorder inner;
    exit(1);
    EXPECT_EQ(inner.statuses(), std::vector<int>{1});
  }
  exit(2);
  EXPECT_EQ(outer.statuses(), std::vector<int>{2});
}

TEST(ProcessDeathTest, ExitWithoutARecorderEndsTheProcessWithItsStatus) {
  EXPECT_EXIT(exit(7), ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace plat::process
