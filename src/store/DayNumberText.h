// DayNumberText: the client's day numbers read from the date texts the server and the stores
// carry ("yyyy-MM-dd HH:mm:ss" in the device's zone). Never fails: an unreadable text counts as
// 1970-01-01 00:00 UTC.
#pragma once

#include <string_view>

namespace jq {

class DayNumberText {
 public:
  static double dateStringToDateDouble(std::string_view text);
};

}  // namespace jq
