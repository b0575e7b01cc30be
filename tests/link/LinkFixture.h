// LinkFixture: a client whose login server is played by the test: a TcpTestServer and, on the
// same port number, a UdpTestPeer (as the real login server takes both). The client has a JQ
// number and a saved login, and its core's 102 listener records the link errors.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/AppContext.h"
#include "foundation/Clock.h"
#include "foundation/SystemLog.h"
#include "foundation/UserDefaults.h"
#include "link/core.h"
#include "link/dm.h"
#include "link/protocol/AccountLoginRequest.h"
#include "link/protocol/protocal_loginserver.h"
#include "testing/TestContext.h"
#include "tests/link/TcpTestServer.h"
#include "tests/link/UdpTestPeer.h"

namespace jqtest {

struct ErrorRecorder : jq::loginserver_event {
  void serverErrId(int code) override { errors.push_back(code); }
  std::vector<int> errors;
};

class LinkFixture : public testing::Test {
 protected:
  static constexpr int32_t kJqid = 1001;

  LinkFixture() {
    state->jqid = kJqid;
    state->loginServer = "127.0.0.1";
    state->loginServerPort = server.port();
    ctx.context().userDefaults().set(
        "loginInfo",
        {{"accountNumber", "alice@25"}, {"passWord", "secret"}, {"orgid", "25"}, {"platform", 70}});
    links->getProtocal<jq::protocal_loginserver>()->setEventListener(errors);
  }

  bool waitFor(const std::function<bool()>& done) { return ctx.clock().waitUntil(done, 10.0); }

  // A packet made of the header (type, this client's JQ number) and `rest`.
  static plat::Bytes request(uint8_t type, const plat::Bytes& rest = {}) {
    plat::Bytes packet = {type, 0xE9, 0x03, 0x00, 0x00};
    packet.insert(packet.end(), rest.begin(), rest.end());
    return packet;
  }
  // The account login answer (packet 87, sub-type 12) with `result`.
  static plat::Bytes loginAnswer(uint8_t result) { return {87, 0, 0, 0, 0, 12, result}; }

  void send(const plat::Bytes& packet, int flag) {
    links->tcp()->writeData(packet.data(), static_cast<int32_t>(packet.size()), flag);
  }
  // The packets the server took on its latest connection.
  const std::vector<plat::Bytes>& received() const { return server.last().packets; }
  // Awaits the `n`-th packet on the latest connection.
  bool awaitPackets(size_t n) {
    return waitFor([&] { return !server.connections().empty() && server.packetCount() >= n; });
  }
  // Offers a received packet to the core's protocol objects.
  int parse(const plat::Bytes& packet) {
    return links->parseMsg(packet.data(), static_cast<int32_t>(packet.size()));
  }
  // What went over TCP on the next connection, the login answered with success when it came.
  std::optional<plat::Bytes> nextTcpRequest(bool& loggedIn) {
    const size_t before = server.connections().size();
    if (!waitFor([&] { return server.connections().size() > before && server.packetCount() >= 1; }))
      return {};
    loggedIn = received()[0] == jq::AccountLoginRequest::fromLoginInfo();
    if (loggedIn) {
      server.send(loginAnswer(0));
      if (!awaitPackets(2)) return {};
    }
    return received().back();
  }
  // Awaits packet 28 over UDP, sent by every close of the TCP link.
  bool awaitUdpStop(size_t n = 1) {
    return waitFor([&] {
      size_t stops = 0;
      for (size_t i = 0; i < udp.datagrams().size(); ++i)
        stops += udp.packet(i) == request(28) ? 1 : 0;
      return stops >= n;
    });
  }

  TestContext ctx;
  plat::SystemLogCapture log;
  TcpTestServer server{ctx.mainRunLoop()};
  UdpTestPeer udp{ctx.mainRunLoop(), server.port()};
  std::shared_ptr<jq::dm> state = jq::dm::getInstance();
  std::shared_ptr<jq::core> links = jq::core::getInstance();
  std::shared_ptr<ErrorRecorder> errors = std::make_shared<ErrorRecorder>();
};

}  // namespace jqtest
