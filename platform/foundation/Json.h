// Json: the client's JSON reading and writing (nlohmann ordered_json: keys keep their order)
// and value readers with the phone's coercions. Nothing here throws; bad input reads as empty.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// nullopt when `text` is not valid JSON or its top level is not an object.
[[nodiscard]] std::optional<nlohmann::ordered_json> parseObject(std::string_view text);
// No spaces, keys in insertion order, non-ASCII written as UTF-8; malformed UTF-8 becomes U+FFFD.
std::string writeCompact(const nlohmann::ordered_json& value);

// A member of an object; nullptr when `object` is not an object (or is none) or has no `key`.
const nlohmann::ordered_json* jsonMember(const nlohmann::ordered_json& object, std::string_view key);
const nlohmann::ordered_json* jsonMember(const std::optional<nlohmann::ordered_json>& object,
                                         std::string_view key);
// Readers of an optional member (nullptr when absent):
// numbers truncated toward zero, texts by their leading number, booleans 0/1, anything else 0.
int32_t intValue(const nlohmann::ordered_json* value);
double doubleValue(const nlohmann::ordered_json* value);
// The value's description: a text as is, a number's digits, a boolean "1"/"0", a list or
// object as compact JSON; absent or null "".
std::string textForm(const nlohmann::ordered_json* value);

}  // namespace plat
