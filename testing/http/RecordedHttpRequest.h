// RecordedHttpRequest: one request the loopback HTTP server received, as it came: method,
// path, raw query, headers, body, and the body read as a url-encoded form (fields in order).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace jqtest {

struct RecordedHttpRequest {
  using Fields = std::vector<std::pair<std::string, std::string>>;

  std::string method;
  std::string path;
  std::string query;  // after "?", still encoded; empty without one
  // In the order received for each name; names come sorted (the server keeps no other order).
  Fields headers;
  std::string body;
  // The body as "name=value&..." with '+' and %XX decoded; any body is read so, whatever its
  // Content-Type says.
  Fields formFields;

  // The first value of header `name` (any case).
  std::optional<std::string> header(const std::string& name) const;
};

}  // namespace jqtest
