/*
 * Turns the fixture's JSON into a DemoOrganisation. Required fields are read with at() and
 * optional ones with defaults, and parse catches any nlohmann exception from a missing or mistyped
 * field, turning it into the error text. load reads the file, hands its text to parse, and
 * prefixes any parse error with the path. After reading, only the members' JQ numbers and accounts
 * are checked for duplicates. The lookups scan the members in fixture order.
 */
#include "testing/server/DemoOrganisation.h"

#include <algorithm>
#include <set>

#include "foundation/Files.h"

namespace jqtest {
namespace {

using Json = nlohmann::ordered_json;

// All four tabs are required, and they are inserted into the ordered tabs object in this order.
constexpr const char* kTabKeys[] = {"homepage", "address", "msg", "setup"};

// Returns false so callers can write return fail(...); a null error pointer just drops the
// message.
bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// A missing key gives the empty text. A key present with a value of another kind makes value()
// throw, and parse catches that.
std::string text(const Json& entry, const char* key) { return entry.value(key, std::string()); }

DemoMember readMember(const Json& entry) {
  DemoMember member;
  member.account = entry.at("account").get<std::string>();
  member.password = entry.at("password").get<std::string>();
  member.jqid = entry.at("jqid").get<int32_t>();
  member.phone = entry.at("phone").get<std::string>();
  member.name = entry.at("name").get<std::string>();
  // usertype defaults to 1, not the administrator's 0. The member number falls back to the
  // account.
  member.usertype = entry.value("usertype", int8_t{1});
  member.userid = entry.value("userid", member.account);
  member.deptno = text(entry, "deptno");
  member.job = text(entry, "job");
  member.tel = text(entry, "tel");
  member.email = text(entry, "email");
  member.address = text(entry, "address");
  member.company = text(entry, "company");
  member.order = entry.value("order", 0);
  member.headversion = entry.value("headversion", 0);
  member.headdate = text(entry, "headdate");
  member.editdate = entry.value("editdate", kFixtureEditDate);
  return member;
}

DemoDepartment readDepartment(const Json& entry) {
  DemoDepartment department;
  department.no = entry.at("deptno").get<std::string>();
  department.parentno = text(entry, "parentno");
  department.name = entry.at("name").get<std::string>();
  department.order = entry.value("order", 0);
  department.editdate = entry.value("editdate", kFixtureEditDate);
  return department;
}

DemoCustomer readCustomer(const Json& entry) {
  DemoCustomer customer;
  customer.userid = entry.at("userid").get<std::string>();
  customer.deptno = text(entry, "deptno");
  customer.name = entry.at("name").get<std::string>();
  customer.phone = text(entry, "phone");
  customer.tel = text(entry, "tel");
  customer.job = text(entry, "job");
  customer.usertype = entry.value("usertype", 1);
  customer.company = text(entry, "company");
  customer.address = text(entry, "address");
  customer.email = text(entry, "email");
  customer.order = entry.value("order", 0);
  customer.editdate = entry.value("editdate", kFixtureEditDate);
  return customer;
}

template <class Record>
std::vector<Record> readList(const Json& root, const char* key, Record (*read)(const Json&)) {
  std::vector<Record> records;
  // An absent list gives an empty vector, but an entry missing a required field still throws.
  if (root.contains(key)) {
    for (const Json& entry : root.at(key)) records.push_back(read(entry));
  }
  return records;
}

DemoOrganisation readOrganisation(const Json& root) {
  DemoOrganisation organisation;
  organisation.orgid = root.at("orgid").get<int32_t>();
  organisation.name = root.at("name").get<std::string>();
  organisation.shortname = root.at("shortname").get<std::string>();
  organisation.version = root.at("version").get<int32_t>();
  organisation.orgmsgid = root.at("orgmsgid").get<int32_t>();
  organisation.orgtype = root.at("orgtype").get<int32_t>();
  organisation.servertype = root.value("servertype", int8_t{0});
  organisation.keyurl = root.value("keyurl", std::string());
  const Json& tabs = root.at("tabs");
  for (const char* key : kTabKeys) {
    const Json& tab = tabs.at(key);
    // A tab's name must be text, while its order is copied as whatever JSON value the fixture
    // holds.
    organisation.tabs[key] = {{"name", tab.at("name").get<std::string>()}, {"order", tab.at("order")}};
  }
  // Unlike the directory lists, "members" is required: root.at throws when it is absent.
  for (const Json& entry : root.at("members")) organisation.members.push_back(readMember(entry));
  organisation.departments = readList(root, "departments", readDepartment);
  organisation.customerGroups = readList(root, "customergroups", readDepartment);
  organisation.customers = readList(root, "customers", readCustomer);
  return organisation;
}

bool checkUnique(const DemoOrganisation& organisation, std::string* error) {
  std::set<int32_t> jqids;
  std::set<std::string> accounts;
  for (const DemoMember& member : organisation.members) {
    // The first repeat in member order is reported, with the JQ number checked before the account.
    // For example, two members with jqid 1002 give "JQ number 1002 belongs to two members".
    if (!jqids.insert(member.jqid).second) {
      return fail(error, "JQ number " + std::to_string(member.jqid) + " belongs to two members");
    }
    if (!accounts.insert(member.account).second) {
      return fail(error, "account \"" + member.account + "\" belongs to two members");
    }
  }
  return true;
}

}  // namespace

std::optional<DemoOrganisation> DemoOrganisation::load(const std::filesystem::path& file,
                                                       std::string* error) {
  const auto bytes = plat::readFile(file);
  if (!bytes) {
    fail(error, "cannot read " + file.string());
    return std::nullopt;
  }
  auto organisation = parse(plat::asText(*bytes), error);
  // The path goes in front of parse's reason, for example "demo.json: not a JSON object". A read
  // failure already names the file and returned above.
  if (!organisation && error) *error = file.string() + ": " + *error;
  return organisation;
}

std::optional<DemoOrganisation> DemoOrganisation::parse(std::string_view text, std::string* error) {
  // With exceptions off, text that is not valid JSON parses to a discarded value. It therefore
  // fails the object check just as a valid array or number does.
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    fail(error, "not a JSON object");
    return std::nullopt;
  }
  try {
    DemoOrganisation organisation = readOrganisation(root);
    if (!checkUnique(organisation, error)) return std::nullopt;
    return organisation;
  } catch (const Json::exception& problem) {
    fail(error, problem.what());
    return std::nullopt;
  }
}

const DemoMember* DemoOrganisation::byAccount(std::string_view account) const {
  // Returns the first match. Parsed fixtures have unique accounts and JQ numbers, so there is at
  // most one.
  const auto found = std::find_if(members.begin(), members.end(),
                                  [&](const DemoMember& member) { return member.account == account; });
  return found == members.end() ? nullptr : &*found;
}

const DemoMember* DemoOrganisation::byJqid(int32_t jqid) const {
  const auto found = std::find_if(members.begin(), members.end(),
                                  [&](const DemoMember& member) { return member.jqid == jqid; });
  return found == members.end() ? nullptr : &*found;
}

}  // namespace jqtest
