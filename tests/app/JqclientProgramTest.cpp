/*
 * Runs the built jqclient program as a child process against a fresh loopback TestServer. It then
 * checks the lines the program printed, its exit code and the packets the server recorded. Every
 * client spawned in one test gets the same home under the scratch folder and the server's lookup
 * port, so a second run finds what the first one saved.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "testing/ChildProcess.h"
#include "testing/TestContext.h"
#include "testing/server/TestServer.h"

namespace jqtest {
namespace {

class JqclientProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    server = TestServer::start();
    ASSERT_NE(server, nullptr);
  }

  // The fixed home and server come first and the caller's arguments after them.
  std::unique_ptr<ChildProcess> spawnClient(std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"--home", (scratch.root() / "client").string(),
                                          "--server",
                                          "127.0.0.1:" + std::to_string(server->lookupPort())};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return ChildProcess::spawn(JQCLIENT_PROGRAM, arguments);
  }

  // Reads what is left of its output.
  static void drain(ChildProcess& client) {
    // Reads until readLine yields nothing, so lines() holds the whole output before printed
    // searches it.
    while (client.readLine()) {
    }
  }

  // Substring search over the lines read so far; output not yet read with readLine is not seen.
  static bool printed(const ChildProcess& client, const std::string& text) {
    for (const std::string& line : client.lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  TestContext scratch;
  std::unique_ptr<TestServer> server;
};

TEST_F(JqclientProgramTest, LooksUpTheLoginServerLogsInAndBeatsForItsTime) {
  auto client = spawnClient({"--for", "3"});
  ASSERT_NE(client, nullptr);
  // With --for 3 the client stops by itself, and exit code 0 is expected.
  EXPECT_EQ(client->waitForExit(), 0);
  drain(*client);

  EXPECT_TRUE(
      printed(*client, "jqclient: login server 127.0.0.1:" + std::to_string(server->loginPort())));
  EXPECT_TRUE(printed(*client, "jqclient: heartbeat answered (1)"));
  EXPECT_TRUE(printed(*client, "jqclient: stopping after 3 s"));
  // Exactly one lookup request (type 102), one TCP login (type 87, subtype 12) on the login
  // listener, and one heartbeat (type 3) on each link.
  EXPECT_EQ(server->count({.type = 102, .listener = Listener::Lookup}), 1u);
  EXPECT_EQ(
      server->count({.type = 87, .subType = 12, .link = Link::Tcp, .listener = Listener::Login}),
      1u);
  EXPECT_EQ(server->count({.type = 3, .link = Link::Udp}), 1u);
  EXPECT_EQ(server->count({.type = 3, .link = Link::Tcp}), 1u);
}

TEST_F(JqclientProgramTest, StopsOnTerminationAndKeepsItsSessionForTheNextRun) {
  auto first = spawnClient();
  ASSERT_NE(first, nullptr);
  // The second answer: the beat went on both links, so the link has logged in.
  ASSERT_TRUE(first->awaitLine("jqclient: heartbeat answered (2)"));
  // SIGTERM is signal 15, the number the client is expected to print below.
  ASSERT_TRUE(first->signal(SIGTERM));
  EXPECT_EQ(first->waitForExit(), 0);
  drain(*first);
  EXPECT_TRUE(printed(*first, "jqclient: stopping on signal 15"));
  EXPECT_TRUE(printed(*first, "jqclient: new session stored"));

  // Account options count only for a home without a session: the saved one signs in again,
  // with the same device id.
  auto second = spawnClient({"--account", "lina", "--password", "lina123", "--for", "3"});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->waitForExit(), 0);
  drain(*second);
  EXPECT_FALSE(printed(*second, "jqclient: new session stored"));
  EXPECT_TRUE(printed(*second, "account demo@25, JQ 880001"));

  // One UDP beat per run; identical bytes show both runs sent the same saved orgid and device id.
  const auto beats = server->packets({.type = 3, .link = Link::Udp});
  ASSERT_EQ(beats.size(), 2u);
  EXPECT_EQ(beats[0].bytes, beats[1].bytes);
  // One login per run, counted over all links and listeners.
  EXPECT_EQ(server->count({.type = 87, .subType = 12}), 2u);
}

TEST_F(JqclientProgramTest, RefusesArgumentsItCannotUse) {
  // A server with no port, a --for that is not a number, and an unknown option must each end the
  // program with exit code 2.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--server", "nowhere"}, {"--for", "soon"}, {"--colour", "red"}}) {
    SCOPED_TRACE(arguments.front());
    auto client = ChildProcess::spawn(JQCLIENT_PROGRAM, arguments);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->waitForExit(), 2);
  }
}

}  // namespace
}  // namespace jqtest
