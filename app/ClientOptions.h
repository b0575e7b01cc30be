// ClientOptions: jqclient's command line. parse() answers nullopt, with the reason in `error`,
// for an unknown option, a missing value or a number out of range; when an option comes twice
// the later one counts, so a script's defaults can be overridden by arguments after them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ClientAccount.h"

namespace jq {

struct ClientOptions {
  static constexpr const char* kUsage =
      "usage: jqclient [--home DIR] [--server HOST:PORT] [--account NAME] [--password PW]\n"
      "                [--orgid N] [--jqid N] [--phone P] [--for SECONDS]\n";

  std::filesystem::path home = "jqhome";
  std::string host = "127.0.0.1";
  int port = 4666;
  // Used only when the home holds no saved session.
  ClientAccount account;
  // Run time; without it the client runs until SIGINT or SIGTERM.
  std::optional<double> seconds;

  [[nodiscard]] static std::optional<ClientOptions> parse(const std::vector<std::string>& arguments,
                                                          std::string* error);
};

}  // namespace jq
