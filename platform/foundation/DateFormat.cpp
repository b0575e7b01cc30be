#include "foundation/DateFormat.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace plat {
namespace {

std::mutex& zoneMutex() {
  static std::mutex m;
  return m;
}

std::string& zoneOverride() {
  static std::string zone;
  return zone;
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::UnicodeString fromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

const std::string& hostTimeZone() {
  static const std::string zone = [] {
    const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    return toUtf8(host->getID(id));
  }();
  return zone;
}

// Unknown ids fall back to the device's zone, as the phone's formatter keeps its default zone
// when given none.
std::unique_ptr<icu::TimeZone> makeZone(std::string_view zoneId) {
  if (!zoneId.empty()) {
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(fromUtf8(zoneId)));
    if (*zone != icu::TimeZone::getUnknown()) return zone;
  }
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(fromUtf8(deviceTimeZone())));
}

// Formatters are costly to build and not safe to share between threads: one per thread for
// each pattern and zone (the log formats a time stamp for every entry).
const icu::SimpleDateFormat* formatter(std::string_view pattern, std::string_view zoneId) {
  constexpr size_t kMaxCached = 64;
  thread_local std::unordered_map<std::string, std::unique_ptr<icu::SimpleDateFormat>> cache;
  // The device's zone is part of the key: an empty or unknown id stands for it.
  std::string key(pattern);
  key.append(1, '\0').append(zoneId).append(1, '\0').append(deviceTimeZone());
  if (const auto found = cache.find(key); found != cache.end()) return found->second.get();

  UErrorCode status = U_ZERO_ERROR;
  auto made = std::make_unique<icu::SimpleDateFormat>(fromUtf8(pattern), icu::Locale("en_US_POSIX"), status);
  if (U_FAILURE(status)) return nullptr;
  made->adoptTimeZone(makeZone(zoneId).release());
  made->setLenient(false);
  if (cache.size() >= kMaxCached) cache.clear();
  return cache.emplace(std::move(key), std::move(made)).first->second.get();
}

// One field of the Gregorian calendar at the time; nullopt for a time that is not finite.
std::optional<int32_t> gregorianField(double epochSeconds, std::string_view timeZone, UCalendarDateFields field) {
  if (!std::isfinite(epochSeconds)) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(makeZone(timeZone).release(), status);
  calendar.setTime(epochSeconds * 1000.0, status);
  const int32_t value = calendar.get(field, status);
  if (U_FAILURE(status)) return std::nullopt;
  return value;
}

}  // namespace

std::string formatDate(double epochSeconds, std::string_view pattern, std::string_view timeZone) {
  if (!std::isfinite(epochSeconds)) return "";
  const icu::SimpleDateFormat* format = formatter(pattern, timeZone);
  if (format == nullptr) return "";
  icu::UnicodeString out;
  format->format(epochSeconds * 1000.0, out);
  return toUtf8(out);
}

std::optional<double> parseDate(std::string_view text, std::string_view pattern, std::string_view timeZone) {
  const icu::SimpleDateFormat* format = formatter(pattern, timeZone);
  if (format == nullptr) return std::nullopt;
  const icu::UnicodeString input = fromUtf8(text);
  icu::ParsePosition position(0);
  const UDate millis = format->parse(input, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  return millis / 1000.0;
}

int gregorianMonth(double epochSeconds, std::string_view timeZone) {
  const auto month = gregorianField(epochSeconds, timeZone, UCAL_MONTH);
  return month ? *month + 1 : 0;
}

int gregorianYear(double epochSeconds, std::string_view timeZone) {
  return gregorianField(epochSeconds, timeZone, UCAL_EXTENDED_YEAR).value_or(0);
}

std::string deviceTimeZone() {
  {
    std::lock_guard lock(zoneMutex());
    if (!zoneOverride().empty()) return zoneOverride();
  }
  return hostTimeZone();
}

void setDeviceTimeZone(std::string zoneId) {
  std::lock_guard lock(zoneMutex());
  zoneOverride() = std::move(zoneId);
}

double dayNumber(double epochSeconds) { return epochSeconds / 86400.0 + 25569.33333; }

}  // namespace plat
