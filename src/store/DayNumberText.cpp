/*
 * Parses the date text, using 0 when parsing fails, then converts the result to a day number.
 */
#include "store/DayNumberText.h"

#include "foundation/DateFormat.h"

namespace jq {

double DayNumberText::dateStringToDateDouble(std::string_view text) {
  return plat::dayNumber(plat::parseDate(text, "yyyy-MM-dd HH:mm:ss", "").value_or(0.0));
}

}  // namespace jq
