/*
 * Checks callStackSymbols: each frame gives one non-empty text, each extra call adds one frame,
 * and the count never exceeds the maximum asked for or kMaxCallStackFrames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fault/CallStack.h"

namespace plat::fault {
namespace {

// The call stack seen `depth` calls further down.
std::vector<std::string> stackBelow(int depth, int max) {
  // Each level of recursion adds one frame, so a depth of 10 gives ten more frames than a depth of
  // 0.
  if (depth == 0) return callStackSymbols(max);
  return stackBelow(depth - 1, max);
}

TEST(CallStack, HasOneTextForEachFrameOfTheCaller) {
  const std::vector<std::string> here = stackBelow(0, kMaxCallStackFrames);
  const std::vector<std::string> deeper = stackBelow(10, kMaxCallStackFrames);
  ASSERT_FALSE(here.empty());
  for (const std::string& frame : here) EXPECT_FALSE(frame.empty());
  EXPECT_EQ(deeper.size(), here.size() + 10);
}

TEST(CallStack, TakesAtMostTheFramesAskedFor) {
  EXPECT_EQ(stackBelow(10, 3).size(), 3u);
  EXPECT_TRUE(stackBelow(10, 0).empty());
  // Asking for 1000 from a deeper stack is capped at kMaxCallStackFrames.
  EXPECT_EQ(stackBelow(kMaxCallStackFrames + 20, 1000).size(), size_t(kMaxCallStackFrames));
}

}  // namespace
}  // namespace plat::fault
