/*
 * Tests jq_network, the TCP client, against a local TcpTestServer that runs on the test's main run
 * loop. A link moves from kDisconnected through kConnecting to kConnected; written bytes reach the
 * server, and bytes sent back reach the event object. Refusals and bad hosts are reported through
 * onError with a code and a log line. RecordingEvent counts each callback and notes whether each
 * error arrived on the main thread. Connecting and reading finish asynchronously, so waitFor waits
 * on the test clock until a condition holds, for at most 10 seconds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/RunLoop.h"
#include "foundation/SystemLog.h"
#include "link/dm.h"
#include "link/jq_network.h"
#include "testing/TestContext.h"
#include "tests/link/TcpTestServer.h"

namespace jq {
namespace {

using plat::Bytes;

struct RecordingEvent : jq_network_event {
  void onConnected() override { ++connected; }
  void onRecvData(const uint8_t* data, int32_t length) override {
    received.insert(received.end(), data, data + length);
  }
  void onDisconnected() override { ++disconnected; }
  void onError(int code) override {
    errors.push_back(code);
    errorsOnMainThread.push_back(plat::RunLoop::isMainThread());
  }

  int connected = 0;
  int disconnected = 0;
  Bytes received;
  std::vector<int> errors;
  std::vector<bool> errorsOnMainThread;
};

class jq_networkTest : public testing::Test {
 protected:
  // The event object is set before any connect, so no callback can be missed.
  jq_networkTest() { network->setEvent(events); }

  bool waitFor(const std::function<bool()>& done) { return ctx.clock().waitUntil(done, 10.0); }

  jqtest::TestContext ctx;
  plat::SystemLogCapture log;
  jqtest::TcpTestServer server{ctx.mainRunLoop()};
  std::shared_ptr<RecordingEvent> events = std::make_shared<RecordingEvent>();
  std::shared_ptr<jq_network> network = std::make_shared<jq_network>();
};

TEST_F(jq_networkTest, ConnectsSendsReceivesAndReportsThePeerClosing) {
  network->connectTo("127.0.0.1", server.port());
  // connectTo returns at once with the link still connecting; the connection completes later.
  EXPECT_EQ(network->statu(), jq_network::kConnecting);
  ASSERT_TRUE(waitFor([&] { return events->connected == 1 && !server.connections().empty(); }));
  EXPECT_EQ(network->statu(), jq_network::kConnected);
  EXPECT_EQ(network->serverAddress(), "127.0.0.1");
  EXPECT_TRUE(log.contains("connect success!"));

  const Bytes hello = {'h', 'e', 'l', 'l', 'o'};
  // writeData gives 1 when it accepts bytes on a connected link, and 0 when the link is not
  // connected, as the last test shows.
  EXPECT_EQ(network->writeData(hello.data(), static_cast<int32_t>(hello.size())), 1);
  ASSERT_TRUE(waitFor([&] { return server.last().raw == hello; }));

  server.sendRaw(Bytes{1, 2, 3});
  ASSERT_TRUE(waitFor([&] { return events->received == Bytes{1, 2, 3}; }));

  // A peer close arrives as exactly one onDisconnected and no error.
  server.hangUp();
  ASSERT_TRUE(waitFor([&] { return events->disconnected == 1; }));
  EXPECT_TRUE(events->errors.empty());
}

TEST_F(jq_networkTest, ARefusedConnectReports61AndCloses) {
  network->connectTo("127.0.0.1", jqtest::TcpTestServer::refusingPort());
  ASSERT_TRUE(waitFor([&] { return !events->errors.empty(); }));
  // A refused connect yields the single code 61, and the link falls back to kDisconnected by
  // itself.
  EXPECT_EQ(events->errors, std::vector<int>{61});
  EXPECT_EQ(network->statu(), jq_network::kDisconnected);
  EXPECT_TRUE(log.contains("Connection Refused! retry later."));
}

TEST_F(jq_networkTest, AHostThatDoesNotResolveReportsMinus3OnTheMainThread) {
  network->connectTo("no-such-host.invalid", 4665);
  ASSERT_TRUE(waitFor([&] { return !events->errors.empty(); }));
  EXPECT_EQ(events->errors, std::vector<int>{jq_network::kUnresolved});
  EXPECT_EQ(events->errorsOnMainThread, std::vector<bool>{true});
  EXPECT_TRUE(log.contains("域名无法解析"));
  // Unlike a refusal, an unresolved host leaves the state at kConnecting, so closeSocket is left
  // to the owner.
  EXPECT_EQ(network->statu(), jq_network::kConnecting);  // the owner closes
}

TEST_F(jq_networkTest, AnEmptyHostClearsTheLoginAndStaysDisconnected) {
  dm::getInstance()->isLogin = true;
  // An empty host is rejected before any socket work: dm's login flag is cleared and the state
  // never leaves kDisconnected.
  network->connectTo("", 4665);
  EXPECT_FALSE(dm::getInstance()->isLogin);
  EXPECT_EQ(network->statu(), jq_network::kDisconnected);
  EXPECT_TRUE(log.contains("connect to address is nil!"));
}

TEST_F(jq_networkTest, ASecondConnectWhileConnectingChangesNothing) {
  network->connectTo("127.0.0.1", server.port());
  // The second call is rejected both at socket creation and at connect because the state is not
  // kDisconnected, so the first connection keeps its port.
  network->connectTo("127.0.0.1", 1);
  EXPECT_TRUE(log.contains("## error: create socket NOT in [kDisconnected] statu"));
  EXPECT_TRUE(log.contains("## error: Connect to server NOT in [kDisconnected] statu"));
  ASSERT_TRUE(waitFor([&] { return events->connected == 1; }));
  EXPECT_EQ(network->serverPort(), server.port());
}

TEST_F(jq_networkTest, WritingBeforeTheConnectFailsAndClosingAClosedLinkOnlyLogs) {
  const Bytes packet = {1};
  EXPECT_EQ(network->writeData(packet.data(), 1), 0);
  EXPECT_TRUE(log.contains("## error: writeData NOT in [kConnected] statu"));

  // Closing a link that never connected only writes a log line and raises no error.
  network->closeSocket();
  EXPECT_TRUE(log.contains("## error: Disconnect  in [kDisconnected] statu"));
  EXPECT_TRUE(events->errors.empty());
}

}  // namespace
}  // namespace jq
