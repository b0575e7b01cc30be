// ClientLinkFixture: one client against a running loopback test server. The client's main server
// is the server's lookup port and the demo account is saved as the login screens leave it; small
// recorders listen to the link control packets. Every wait turns the client's loops with the
// manual clock standing still, bounded by generous real time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Bytes.h"
#include "foundation/SystemLog.h"
#include "link/core.h"
#include "link/dm.h"
#include "link/protocol/protocal_heartbeat.h"
#include "link/protocol/protocal_loginserver.h"
#include "link/protocol/protocol_Synchronization.h"
#include "testing/TestContext.h"
#include "testing/server/TestServer.h"

namespace jqtest {

// The demo organisation's first member, as resources/demo/organisation.json has it.
inline constexpr int32_t kDemoJqid = 880001;
inline constexpr int32_t kDemoOrgid = 25;
inline constexpr const char* kDeviceId = "6F1C2B3A-9D8E-4F70-8A1B-2C3D4E5F6071";

struct LookupRecorder : jq::loginserver_event {
  void onGetLoginServer(const std::string& host, int port) override { servers.emplace_back(host, port); }
  void serverErrId(int code) override { errors.push_back(code); }
  std::vector<std::pair<std::string, int>> servers;
  std::vector<int> errors;
};

struct HeartbeatRecorder : jq::heartbeat_event {
  void onHeartBeat(int count) override { answers = count; }
  int answers = 0;
};

struct SyncRecorder : jq::SynchronizationDelegate {
  struct Notice {
    int maintype;
    int protocol;
    int subProtocol;
    int ex;
    std::string name;
  };
  void onGetSynchronizationWithMaintype(int maintype, int protocol, int subProtocol, int ex,
                                        const std::string& name) override {
    notices.push_back({maintype, protocol, subProtocol, ex, name});
  }
  std::vector<int> extras() const {
    std::vector<int> values;
    for (const Notice& notice : notices) values.push_back(notice.ex);
    return values;
  }
  std::vector<Notice> notices;
};

class ClientLinkFixture : public testing::Test {
 protected:
  // Real seconds; they only run out when something is broken.
  static constexpr double kRealTimeout = 10.0;

  void SetUp() override;
  void TearDown() override;

  [[nodiscard]] bool waitFor(const std::function<bool()>& done) {
    return ctx.clock().waitUntil(done, kRealTimeout);
  }
  // True once the server has recorded `n` packets that match.
  [[nodiscard]] bool serverGot(const PacketMatch& match, size_t n) {
    return waitFor([&] { return server->count(match) >= n; });
  }

  // The login-server lookup as the start-up road runs it, awaited to its end (the TCP link closed,
  // which tells the server over UDP); the packets it took are forgotten.
  void lookUp();
  // lookUp, then a heartbeat on both links: the server then knows the client's UDP address and
  // holds its TCP link logged in. The packets are forgotten again.
  void logIn();

  // The heartbeat as the heartbeat service sends it, on both links.
  void heartbeat();
  // The same packet on one link only (TCP with NeedAuth, as the heartbeat goes there).
  void heartbeatOn(Link link);
  static plat::Bytes heartbeatPacket();

  TestContext ctx;
  plat::SystemLogCapture log;
  std::unique_ptr<TestServer> server;
  std::shared_ptr<jq::dm> state = jq::dm::getInstance();
  std::shared_ptr<jq::core> links = jq::core::getInstance();
  std::shared_ptr<LookupRecorder> lookup = std::make_shared<LookupRecorder>();
  std::shared_ptr<HeartbeatRecorder> heartbeats = std::make_shared<HeartbeatRecorder>();
  std::shared_ptr<SyncRecorder> sync = std::make_shared<SyncRecorder>();
};

}  // namespace jqtest
