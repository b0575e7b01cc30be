/*
 * Checks the link-control protocols over the LinkFixture links. It covers which requests go out on
 * TCP or UDP and whether each is sent logged in, and how received packets are parsed and routed to
 * one Recorder that implements six listener interfaces. It also covers the login-server lookup
 * moving the links to the answered server, the one-byte order that reconnects TCP with a login,
 * and the file-server address JSON kept in state as text. Recorder turns each callback into one
 * text line, so each case compares a list of strings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/byteStream.h"
#include "link/protocol/AccountLoginRequest.h"
#include "link/protocol/protocal_connectcp.h"
#include "link/protocol/protocal_heartbeat.h"
#include "link/protocol/protocal_loginserver.h"
#include "link/protocol/protocal_offlinestate.h"
#include "link/protocol/protocal_queryip.h"
#include "link/protocol/protocol_GetFtpAddress.h"
#include "link/protocol/protocol_StopTcp.h"
#include "link/protocol/protocol_Synchronization.h"
#include "link/protocol/protocol_requireLogin.h"
#include "tests/link/LinkFixture.h"

namespace jq {
namespace {

using plat::Bytes;

// Builds a received packet field by field.
class PacketBuilder {
 public:
  // Writes fields in call order with no head of its own; a test writes the type byte and sender
  // itself.
  PacketBuilder& int8(int8_t value) {
    stream_.writeInt8(value);
    return *this;
  }
  PacketBuilder& int16(int16_t value) {
    stream_.writeInt16(value);
    return *this;
  }
  PacketBuilder& int32(int32_t value) {
    stream_.writeInt32(value);
    return *this;
  }
  PacketBuilder& text32(const std::string& text) {
    stream_.writeInt32LengthString(text);
    return *this;
  }
  Bytes bytes() const { return stream_.toBytes(); }

 private:
  byteStream stream_;
};

// One object serves all six interfaces, so callbacks from different protocols land in the same
// calls vector in the order they came.
struct Recorder : queryip_event,
                  heartbeat_event,
                  loginserver_event,
                  StopTcpDelegate,
                  RequireLoginDelegate,
                  SynchronizationDelegate {
  void onGetIP(const std::string& address, int port) override {
    calls.push_back("ip " + address + " " + std::to_string(port));
  }
  void onHeartBeat(int count) override { calls.push_back("heartbeat " + std::to_string(count)); }
  void onGetLoginServer(const std::string& host, int port) override {
    calls.push_back("loginserver " + host + " " + std::to_string(port));
  }
  void onGetstopTcp(int value) override { calls.push_back("stop " + std::to_string(value)); }
  void onRequireLogin(const RequireLoginArg& arg) override {
    calls.push_back("login " + std::to_string(arg.type));
  }
  void onGetSynchronizationWithMaintype(int maintype, int protocol, int SubProtocol, int Ex,
                                        const std::string& name) override {
    calls.push_back("sync " + std::to_string(maintype) + " " + std::to_string(protocol) + " " +
                    std::to_string(SubProtocol) + " " + std::to_string(Ex) + " " + name);
  }
  std::vector<std::string> calls;
};

// The same shared recorder is registered on every protocol before any test body runs, so any
// packet a test parses can reach it.
class LinkControlTest : public jqtest::LinkFixture {
 protected:
  LinkControlTest() {
    links->getProtocal<protocal_queryip>()->setEventListener(recorder);
    links->getProtocal<protocal_heartbeat>()->setEventListener(recorder);
    links->getProtocal<protocal_loginserver>()->setEventListener(recorder);
    links->getProtocal<protocol_StopTcp>()->setDelegate(recorder);
    links->getProtocal<protocol_requireLogin>()->setDelegate(recorder);
    links->getProtocal<protocol_Synchronization>()->setDelegate(recorder);
  }

  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

// needAuth is the logged-in flag that nextTcpRequest reports for the request: stopTcp expects true
// and getOffLine expects false. Each case closes the socket first, so every case starts from the
// same link state.
TEST_F(LinkControlTest, RequestsGoOutOnTheirLinkWithTheirFlag) {
  struct Case {
    const char* name;
    std::function<void()> send;
    bool needAuth;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"stopTcp", [&] { links->getProtocal<protocol_StopTcp>()->stopTcp(); }, true, request(28)},
      {"getOffLine", [&] { links->getProtocal<protocal_offlinestate>()->getOffLine(); }, false,
       request(35)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    links->tcp()->closeSocket();
    c.send();
    bool loggedIn = false;
    EXPECT_EQ(nextTcpRequest(loggedIn), c.expected);
    EXPECT_EQ(loggedIn, c.needAuth);
  }

  // The IP query goes out over UDP only, so the test waits until the latest datagram equals the
  // request.
  links->getProtocal<protocal_queryip>()->QueryIp();
  ASSERT_TRUE(waitFor([&] {
    return !udp.datagrams().empty() && udp.packet(udp.datagrams().size() - 1) == request(2);
  }));
}

TEST_F(LinkControlTest, AHeartbeatGoesOnBothLinks) {
  const std::string uuid = "0F6C39A4-8D38-4F25-9A3B-1E2D3C4B5A69";
  links->getProtocal<protocal_heartbeat>()->HeartBeat(25, uuid);

  // The body is 25 as four little-endian bytes, then the byte 36 for the uuid's length, then its
  // 36 characters. With the 5 bytes of request(3) that makes 46.
  Bytes expected = request(3, {25, 0, 0, 0, 36});
  expected.insert(expected.end(), uuid.begin(), uuid.end());
  ASSERT_EQ(expected.size(), 46u);
  bool loggedIn = false;
  EXPECT_EQ(nextTcpRequest(loggedIn), expected);
  EXPECT_TRUE(loggedIn);
  ASSERT_TRUE(waitFor([&] { return !udp.datagrams().empty(); }));
  EXPECT_EQ(udp.packet(0), expected);
}

// With jqid 0 the heartbeat is not sent at all: the counter stays 0, nothing is cached for TCP and
// the socket is never opened.
TEST_F(LinkControlTest, NoHeartbeatWithoutAJqNumber) {
  state->jqid = 0;
  links->getProtocal<protocal_heartbeat>()->HeartBeat(25, "uuid");
  EXPECT_EQ(state->leijiS, 0);
  EXPECT_EQ(links->tcp()->cachedData().size(), 0u);
  EXPECT_EQ(links->tcp()->tcpStatus(), jq_network::kDisconnected);
}

// claimed is what parse returns: 1 when a protocol took the packet and 0 when none did. Cases run
// in order against one recorder. A query answer with no colon yields port 0. A type-2 packet too
// short for its text length, or only 8 bytes long, is not claimed. The heartbeat count goes from 1
// to 2 across the two heartbeat cases, and trailing bytes do not stop the second one. The offline
// answer is claimed without any callback. Type -56 is the byte 0xC8.
TEST_F(LinkControlTest, AnswersReachTheirListeners) {
  struct Case {
    const char* name;
    Bytes packet;
    int claimed;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"address and port",
       PacketBuilder().int8(2).int32(7).text32("1.2.3.4:5678").bytes(),
       1,
       {"ip 1.2.3.4 5678"}},
      {"address alone", PacketBuilder().int8(2).int32(7).text32("abc").bytes(), 1, {"ip abc 0"}},
      {"query answer of 8 bytes", Bytes{2, 0, 0, 0, 0, 0, 0, 0}, 0, {}},
      {"query text cut short", Bytes{2, 0, 0, 0, 0, 5, 0, 0, 0, 'a', 'b'}, 0, {}},
      {"heartbeat", Bytes{3}, 1, {"heartbeat 1"}},
      {"second heartbeat", Bytes{3, 9, 9}, 1, {"heartbeat 2"}},
      {"stop answer", Bytes{28, 5}, 1, {"stop 5"}},
      {"offline answer", Bytes{35}, 1, {}},
      {"login demand", Bytes{45, 2}, 1, {"login 2"}},
      {"synchronization",
       PacketBuilder()
           .int8(-56)
           .int32(7)
           .int16(513)
           .int8(3)
           .int8(-1)
           .int32(70000)
           .text32("组织")
           .bytes(),
       1,
       {"sync 513 3 -1 70000 组织"}},
      {"login server answer of 8 bytes", Bytes{102, 0, 0, 0, 0, 0, 0, 0}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder->calls.clear();
    EXPECT_EQ(parse(c.packet), c.claimed);
    EXPECT_EQ(recorder->calls, c.calls);
  }
}

// The answer to request 102 is a text host followed by an int32 port. Both go into state and
// re-aim the UDP link, and then the lookup's TCP connection closes.
TEST_F(LinkControlTest, TheLoginServerLookupAimsTheLinksAtTheAnsweredServer) {
  state->loginServer.reset();
  state->setServerIp("127.0.0.1");
  state->setServerPort(server.port());
  links->getProtocal<protocal_loginserver>()->QueryLoginServerInfo();
  ASSERT_TRUE(awaitPackets(1));
  EXPECT_EQ(received(), std::vector<Bytes>{request(102)});

  server.send(PacketBuilder().int8(102).text32("127.0.0.1").int32(server.port()).bytes());
  ASSERT_TRUE(waitFor([&] { return !recorder->calls.empty(); }));
  EXPECT_EQ(recorder->calls,
            std::vector<std::string>{"loginserver 127.0.0.1 " + std::to_string(server.port())});
  EXPECT_EQ(state->loginServer, "127.0.0.1");
  EXPECT_EQ(state->loginServerPort, server.port());
  EXPECT_EQ(links->udp()->serverAddress(), "127.0.0.1");
  EXPECT_EQ(links->udp()->serverPort(), server.port());
  // The lookup's connection closes, and says so over UDP to the new server.
  ASSERT_TRUE(awaitUdpStop());
  ASSERT_TRUE(waitFor([&] { return server.last().peerClosed; }));
}

// After the first request reaches the server, the one-byte packet 25 makes the client drop that
// connection and open a second one, whose first packet is the account login request.
TEST_F(LinkControlTest, TheOrderToOpenTcpReconnectsWithLogin) {
  send(request(60), 0);
  ASSERT_TRUE(awaitPackets(1));
  server.send({25});
  ASSERT_TRUE(
      waitFor([&] { return server.connections().size() == 2 && server.packetCount() == 1; }));
  EXPECT_TRUE(server.connections()[0]->peerClosed);
  EXPECT_EQ(received()[0], AccountLoginRequest::fromLoginInfo());
}

TEST_F(LinkControlTest, TheFileServerAddressIsKeptAsText) {
  struct Case {
    const char* json;
    std::optional<std::string> ftpip;
    std::optional<std::string> ftpprot;
  };
  for (const Case& c : {Case{R"({"ftpip":"10.0.0.1","ftpport":2121})", "10.0.0.1", "2121"},
                        Case{R"({"ftpip":"10.0.0.2","ftpport":"21"})", "10.0.0.2", "21"},
                        Case{R"({"ftpip":"10.0.0.3"})", "10.0.0.3", std::nullopt},
                        Case{R"(["10.0.0.4"])", "10.0.0.3", std::nullopt},
                        Case{"not json", "10.0.0.3", std::nullopt}}) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(parse(PacketBuilder().int8(126).int32(7).text32(c.json).bytes()), 1);
    EXPECT_EQ(state->ftpip, c.ftpip);
    EXPECT_EQ(state->ftpprot, c.ftpprot);
  }
}

}  // namespace
}  // namespace jq
