// DemoOrganisation: the organisation the test server logs accounts into, read from the demo
// fixture (resources/demo/organisation.json): its ids, names, tab titles and members.
// Loading reports what is wrong with a fixture instead of throwing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jqtest {

struct DemoMember {
  std::string account;
  std::string password;
  int32_t jqid = 0;
  std::string phone;
  std::string name;
  // 0: the organisation's administrator.
  int8_t usertype = 1;
};

struct DemoOrganisation {
  int32_t orgid = 0;
  std::string name;
  std::string shortname;
  int32_t version = 0;
  int32_t orgmsgid = 0;
  int32_t orgtype = 0;
  int8_t servertype = 0;
  std::string keyurl;
  // The organisation's own tab titles: "homepage", "address", "msg" and "setup", each
  // {"name", "order"}, in the order the login answer carries them.
  nlohmann::ordered_json tabs = nlohmann::ordered_json::object();
  std::vector<DemoMember> members;

  // nullopt, with the reason in `error`, when the file cannot be read or is not a whole
  // organisation (a missing field, a field of the wrong kind, a JQ number or account twice).
  [[nodiscard]] static std::optional<DemoOrganisation> load(const std::filesystem::path& file,
                                                            std::string* error = nullptr);
  [[nodiscard]] static std::optional<DemoOrganisation> parse(std::string_view text,
                                                             std::string* error = nullptr);

  const DemoMember* byAccount(std::string_view account) const;
  const DemoMember* byJqid(int32_t jqid) const;
};

}  // namespace jqtest
