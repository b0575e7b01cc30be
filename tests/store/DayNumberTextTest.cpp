/*
 * Checks that DayNumberText reads a "YYYY-MM-DD HH:MM:SS" text as local time in the device zone
 * set through plat::setDeviceTimeZone and turns it into a day number, and that any text it cannot
 * read in full gives the same value as the start of 1970.
 */
#include "store/DayNumberText.h"

#include <gtest/gtest.h>

#include "foundation/DateFormat.h"

namespace jq {
namespace {

// 2026-03-15 10:00:00 UTC.
constexpr double kEpoch = 1773568800.0;
// The expected value is kEpoch counted in days, plus the offset that an unreadable text, the start
// of 1970, yields.
constexpr double kDayNumber = kEpoch / 86400.0 + 25569.33333;

class DayNumberTextTest : public ::testing::Test {
 protected:
  void TearDown() override { plat::setDeviceTimeZone(""); }
};

TEST_F(DayNumberTextTest, ReadsTheTextInTheDevicesZone) {
  struct Case {
    const char* zone;
    const char* text;
  };
  // The three texts name one instant: 18:00 at UTC+8 and 06:00 at UTC-4 are both 10:00 UTC, so
  // each zone must give the same kDayNumber.
  for (const Case& c : {Case{"Asia/Shanghai", "2026-03-15 18:00:00"}, Case{"UTC", "2026-03-15 10:00:00"},
                        Case{"America/New_York", "2026-03-15 06:00:00"}}) {
    plat::setDeviceTimeZone(c.zone);
    EXPECT_DOUBLE_EQ(DayNumberText::dateStringToDateDouble(c.text), kDayNumber) << c.zone;
  }
}

TEST_F(DayNumberTextTest, AnUnreadableTextCountsAsTheStartOf1970) {
  for (const char* text : {"", "yesterday", "2026-03-15", "2026-03-15 10:00:00 extra"}) {
    EXPECT_DOUBLE_EQ(DayNumberText::dateStringToDateDouble(text), 25569.33333) << text;
  }
}

}  // namespace
}  // namespace jq
