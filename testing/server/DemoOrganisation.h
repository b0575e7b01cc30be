// DemoOrganisation: the organisation the test server logs accounts into, read from the demo
// fixture (resources/demo/organisation.json): its ids, names, tab titles and members, and its
// directory: the department tree, the customer groups and customers, and the members' head
// images. Loading reports what is wrong with a fixture instead of throwing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jqtest {

// The date of every record the fixture gives no "editdate": 2024-01-01 09:00 as the client's
// day number.
inline constexpr double kFixtureEditDate = 45292.375;

// How a directory record last changed, as syncs report it.
enum EditType : int8_t { kAdded = 0, kChanged = 1, kDeleted = 2 };

struct DemoMember {
  std::string account;
  std::string password;
  int32_t jqid = 0;
  std::string phone;
  std::string name;
  // 0: the organisation's administrator.
  int8_t usertype = 1;
  // The member number ("userid"); the account when the fixture gives none.
  std::string userid;
  std::string deptno;
  std::string job;
  std::string tel;
  std::string email;
  std::string address;
  std::string company;
  int32_t order = 0;
  // The head image's version (0: none yet) and the date text of its last change.
  int32_t headversion = 0;
  std::string headdate;
  double editdate = kFixtureEditDate;
  int8_t etype = kAdded;
};

// A department of the staff directory, or a group of the customer directory. Top-level ones
// have the empty parent number.
struct DemoDepartment {
  std::string no;
  std::string parentno;
  std::string name;
  int32_t order = 0;
  double editdate = kFixtureEditDate;
  int8_t etype = kAdded;
};

struct DemoCustomer {
  std::string userid;
  std::string deptno;
  std::string name;
  std::string phone;
  std::string tel;
  std::string job;
  int32_t usertype = 1;
  std::string company;
  std::string address;
  std::string email;
  int32_t order = 0;
  double editdate = kFixtureEditDate;
  int8_t etype = kAdded;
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
  std::vector<DemoDepartment> departments;
  std::vector<DemoDepartment> customerGroups;
  std::vector<DemoCustomer> customers;

  // nullopt, with the reason in `error`, when the file cannot be read or is not a whole
  // organisation (a missing field, a field of the wrong kind, a JQ number or account twice).
  // The directory lists are optional.
  [[nodiscard]] static std::optional<DemoOrganisation> load(const std::filesystem::path& file,
                                                            std::string* error = nullptr);
  [[nodiscard]] static std::optional<DemoOrganisation> parse(std::string_view text,
                                                             std::string* error = nullptr);

  const DemoMember* byAccount(std::string_view account) const;
  const DemoMember* byJqid(int32_t jqid) const;
};

}  // namespace jqtest
