/*
 * Checks DemoOrganisation, the organisation fixture the test server loads. The shipped
 * organisation.json must load with its members, lookups and tabs in order. Its departments,
 * members, customer groups and customers must refer only to each other. parse must refuse
 * malformed fixtures with an error naming the fault, and TestServer must not start without the
 * file. Broken cases are built by joining string pieces, so each one differs from a valid fixture
 * in one place.
 */
#include "testing/server/DemoOrganisation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "testing/server/TestServer.h"

namespace jqtest {
namespace {

TEST(DemoOrganisationTest, TheDemoFixtureLoads) {
  std::string error;
  const auto organisation =
      DemoOrganisation::load(TestServer::defaultDemoFolder() / "organisation.json", &error);
  // load gives an empty result and fills error on failure, so the message is shown when the
  // assertion fails.
  ASSERT_TRUE(organisation) << error;
  EXPECT_EQ(organisation->orgid, 25);
  EXPECT_EQ(organisation->shortname, "青禾科技");

  const DemoMember* demo = organisation->byAccount("demo");
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->password, "demo123");
  EXPECT_EQ(demo->jqid, 880001);
  EXPECT_EQ(demo->phone, "13800000001");
  EXPECT_EQ(organisation->byJqid(880002)->account, "lina");
  // Lookups of an unknown account or JQ number give nullptr rather than failing.
  EXPECT_EQ(organisation->byAccount("nobody"), nullptr);
  EXPECT_EQ(organisation->byJqid(1), nullptr);

  std::vector<std::string> tabs;
  for (const auto& [key, tab] : organisation->tabs.items()) tabs.push_back(key);
  // The tabs keep the order written in the file, not sorted order.
  EXPECT_EQ(tabs, (std::vector<std::string>{"homepage", "address", "msg", "setup"}));
}

TEST(DemoOrganisationTest, TheDemoFixtureHoldsItsDirectory) {
  const auto organisation = DemoOrganisation::load(TestServer::defaultDemoFolder() / "organisation.json");
  ASSERT_TRUE(organisation);
  std::set<std::string> departments;
  for (const DemoDepartment& department : organisation->departments) departments.insert(department.no);
  // Every parent and every member's department is a department of the fixture.
  for (const DemoDepartment& department : organisation->departments) {
    // A department with an empty parentno is a root; any other parent must be listed.
    EXPECT_TRUE(department.parentno.empty() || departments.count(department.parentno)) << department.no;
  }
  for (const DemoMember& member : organisation->members) EXPECT_TRUE(departments.count(member.deptno)) << member.account;
  std::set<std::string> groups;
  for (const DemoDepartment& group : organisation->customerGroups) groups.insert(group.no);
  // Customers must belong to customer groups, which are checked apart from the member departments.
  for (const DemoCustomer& customer : organisation->customers) EXPECT_TRUE(groups.count(customer.deptno)) << customer.userid;
  EXPECT_EQ(organisation->byAccount("lina")->userid, "1002");
  EXPECT_EQ(organisation->byAccount("lina")->headversion, 1);
}

struct BrokenCase {
  const char* name;
  std::string text;
  // A part of the reason given.
  std::string reason;
};

// kTabs holds all four tabs the parser asks for; kHead opens the object and leaves it unclosed, so
// each case can add members and the closing brace.
const std::string kTabs = R"("tabs":{"homepage":{"name":"a","order":1},"address":{"name":"b","order":2},)"
                          R"("msg":{"name":"c","order":3},"setup":{"name":"d","order":4}})";
const std::string kHead =
    R"({"orgid":7,"name":"n","shortname":"s","version":1,"orgmsgid":1,"orgtype":1,)" + kTabs;
const std::string kMember = R"({"account":"a","password":"p","jqid":5,"phone":"1","name":"x"})";

TEST(DemoOrganisationTest, BrokenFixturesAreRefusedWithAReason) {
  const std::vector<BrokenCase> cases = {
      {"not JSON", "{", "not a JSON object"},
      {"no members", kHead + "}", "members"},
      {"JQ number as text",
       kHead + R"(,"members":[{"account":"a","password":"p","jqid":"5","phone":"1","name":"x"}]})", "number"},
      {"a tab missing",
       R"({"orgid":7,"name":"n","shortname":"s","version":1,"orgmsgid":1,"orgtype":1,"tabs":{},"members":[]})",
       "homepage"},
      {"JQ number twice",
       kHead + R"(,"members":[)" + kMember +
           R"(,{"account":"b","password":"p","jqid":5,"phone":"2","name":"y"}]})",
       "JQ number 5"},
      {"account twice",
       kHead + R"(,"members":[)" + kMember +
           R"(,{"account":"a","password":"p","jqid":6,"phone":"2","name":"y"}]})",
       "account \"a\""},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(DemoOrganisation::parse(c.text, &error));
    // The reason is matched as a substring of the message, such as the repeated value "JQ number
    // 5".
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  // The same pieces with one member and a closing brace do parse, so each broken case fails only
  // on its own flaw.
  const auto whole = DemoOrganisation::parse(kHead + R"(,"members":[)" + kMember + "]}", &error);
  ASSERT_TRUE(whole) << error;
  // kMember gives no usertype, so the member gets 1.
  EXPECT_EQ(whole->byAccount("a")->usertype, 1);
}

TEST(DemoOrganisationTest, ServerWithoutItsOrganisationDoesNotStart) {
  std::string error;
  EXPECT_EQ(TestServer::start({.demo = "/nonexistent/demo"}, &error), nullptr);
  // The error names the full path of the organisation file it looked for in the demo folder.
  EXPECT_NE(error.find("/nonexistent/demo/organisation.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace jqtest
