/*
 * Checks FaultPlan, which reshapes outgoing frames. splitNextFrame cuts the next TCP frame into
 * several writes. joinNextTwoFrames holds one frame back and sends it together with the next frame
 * to the same destination. Each fault applies once, and after that frames pass whole.
 */
#include "testing/server/FaultPlan.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace jqtest {
namespace {

// Frame bytes count up from first, so the joined pieces show whether order and content survived.
plat::Bytes frame(size_t size, uint8_t first = 0x02) {
  plat::Bytes bytes(size);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

const Destination kConnectionA{Link::Tcp, 1, {}};
const Destination kConnectionB{Link::Tcp, 2, {}};

struct SplitCase {
  const char* name;
  std::vector<size_t> cuts;
  std::vector<size_t> sizes;
};

TEST(FaultPlanTest, SplitCutsTheNextTcpFrameOnly) {
  // Cuts are sorted and deduplicated, and cuts at 0 or at or past the frame's end are dropped:
  // {10, 2, 2, 0, 26, 99} leaves 2 and 10, giving writes of 2, 8 and 16 bytes.
  const std::vector<SplitCase> cases = {
      {"no cut", {}, {26}},
      {"one cut", {2}, {2, 24}},
      {"cuts in any order, repeated or outside the frame", {10, 2, 2, 0, 26, 99}, {2, 8, 16}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    FaultPlan plan;
    plan.splitNextFrame(c.cuts);
    const auto writes = plan.shape(kConnectionA, frame(26));
    std::vector<size_t> sizes;
    plat::Bytes joined;
    for (const auto& write : writes) {
      sizes.push_back(write.size());
      joined.insert(joined.end(), write.begin(), write.end());
    }
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(joined, frame(26));
    EXPECT_EQ(plan.shape(kConnectionA, frame(26)).size(), 1u);
  }

  FaultPlan plan;
  plan.splitNextFrame({2});
  // A UDP frame is not split and does not use up the plan, so the next TCP frame is still cut.
  EXPECT_EQ(plan.shape({Link::Udp, 0, {}}, frame(26)).size(), 1u);
  EXPECT_EQ(plan.shape(kConnectionA, frame(26)).size(), 2u);
}

TEST(FaultPlanTest, JoinWaitsForTheNextFrameToTheSameDestination) {
  using Writes = std::vector<plat::Bytes>;
  FaultPlan plan;
  plan.joinNextTwoFrames(Link::Tcp);
  // The first frame to A is held back and nothing is written; B's frame in between passes through
  // untouched.
  EXPECT_EQ(plan.shape(kConnectionA, frame(4, 10)), Writes{});
  EXPECT_EQ(plan.shape(kConnectionB, frame(4, 20)), Writes{frame(4, 20)});
  EXPECT_EQ(plan.shape(kConnectionA, frame(4, 30)), (Writes{{10, 11, 12, 13, 30, 31, 32, 33}}));
  EXPECT_EQ(plan.shape(kConnectionA, frame(4, 40)), Writes{frame(4, 40)});
}

}  // namespace
}  // namespace jqtest
