/*
 * Runs the jq-test-server program as a child process and checks it from outside. It must report
 * its lookup and login addresses in its first output line and in a port file. It must answer a
 * lookup request with the login address and exit with status 0 on SIGTERM. Arguments it cannot use
 * end it with status 2, and a demo folder it cannot load ends it with status 1.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "RawTcpClient.h"
#include "testing/ChildProcess.h"
#include "link/byteStream.h"
#include "testing/TestContext.h"
#include "testing/server/Loopback.h"

namespace jqtest {
namespace {

// Lines of the form name=value.
std::map<std::string, std::string> readSettings(const std::filesystem::path& file) {
  std::map<std::string, std::string> settings;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // Only the first '=' splits, so values may hold '='. Lines without one are skipped, and a
    // repeated name keeps its last value.
    if (const auto equals = line.find('='); equals != std::string::npos) {
      settings[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return settings;
}

// A port that was free a moment ago.
uint16_t freePort() {
  // Port 0 lets the system choose. The probe closes on return, so another process may take the
  // port before the server binds it.
  const UniqueFd probe = loopback::listenTcp(0);
  return loopback::localPort(probe.get());
}

TEST(JqTestServerProgramTest, ServesOnItsPortsUntilTerminated) {
  TestContext scratch;
  const auto portFile = scratch.home() / "ports";
  const uint16_t lookupPort = freePort();
  auto process =
      ChildProcess::spawn(JQ_TEST_SERVER_PROGRAM, {"--port-file", portFile.string(), "--lookup-port", std::to_string(lookupPort)});
  ASSERT_NE(process, nullptr);

  const auto banner = process->readLine();
  ASSERT_TRUE(banner);
  EXPECT_NE(banner->find("lookup 127.0.0.1:" + std::to_string(lookupPort)), std::string::npos) << *banner;
  const auto ports = readSettings(portFile);
  ASSERT_EQ(ports.count("login_port"), 1u);
  EXPECT_EQ(ports.at("lookup_port"), std::to_string(lookupPort));
  EXPECT_NE(banner->find("login 127.0.0.1:" + ports.at("login_port")), std::string::npos) << *banner;

  auto lookup = RawTcpClient::connect(lookupPort);
  ASSERT_NE(lookup, nullptr);
  // Lookup request: type 102 followed by a 4-byte 0.
  ASSERT_TRUE(lookup->send({102, 0, 0, 0, 0}));
  const auto answer = lookup->receive();
  ASSERT_TRUE(answer);
  jq::byteStream in(*answer);
  // The reply's first byte is skipped; the host and then the port follow, and the port must match
  // login_port.
  in.setCur(1);
  EXPECT_EQ(in.readInt32LengthString(), "127.0.0.1");
  EXPECT_EQ(std::to_string(in.readInt32()), ports.at("login_port"));

  ASSERT_TRUE(process->signal(SIGTERM));
  EXPECT_EQ(process->waitForExit(), 0);
  // The line is read after exit, from output the program wrote before it ended; 15 is SIGTERM's
  // number.
  EXPECT_EQ(process->readLine(), "jq-test-server: stopping on signal 15");
}

struct ArgumentsCase {
  std::vector<std::string> arguments;
  int status;
};

TEST(JqTestServerProgramTest, RefusesArgumentsItCannotUse) {
  const std::vector<ArgumentsCase> cases = {
      {{"--port"}, 2},
      {{"--demo"}, 2},
      {{"--lookup-port", "x"}, 2},
      {{"--lookup-port", "70000"}, 2},
      {{"--colour", "red"}, 2},
      {{"--demo", "/nonexistent/demo"}, 1},
  };
  // Missing values, a non-number, a port above 65535 and an unknown option give 2; a demo folder
  // without its organisation gives 1.
  for (const ArgumentsCase& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    auto process = ChildProcess::spawn(JQ_TEST_SERVER_PROGRAM, c.arguments);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->waitForExit(), c.status);
  }
}

}  // namespace
}  // namespace jqtest
