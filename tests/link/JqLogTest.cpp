/*
 * Checks the process-wide JqLog instance: it starts enabled with the tag "jqsdk", and each of the
 * four level helpers writes one line of the form "[letter][tag]" followed by printf-style
 * formatted text. The tag and the on/off switch apply to every line written after they change,
 * including lines from the static helpers. Output is read back through plat::SystemLogCapture.
 * TearDown puts the defaults back because the instance outlives each test.
 */
#include "link/JqLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/SystemLog.h"

namespace jq {
namespace {

// The shared instance is process-wide: each test leaves it as it found it.
class JqLogTest : public testing::Test {
 protected:
  // Restores both settings even when a test failed midway, so later tests see the defaults checked
  // in StartsEnabledWithTheTagJqsdk.
  void TearDown() override {
    JqLog::sharedInstance().setIsEnable(true);
    JqLog::sharedInstance().setLogtag("jqsdk");
  }

  plat::SystemLogCapture log;
};

TEST_F(JqLogTest, StartsEnabledWithTheTagJqsdk) {
  EXPECT_TRUE(JqLog::sharedInstance().isEnable());
  EXPECT_EQ(JqLog::sharedInstance().logtag(), "jqsdk");
}

TEST_F(JqLogTest, EachLevelWritesItsLetterTagAndFormattedText) {
  JqLog::i("n=%d", 1);
  JqLog::d("%s", "debug text");
  JqLog::w("not found header");
  JqLog::e("length is not enough:[%d/%d]", 3, 37);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"[i][jqsdk]n=1", "[d][jqsdk]debug text",
                                                   "[w][jqsdk]not found header",
                                                   "[e][jqsdk]length is not enough:[3/37]"}));
}

TEST_F(JqLogTest, TagAndSwitchApplyToEveryLine) {
  JqLog& shared = JqLog::sharedInstance();
  shared.setLogtag("call");
  shared.log("ringing", 'i');
  // Once disabled, both the member log call and the static e helper below write nothing, so the
  // only captured line is the one from before the switch.
  shared.setIsEnable(false);
  shared.log("dropped", 'i');
  JqLog::e("dropped too");
  EXPECT_EQ(log.lines(), std::vector<std::string>{"[i][call]ringing"});
}

}  // namespace
}  // namespace jq
