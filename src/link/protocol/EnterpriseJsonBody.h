// EnterpriseJsonBody: the JSON that many enterprise (87) bodies carry as an Int16-length UTF-8
// text: the common request (organisation id and JSON), reading a reply's object and taking
// values from it with the phone's coercions. Bad input reads as an empty object, so every key
// then gives nothing ("" or 0).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "link/byteStream.h"

namespace jq {

class EnterpriseJsonBody {
 public:
  // The rest length, the organisation id and the JSON text.
  static void write(byteStream& out, int32_t orgid, std::string_view json);
  // An empty object when the text is not UTF-8, not JSON or not an object.
  static nlohmann::ordered_json read(byteStream& in);

  // The list under `key`; an empty list when there is none or the value is no list.
  static nlohmann::ordered_json list(const nlohmann::ordered_json& object, const char* key);
  // The value's text form (a number gives its digits).
  static std::string text(const nlohmann::ordered_json& object, const char* key);
  // Numbers or numeric texts alike.
  static int32_t integer(const nlohmann::ordered_json& object, const char* key);
  static double number(const nlohmann::ordered_json& object, const char* key);
};

}  // namespace jq
