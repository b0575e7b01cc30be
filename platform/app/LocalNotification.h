// LocalNotification: a notice the client asks the system to show at a time, with a text, a
// sound and values of its own; it may repeat by a calendar unit. Equal values are the same notice.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace plat {

// The system's own notification sound; a notification without a sound name is silent.
inline constexpr char kLocalNotificationDefaultSoundName[] = "UILocalNotificationDefaultSoundName";

struct LocalNotification {
  // The calendar units a notification repeats by, with the phone's values; 0 does not repeat.
  enum RepeatInterval : unsigned {
    kRepeatNone = 0,
    kRepeatDay = 16,
    kRepeatHour = 32,
    kRepeatMinute = 64,
    kRepeatWeek = 8192,
  };

  double fireDate = 0;   // seconds since 1970 on the client's clock
  std::string timeZone;  // empty: the fire date is an absolute time
  std::string soundName;
  RepeatInterval repeatInterval = kRepeatNone;
  std::string alertBody;
  nlohmann::ordered_json userInfo;

  // The length of one repeat in seconds; 0 when it does not repeat (or the value is no unit).
  double repeatSeconds() const noexcept;

  bool operator==(const LocalNotification&) const = default;
};

}  // namespace plat
