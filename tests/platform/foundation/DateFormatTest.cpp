/*
 * Tests date formatting and parsing with patterns such as yyyy-MM-dd HH:mm:ss, seconds since 1970
 * and a named time zone. An empty or unknown zone means the device zone; setDeviceTimeZone sets
 * it, and an empty name restores the host's zone. Parsing accepts the whole text or gives nothing,
 * non-finite times give empty text or zero, and the Gregorian month and year follow the zone.
 * Formatting and parsing on several threads at once must still give exact results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "foundation/DateFormat.h"

namespace plat {
namespace {

constexpr char kLogPattern[] = "yyyy/MM/dd HH:mm:ss";
constexpr char kStorePattern[] = "yyyy-MM-dd HH:mm:ss";

// Sets the device's zone for one test and gives the host's back.
class DeviceZone {
 public:
  // Setting an empty name gives the host's zone back, as the later test checks.
  explicit DeviceZone(std::string zone) { setDeviceTimeZone(std::move(zone)); }
  ~DeviceZone() { setDeviceTimeZone(""); }
  DeviceZone(const DeviceZone&) = delete;
  DeviceZone& operator=(const DeviceZone&) = delete;
};

TEST(DateFormat, FormatsInTheGivenZone) {
  struct Case {
    double epoch;
    const char* pattern;
    const char* zone;
    std::string text;
  };
  // 1700000000 is 22:13:20 UTC on 2023-11-14. That makes it 06:13:20 the next day in Shanghai at
  // +8, and 17:13:20 in New York at -5. -86400 is one day before 1970.
  const Case cases[] = {
      {0, kLogPattern, "Asia/Shanghai", "1970/01/01 08:00:00"},
      {1700000000, kLogPattern, "Asia/Shanghai", "2023/11/15 06:13:20"},
      {1700000000, kLogPattern, "UTC", "2023/11/14 22:13:20"},
      {1700000000, kStorePattern, "America/New_York", "2023-11-14 17:13:20"},
      {1700000000.123, "HH:mm:ss.SSS", "UTC", "22:13:20.123"},
      {1700000000, "yyyy'年'M'月'd'日' EEE", "Asia/Shanghai", "2023年11月15日 Wed"},
      {-86400, kStorePattern, "UTC", "1969-12-31 00:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatDate(c.epoch, c.pattern, c.zone), c.text) << c.pattern << " " << c.zone;
}

TEST(DateFormat, ParsesTheWholeTextOrNothing) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* zone;
    std::optional<double> epoch;
  };
  // 2024-03-03 02:00 in New York at -5 is 07:00 UTC, which is 1709449200. The failing cases are
  // trailing text, a missing time, month 13 and February 30; none of them roll over to a valid
  // date.
  const Case cases[] = {
      {"2023/11/15 06:13:20", kLogPattern, "Asia/Shanghai", 1700000000},
      {"2023-11-14 22:13:20", kStorePattern, "UTC", 1700000000},
      {"2024-03-03 02:00:00", kStorePattern, "America/New_York", 1709449200},
      {"2023-11-14 22:13:20x", kStorePattern, "UTC", std::nullopt},
      {"2023-11-14", kStorePattern, "UTC", std::nullopt},
      {"2023-13-01 00:00:00", kStorePattern, "UTC", std::nullopt},
      {"2024-02-30 00:00:00", kStorePattern, "UTC", std::nullopt},
      {"", kStorePattern, "UTC", std::nullopt},
      {"not a date", kStorePattern, "UTC", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseDate(c.text, c.pattern, c.zone), c.epoch) << c.text << " " << c.zone;
}

TEST(DateFormat, FormatAndParseRoundTrip) {
  // 4102444800 lies past the signed 32-bit range of seconds.
  for (double epoch : {0.0, 1234567890.0, 1700000000.0, 4102444800.0}) {
    const std::string text = formatDate(epoch, kStorePattern, "Asia/Shanghai");
    EXPECT_EQ(parseDate(text, kStorePattern, "Asia/Shanghai"), epoch) << text;
  }
}

TEST(DateFormat, EmptyOrUnknownZoneMeansTheDeviceZone) {
  const DeviceZone shanghai("Asia/Shanghai");
  EXPECT_EQ(deviceTimeZone(), "Asia/Shanghai");
  EXPECT_EQ(formatDate(0, kLogPattern, ""), "1970/01/01 08:00:00");
  // An unknown zone name falls back to the device zone rather than failing.
  EXPECT_EQ(formatDate(0, kLogPattern, "Mars/Olympus_Mons"), "1970/01/01 08:00:00");
  EXPECT_EQ(parseDate("1970-01-01 08:00:00", kStorePattern, ""), 0.0);

  // A formatter kept for the device's zone follows a change of that zone.
  setDeviceTimeZone("UTC");
  EXPECT_EQ(formatDate(0, kLogPattern, ""), "1970/01/01 00:00:00");
}

TEST(DateFormat, HostZoneComesBackWhenTheSetZoneIsCleared) {
  const std::string host = deviceTimeZone();
  {
    const DeviceZone zone("Pacific/Auckland");
    EXPECT_EQ(deviceTimeZone(), "Pacific/Auckland");
  }
  EXPECT_EQ(deviceTimeZone(), host);
  // The host zone reads as a real name, not as empty.
  EXPECT_FALSE(host.empty());
}

TEST(DateFormat, TimeThatIsNotFiniteGivesNothing) {
  EXPECT_EQ(formatDate(std::numeric_limits<double>::quiet_NaN(), kLogPattern, "UTC"), "");
  EXPECT_EQ(formatDate(std::numeric_limits<double>::infinity(), kLogPattern, "UTC"), "");
}

TEST(DateFormat, GregorianMonthAndYearDependOnTheZone) {
  // 2025-01-01 00:00:00 in Shanghai is still December 2024 in UTC.
  constexpr double kNewYearShanghai = 1735660800;
  EXPECT_EQ(gregorianMonth(kNewYearShanghai, "Asia/Shanghai"), 1);
  EXPECT_EQ(gregorianMonth(kNewYearShanghai, "UTC"), 12);
  EXPECT_EQ(gregorianYear(kNewYearShanghai, "Asia/Shanghai"), 2025);
  EXPECT_EQ(gregorianYear(kNewYearShanghai, "UTC"), 2024);
  EXPECT_EQ(gregorianYear(std::numeric_limits<double>::quiet_NaN(), "UTC"), 0);
  // 20:00 on 2024-01-31 in Shanghai. Four hours later is midnight on 1 February, so the month
  // becomes 2.
  EXPECT_EQ(gregorianMonth(1706702400, "Asia/Shanghai"), 1);  // 2024-01-31 20:00
  EXPECT_EQ(gregorianMonth(1706702400 + 4 * 3600, "Asia/Shanghai"), 2);
  EXPECT_EQ(gregorianMonth(std::numeric_limits<double>::quiet_NaN(), "UTC"), 0);
  EXPECT_EQ(gregorianMonth(std::numeric_limits<double>::infinity(), "UTC"), 0);
}

TEST(DateFormat, DayNumberKeepsTheClientsOffset) {
  // Each 86400 seconds adds exactly one to the day number, and the fraction left over after whole
  // days is the same fixed value at every time.
  EXPECT_DOUBLE_EQ(dayNumber(0), 25569.33333);
  EXPECT_DOUBLE_EQ(dayNumber(86400), 25570.33333);
  EXPECT_DOUBLE_EQ(dayNumber(1700000000), 1700000000 / 86400.0 + 25569.33333);
}

TEST(DateFormat, ThreadsFormatWithTheirOwnFormatters) {
  std::vector<std::thread> threads;
  std::vector<int> wrong(4, 0);
  // Four threads each round-trip 200 successive days. Each thread writes only its own slot of
  // wrong, so the counts need no lock.
  for (size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&wrong, t] {
      for (int i = 0; i < 200; ++i) {
        const double epoch = 1700000000.0 + 86400.0 * i;
        const std::string text = formatDate(epoch, kStorePattern, "Asia/Shanghai");
        if (parseDate(text, kStorePattern, "Asia/Shanghai") != epoch) ++wrong[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
}  // namespace plat
