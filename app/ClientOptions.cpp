/*
 * Parses jqclient's arguments, taken two at a time as option and value, into a ClientOptions that
 * starts from its defaults. parse hands each pair to apply, which checks the value with integerOf
 * or secondsOf and assigns one field. The first failure stops the walk and leaves its reason in
 * error through fail. Since each pair only assigns, a later repeat of an option replaces the
 * earlier value.
 */
#include "app/ClientOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace jq {
namespace {

// The whole text as a decimal integer within [low, high].
std::optional<int64_t> integerOf(const std::string& text, int64_t low, int64_t high) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // strtoll sets ERANGE on overflow but never clears errno, so without this reset an error left by
  // an earlier call would reject good text.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  // The end check rejects trailing text such as "12x"; leading spaces pass, since strtoll skips
  // them.
  if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<double> secondsOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // "0", "-1", "inf" and "nan" are refused, while "1e3" passes as 1000 seconds.
  if (*end != '\0' || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

bool fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Applies one option and its value; false (with the reason) when it cannot.
bool apply(ClientOptions& options, std::string_view name, const std::string& value,
           std::string* error) {
  constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
  if (name == "--home") {
    if (value.empty()) return fail(error, "--home needs a folder");
    options.home = value;
  } else if (name == "--server") {
    // The last colon splits host from port: "::1:4666" gives host "::1" and port 4666. A trailing
    // colon leaves an empty port text, which integerOf refuses, and colon == 0 refuses an empty
    // host.
    const size_t colon = value.rfind(':');
    const auto port =
        colon == std::string::npos ? std::nullopt : integerOf(value.substr(colon + 1), 1, 65535);
    if (!port || colon == 0) return fail(error, "--server needs HOST:PORT, not \"" + value + "\"");
    options.host = value.substr(0, colon);
    options.port = static_cast<int>(*port);
  } else if (name == "--account") {
    options.account.name = value;
  } else if (name == "--password") {
    options.account.password = value;
  } else if (name == "--phone") {
    options.account.phone = value;
  } else if (name == "--orgid" || name == "--jqid") {
    // The range 1 to the int32 maximum makes the cast below lossless.
    const auto number = integerOf(value, 1, kInt32Max);
    if (!number)
      return fail(error, std::string(name) + " needs a positive number, not \"" + value + "\"");
    (name == "--orgid" ? options.account.orgid : options.account.jqid) =
        static_cast<int32_t>(*number);
  } else if (name == "--for") {
    const auto seconds = secondsOf(value);
    if (!seconds)
      return fail(error, "--for needs a number of seconds above 0, not \"" + value + "\"");
    options.seconds = seconds;
  } else {
    return fail(error, "unknown option " + std::string(name));
  }
  return true;
}

}  // namespace

std::optional<ClientOptions> ClientOptions::parse(const std::vector<std::string>& arguments,
                                                  std::string* error) {
  ClientOptions options;
  for (size_t i = 0; i < arguments.size(); i += 2) {
    // An odd count leaves the last option without a value.
    if (i + 1 >= arguments.size()) {
      // The false that fail returns is not needed here, because parse answers nullopt itself.
      fail(error, arguments[i] + " needs a value");
      return std::nullopt;
    }
    if (!apply(options, arguments[i], arguments[i + 1], error)) return std::nullopt;
  }
  return options;
}

}  // namespace jq
