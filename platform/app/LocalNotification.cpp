#include "app/LocalNotification.h"

namespace plat {

double LocalNotification::repeatSeconds() const noexcept {
  constexpr double kMinute = 60;
  switch (repeatInterval) {
    case kRepeatMinute:
      return kMinute;
    case kRepeatHour:
      return 60 * kMinute;
    // A day is 24 hours: across a daylight-saving change the time of day shifts by the change.
    case kRepeatDay:
      return 24 * 60 * kMinute;
    case kRepeatWeek:
      return 7 * 24 * 60 * kMinute;
    case kRepeatNone:
      break;
  }
  return 0;
}

}  // namespace plat
