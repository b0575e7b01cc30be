/*
 * Looks a header up by name, ignoring case, and returns the first match in stored order.
 */
#include "testing/http/RecordedHttpRequest.h"

#include <strings.h>

namespace jqtest {

std::optional<std::string> RecordedHttpRequest::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
  }
  return std::nullopt;
}

}  // namespace jqtest
