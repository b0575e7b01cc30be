// FormEncoding: the bytes of an application/x-www-form-urlencoded body (UTF-8, fields in the
// order given) and the percent-encoding it and query values use (RFC 3986 unreserved kept).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat::http {

// Ordered name-value pairs: form fields, headers.
using Fields = std::vector<std::pair<std::string, std::string>>;

std::string percentEncode(std::string_view text);
// "name=value&name=value", each side percent-encoded.
std::string formBody(const Fields& fields);

}  // namespace plat::http
