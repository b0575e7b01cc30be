/*
 * Parses and writes JSON through nlohmann's ordered_json and reads loosely typed members as
 * numbers or text. jsonMember returns a member's address or nullptr, which intValue, doubleValue
 * and textForm all accept, so a missing key reads as 0 or "". The number conversions stay defined
 * for any input: doubles clamp to the int32 range, and doubles print with the fewest digits that
 * read back exactly.
 */
#include "foundation/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "foundation/Text.h"

namespace plat {
namespace {

// A double to int32 as the phone's cast, made defined: out of range clamps, NaN gives 0.
int32_t truncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  // Example: 3e9 clamps to 2147483647, and -2.7 truncates to -2. The clamps run before the cast
  // because casting an out-of-range double is undefined.
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(value);
}

// The shortest text that reads back as the same double, as the phone describes numbers.
std::string describeDouble(double value) {
  char text[32];
  // Tries 15, 16, then 17 significant digits. 0.1 stops at once with "0.1", while 0.1 + 0.2 needs
  // all 17 and gives "0.30000000000000004".
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace

std::optional<nlohmann::ordered_json> parseObject(std::string_view text) {
  // With exceptions off, a parse error yields a discarded value; that is not an object, so the
  // result is nullopt.
  auto value = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

std::string writeCompact(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::replace);
}

int32_t intValue(const nlohmann::ordered_json* value) {
  if (value == nullptr) return 0;
  switch (value->type()) {
    case nlohmann::json::value_t::number_integer:
      // Keeps the low 32 bits, as the phone's int conversion of a long number does.
      return static_cast<int32_t>(value->get<int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      // Wraps in the same way, so 4294967295 becomes -1.
      return static_cast<int32_t>(value->get<uint64_t>());
    case nlohmann::json::value_t::number_float:
      return truncateToInt32(value->get<double>());
    case nlohmann::json::value_t::string:
      return textIntValue(value->get_ref<const std::string&>());
    case nlohmann::json::value_t::boolean:
      return value->get<bool>() ? 1 : 0;
    default:
      return 0;
  }
}

double doubleValue(const nlohmann::ordered_json* value) {
  if (value == nullptr) return 0;
  if (value->is_number()) return value->get<double>();
  if (value->is_string()) return textDoubleValue(value->get_ref<const std::string&>());
  if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
  return 0;
}

std::string textForm(const nlohmann::ordered_json* value) {
  if (value == nullptr) return "";
  switch (value->type()) {
    case nlohmann::json::value_t::string:
      return value->get<std::string>();
    case nlohmann::json::value_t::number_integer:
      return std::to_string(value->get<int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      return std::to_string(value->get<uint64_t>());
    case nlohmann::json::value_t::number_float:
      // Goes through describeDouble, so 2.0 prints as "2" and 1.5 as "1.5".
      return describeDouble(value->get<double>());
    case nlohmann::json::value_t::boolean:
      return value->get<bool>() ? "1" : "0";
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      return "";
    default:
      return writeCompact(*value);
  }
}

const nlohmann::ordered_json* jsonMember(const nlohmann::ordered_json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  // The pointer points into `object` and stays valid as long as that object lives unchanged.
  return found == object.end() ? nullptr : &*found;
}

const nlohmann::ordered_json* jsonMember(const std::optional<nlohmann::ordered_json>& object,
                                         std::string_view key) {
  return object ? jsonMember(*object, key) : nullptr;
}

}  // namespace plat
