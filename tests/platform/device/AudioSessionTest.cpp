/*
 * Checks the AudioSession recorder. The two route override calls set the same single route. Each
 * call is journaled with its name, argument text, status and clock time. failNext makes the next
 * call of a given name fail once and leave the state unchanged. Times come from the TestContext
 * clock, so the journal can be compared exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "device/AudioSession.h"
#include "foundation/Clock.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

using Call = AudioSession::Call;
using Port = AudioSession::Port;

class AudioSessionTest : public ::testing::Test {
 protected:
  jqtest::TestContext t;
  // Taken after t is built, since members are built in declaration order.
  std::shared_ptr<AudioSession> session = AudioSession::shared();
};

TEST_F(AudioSessionTest, BothOverrideCallsSetTheOneRoute) {
  const double start = t.clock().now();
  EXPECT_TRUE(session->setCategory(AudioSession::Category::PlayAndRecord));
  EXPECT_TRUE(session->overrideOutputAudioPort(Port::Speaker));
  EXPECT_EQ(session->routeOverride(), Port::Speaker);
  // Two seconds pass, so the third journal entry's time differs from the first two.
  t.clock().advance(2);
  // setRouteOverride returns a status number, zero on success, while the other two calls return a
  // bool.
  EXPECT_EQ(session->setRouteOverride(Port::None), 0);
  EXPECT_EQ(session->routeOverride(), Port::None);

  EXPECT_EQ(session->category(), AudioSession::Category::PlayAndRecord);
  // Each entry holds the call name, its argument as text, its status and the clock time.
  EXPECT_EQ(session->journal(), (std::vector<Call>{{"setCategory", "PlayAndRecord", 0, start},
                                                   {"overrideOutputAudioPort", "speaker", 0, start},
                                                   {"setRouteOverride", "none", 0, start + 2}}));
}

TEST_F(AudioSessionTest, AFailedCallChangesNothingAndOnlyOnce) {
  constexpr int kBusy = 560557673;
  // Failures are queued per call name, and each one is used up by the next call of that name.
  session->failNext("setRouteOverride", kBusy);
  session->failNext("overrideOutputAudioPort", 1);
  session->failNext("setCategory", 2);

  EXPECT_EQ(session->setRouteOverride(Port::Speaker), kBusy);
  EXPECT_FALSE(session->overrideOutputAudioPort(Port::Speaker));
  EXPECT_FALSE(session->setCategory(AudioSession::Category::Playback));
  // The failed calls left the route and the category at their starting values.
  EXPECT_EQ(session->routeOverride(), Port::None);
  EXPECT_EQ(session->category(), AudioSession::Category::SoloAmbient);

  // The same call now succeeds: the queued failure applied only once.
  EXPECT_EQ(session->setRouteOverride(Port::Speaker), 0);
  EXPECT_EQ(session->routeOverride(), Port::Speaker);
  const auto journal = session->journal();
  // Failed calls are journaled too: three failures with their statuses, then the one success.
  ASSERT_EQ(journal.size(), 4U);
  EXPECT_EQ(journal[0].status, kBusy);
  EXPECT_EQ(journal[3].status, 0);
}

}  // namespace
}  // namespace plat
