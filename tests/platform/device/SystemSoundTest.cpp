/*
 * Checks SystemSound against a client whose bundle is a temporary folder holding one file. create
 * finds a sound by name and extension in that bundle. Each play is logged with its file name or
 * id, its kind and the clock time. Sounds that cannot be made play nothing. The fixture builds the
 * test context, the bundle folder and a client on that bundle, then makes the client current
 * before SystemSound::shared() is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "device/SystemSound.h"
#include "foundation/AppContext.h"
#include "foundation/Bytes.h"
#include "foundation/Clock.h"
#include "foundation/Files.h"
#include "foundation/TemporaryFolder.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

using Played = SystemSound::Played;
using Kind = SystemSound::Kind;

// A client whose bundle holds only "message.wav".
class SystemSoundTest : public ::testing::Test {
 protected:
  // Written once every member exists, so the file is in place before any test calls create.
  SystemSoundTest() { EXPECT_TRUE(writeFileAtomically(bundle.path() / "message.wav", asBytes("RIFF"))); }

  jqtest::TestContext t;
  TemporaryFolder bundle{"jqbundle"};
  AppContext client{AppContext::Options{t.root() / "client", bundle.path(), t.sharedClock()}};
  AppContext::Scope scope{client};
  std::shared_ptr<SystemSound> sounds = SystemSound::shared();
};

TEST_F(SystemSoundTest, LogsEachSoundWithItsKindAndTime) {
  const auto message = sounds->create("message", "wav");
  ASSERT_TRUE(message.has_value());
  const double start = t.clock().now();

  sounds->playAlert(*message);
  t.clock().advance(1.5);
  // The vibrate id has no file, and the log shows its number, "4095", instead.
  sounds->playSystem(SystemSound::kVibrate);
  sounds->playSystem(*message);

  EXPECT_EQ(sounds->log(), (std::vector<Played>{{"message.wav", Kind::Alert, start},
                                                {"4095", Kind::System, start + 1.5},
                                                {"message.wav", Kind::System, start + 1.5}}));
}

TEST_F(SystemSoundTest, SoundsThatCannotBeMadePlayNothing) {
  EXPECT_EQ(sounds->create("ring", "wav"), std::nullopt) << "not in the bundle";
  // While failing is set, create fails even for a file the bundle holds, until it is turned off.
  sounds->setFailing(true);
  EXPECT_EQ(sounds->create("message", "wav"), std::nullopt);
  sounds->setFailing(false);
  EXPECT_TRUE(sounds->create("message", "wav").has_value());

  // What a caller holds after a failed make: no id, or one nobody made.
  sounds->playAlert(0);
  // An id never made, past the vibrate id; like zero, it leaves no log entry.
  sounds->playAlert(SystemSound::kVibrate + 100);
  EXPECT_EQ(sounds->log(), std::vector<Played>{});
}

}  // namespace
}  // namespace plat
