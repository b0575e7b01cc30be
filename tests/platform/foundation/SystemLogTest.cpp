/*
 * Tests SystemLogCapture. A capture records only the lines passed to systemLog while it is alive,
 * and clear drops what it has gathered so far. Captures that are alive at the same time each
 * receive every line. Lines logged from several threads at once are all kept. contains is a
 * substring match against the recorded lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/SystemLog.h"

namespace plat {
namespace {

TEST(SystemLog, CaptureKeepsTheLinesLoggedWhileItLives) {
  systemLog("before the capture");
  SystemLogCapture capture;
  systemLog("first");
  systemLog("second line");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first", "second line"}));
  // "cond li" falls inside "second line", so contains matches part of a line rather than a whole
  // one.
  EXPECT_TRUE(capture.contains("cond li"));
  // The line logged before the capture existed is not recorded.
  EXPECT_FALSE(capture.contains("before"));

  capture.clear();
  EXPECT_TRUE(capture.lines().empty());
  systemLog("after clear");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"after clear"}));
}

TEST(SystemLog, EveryLiveCaptureSeesEveryLine) {
  SystemLogCapture outer;
  {
    SystemLogCapture inner;
    systemLog("both");
    EXPECT_TRUE(inner.contains("both"));
  }
  systemLog("outer only");
  // The inner capture is gone by now, yet the outer one kept "both" as well.
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"both", "outer only"}));
}

TEST(SystemLog, LinesFromSeveralThreadsAreAllKept) {
  SystemLogCapture capture;
  constexpr int kThreads = 4;
  constexpr int kLines = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i)
        systemLog("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();
  // 4 threads times 50 lines gives 200 entries; any line lost to a race would make this fall
  // short.
  EXPECT_EQ(capture.lines().size(), static_cast<size_t>(kThreads * kLines));
  EXPECT_TRUE(capture.contains("thread 3 line 49"));
}

}  // namespace
}  // namespace plat
