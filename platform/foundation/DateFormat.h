// DateFormat: times (seconds since 1970 UTC) as texts in the phone's date-pattern language, via ICU.
// An empty or unknown zone id means the device's zone; parsing answers nullopt unless all matches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plat {

std::string formatDate(double epochSeconds, std::string_view pattern, std::string_view timeZone);
[[nodiscard]] std::optional<double> parseDate(std::string_view text, std::string_view pattern,
                                              std::string_view timeZone);
// The month (1 to 12) in the Gregorian calendar; 0 for a time that is not finite.
int gregorianMonth(double epochSeconds, std::string_view timeZone);
// The year, counted as the calendar counts it (1 BC is 0); 0 for a time that is not finite.
int gregorianYear(double epochSeconds, std::string_view timeZone);

// The device's zone id: the one set for tests, else the host's.
std::string deviceTimeZone();
// Empty restores the host's zone.
void setDeviceTimeZone(std::string zoneId);

// The client's date-time number: days since 1899-12-30 shifted by eight hours,
// written as 25569.33333 (not an exact third) since stored values carry it.
double dayNumber(double epochSeconds);

}  // namespace plat
