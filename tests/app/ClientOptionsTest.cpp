/*
 * Checks jq::ClientOptions::parse on three kinds of argument lists: none at all, every option at
 * once, and a table of lists it must refuse. A refusal is an empty optional, with the reason
 * written through the error pointer; each bad case is matched by a phrase in that text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientOptions.h"

namespace jqtest {
namespace {

TEST(ClientOptionsTest, DefaultsAreTheDemoMemberOnTheLocalServer) {
  std::string error;
  // An empty list gives the demo member's account on the local server at port 4666, with seconds
  // left unset.
  const auto options = jq::ClientOptions::parse({}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->home, "jqhome");
  EXPECT_EQ(options->host, "127.0.0.1");
  EXPECT_EQ(options->port, 4666);
  EXPECT_EQ(options->account.name, "demo");
  EXPECT_EQ(options->account.password, "demo123");
  EXPECT_EQ(options->account.orgid, 25);
  EXPECT_EQ(options->account.jqid, 880001);
  EXPECT_EQ(options->account.phone, "13800000001");
  EXPECT_FALSE(options->seconds);
}

TEST(ClientOptionsTest, TakesEveryOptionAndTheLaterOfTwo) {
  std::string error;
  // --home comes twice, and the second value, "/tmp/b", is the one kept; --server
  // "jq.example:4000" is split at the colon into host and port.
  const auto options =
      jq::ClientOptions::parse({"--home", "/tmp/a", "--server", "jq.example:4000", "--account",
                                "lina", "--password", "pw", "--orgid", "31", "--jqid", "880002",
                                "--phone", "13800000002", "--for", "2.5", "--home", "/tmp/b"},
                               &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->home, "/tmp/b");
  EXPECT_EQ(options->host, "jq.example");
  EXPECT_EQ(options->port, 4000);
  EXPECT_EQ(options->account.name, "lina");
  EXPECT_EQ(options->account.password, "pw");
  EXPECT_EQ(options->account.orgid, 31);
  EXPECT_EQ(options->account.jqid, 880002);
  EXPECT_EQ(options->account.phone, "13800000002");
  EXPECT_EQ(options->seconds, 2.5);
}

// One refused argument list and a phrase that the error text must contain.
struct BadCase {
  std::vector<std::string> arguments;
  const char* reason;
};

TEST(ClientOptionsTest, RefusesWhatItCannotUse) {
  // Edge cases: an option with no value, an empty folder, a server with no port or no host, ports
  // 0 and 65536 (outside 1..65535), orgid 0, jqid 2147483648 (one past the largest int32),
  // trailing letters, zero and infinite seconds, and an unknown option.
  const std::vector<BadCase> cases = {
      {{"--home"}, "--home needs a value"},
      {{"--home", ""}, "--home needs a folder"},
      {{"--server", "localhost"}, "--server needs HOST:PORT"},
      {{"--server", ":4666"}, "--server needs HOST:PORT"},
      {{"--server", "localhost:0"}, "--server needs HOST:PORT"},
      {{"--server", "localhost:65536"}, "--server needs HOST:PORT"},
      {{"--orgid", "0"}, "--orgid needs a positive number"},
      {{"--jqid", "2147483648"}, "--jqid needs a positive number"},
      {{"--jqid", "12x"}, "--jqid needs a positive number"},
      {{"--for", "0"}, "--for needs a number of seconds above 0"},
      {{"--for", "inf"}, "--for needs a number of seconds above 0"},
      {{"--verbose", "1"}, "unknown option --verbose"},
  };
  for (const BadCase& c : cases) {
    // The first argument names the row, so a failing case can be told apart in the output.
    SCOPED_TRACE(c.arguments.front());
    std::string error;
    EXPECT_FALSE(jq::ClientOptions::parse(c.arguments, &error));
    // Only a substring is required, so the error may carry more text around the reason.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace jqtest
