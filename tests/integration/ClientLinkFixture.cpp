/*
 * Sets up and drives the ClientLinkFixture. SetUp starts a server, points the shared dm at its
 * lookup port, writes the demo session into UserDefaults, loads it into dm and attaches the
 * recorders to the link protocols. lookUp, logIn and heartbeat then drive those protocols, and
 * logIn builds on lookUp. TearDown clears the connect redirects after each test.
 */
#include "ClientLinkFixture.h"

#include <optional>

#include "foundation/UserDefaults.h"
#include "link/PacketHeader.h"
#include "link/SessionKeys.h"
#include "link/byteStream.h"
#include "net/NetAddress.h"

namespace jqtest {

void ClientLinkFixture::SetUp() {
  std::string error;
  server = TestServer::start({}, &error);
  ASSERT_NE(server, nullptr) << error;

  state->setServerIp("127.0.0.1");
  state->setServerPort(server->lookupPort());

  plat::UserDefaults& defaults = ctx.context().userDefaults();
  defaults.set(jq::SessionKeys::loginInfo, {{"accountNumber", "demo@25"},
                                            {"passWord", "demo123"},
                                            {"platform", 70},
                                            {"version", "5.6.0215"},
                                            {"macAddress", "02:00:00:00:00:00"},
                                            {"diviceName", "Integration Phone"},
                                            {"orgid", kDemoOrgid}});
  defaults.setString(jq::SessionKeys::defaultUUID, kDeviceId);
  defaults.setString(jq::SessionKeys::jqid, std::to_string(kDemoJqid));
  defaults.setString(jq::SessionKeys::phoneNumber, "13800000001");
  defaults.setInteger(jq::SessionKeys::loginorgid, kDemoOrgid);
  // load reads the defaults just written; the jqid check shows they were picked up.
  state->load();
  ASSERT_EQ(state->jqid, kDemoJqid);

  links->getProtocal<jq::protocal_loginserver>()->setEventListener(lookup);
  links->getProtocal<jq::protocal_heartbeat>()->setEventListener(heartbeats);
  links->getProtocal<jq::protocol_Synchronization>()->setDelegate(sync);
}

void ClientLinkFixture::TearDown() { plat::net::clearConnectRedirects(); }

void ClientLinkFixture::lookUp() {
  links->getProtocal<jq::protocal_loginserver>()->QueryLoginServerInfo();
  ASSERT_TRUE(waitFor([&] {
    // Needs both a login server in the recorder and at least one UDP packet of type 28 at the
    // server.
    return !lookup->servers.empty() && server->count({.type = 28, .link = Link::Udp}) >= 1;
  }));
  // Clearing leaves later counts to the test's own packets.
  server->clearPackets();
}

void ClientLinkFixture::logIn() {
  ASSERT_NO_FATAL_FAILURE(lookUp());
  heartbeat();
  // One answer over UDP, one over TCP once the login let the queued heartbeat go.
  ASSERT_TRUE(waitFor([&] { return heartbeats->answers == 2; }));
  ASSERT_TRUE(server->isLoggedIn(kDemoJqid));
  ASSERT_TRUE(server->udpPeer(kDemoJqid));
  server->clearPackets();
}

void ClientLinkFixture::heartbeat() {
  const auto protocal = links->getProtocal<jq::protocal_heartbeat>();
  const plat::UserDefaults& defaults = ctx.context().userDefaults();
  // The orgid and device id come from the saved defaults; a missing defaultUUID sends an empty
  // string.
  protocal->HeartBeat(static_cast<int32_t>(defaults.integer(jq::SessionKeys::loginorgid)),
                      defaults.string(jq::SessionKeys::defaultUUID).value_or(""));
}

void ClientLinkFixture::heartbeatOn(Link link) {
  const plat::Bytes packet = heartbeatPacket();
  const auto length = static_cast<int32_t>(packet.size());
  if (link == Link::Udp) {
    // No address is given; a write count above 0 is expected.
    EXPECT_GT(links->udp()->writeDataTo(std::nullopt, packet.data(), length), 0);
  } else {
    links->tcp()->writeData(packet.data(), length, jq::simpleTCP::kNeedAuth);
  }
}

// Layout: a header of type 3, the orgid as a 32-bit integer, then the device id with an 8-bit
// length prefix.
plat::Bytes ClientLinkFixture::heartbeatPacket() {
  jq::byteStream stream;
  jq::PacketHeader::write(stream, 3);
  stream.writeInt32(kDemoOrgid);
  stream.writeInt8LengthString(kDeviceId);
  return stream.toBytes();
}

}  // namespace jqtest
