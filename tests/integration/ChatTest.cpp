// One-to-one chat end to end: two clients on one manual clock, each logged in with its own demo
// account through the account login, talk through the loopback test server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/AppContext.h"
#include "foundation/DateFormat.h"
#include "foundation/Uuid.h"
#include "link/core.h"
#include "link/dm.h"
#include "link/protocol/AccountLoginRequest.h"
#include "link/protocol/protocol_enterpriseTeam.h"
#include "testing/TestContext.h"
#include "testing/server/TestServer.h"

namespace jqtest {
namespace {

constexpr int32_t kOrgid = 25;
constexpr int32_t kJqidA = 880001;
constexpr int32_t kJqidB = 880002;
// Real seconds a wait may take before it fails.
constexpr double kRealTimeout = 10.0;

// Records the protocol_enterpriseTeam callbacks of one client in the order they arrive.
struct ChatListener : jq::EnterpriseTeamDelegate {
  struct Ack {
    int jqid;
    int state;
    double sendDate;
    std::string uuid;
  };
  struct Message {
    int jqid;
    std::string text;
    std::string uuid;
  };
  struct Receipt {
    int jqid;
    std::string uuid;
  };
  // Keeps only the result code; signIn treats 0 as success.
  void onGetTexLoginResult(int result, int, int,
                           const std::optional<nlohmann::ordered_json>&) override {
    logins.push_back(result);
  }
  // The server's answer for a message this client sent, keyed by the message UUID.
  void onGetServerRespondType(int, int jqid, int State, double sendDate,
                              const std::string& UUID) override {
    acks.push_back({jqid, State, sendDate, UUID});
  }
  // A chat message delivered to this client, with its sender, text and UUID.
  void onGetChatMsg(int jqid, const std::string& withMsg, const std::string& UUID, int,
                    const std::vector<std::string>&, double, const std::string&) override {
    messages.push_back({jqid, withMsg, UUID});
  }
  // A custom message from another member, used here as a read receipt carrying the message UUID.
  void onGetCustomMsgToJqid(int jqid, int, const std::string& UUID) override {
    receipts.push_back({jqid, UUID});
  }
  std::vector<int> logins;
  std::vector<Ack> acks;
  std::vector<Message> messages;
  std::vector<Receipt> receipts;
};

class ChatTest : public testing::Test {
 protected:
  // Fixing the server's chat clock at kStartTime makes the sendDate in acknowledgements
  // predictable; both clients are signed in before every test.
  void SetUp() override {
    std::string error;
    server = TestServer::start({}, &error);
    ASSERT_NE(server, nullptr) << error;
    server->setChatClock(TestContext::kStartTime);
    ASSERT_NO_FATAL_FAILURE(signIn(a, "demo", "demo123"));
    ASSERT_NO_FATAL_FAILURE(signIn(b, "lina", "lina123"));
  }

  [[nodiscard]] bool waitFor(const std::function<bool()>& done) {
    return ctx.clock().waitUntil(done, kRealTimeout);
  }

  // Callers open the scope of the client they act for before calling it.
  static std::shared_ptr<jq::protocol_enterpriseTeam> team() {
    return jq::core::getInstance()->getProtocal<jq::protocol_enterpriseTeam>();
  }

  // The account login as the login screen makes it, awaited to its answer.
  void signIn(plat::AppContext& client, const std::string& account, const std::string& password) {
    plat::AppContext::Scope scope(client);
    const auto state = jq::dm::getInstance();
    state->loginServer = "127.0.0.1";
    state->loginServerPort = server->loginPort();
    // Listener 0 belongs to client a and listener 1 to client b.
    const auto listener = listeners.at(&client == &a ? 0 : 1);
    team()->setDelegate(listener);
    // Counting before the call lets a repeated sign-in wait for a new result rather than an old
    // one.
    const size_t before = listener->logins.size();
    // Each sign-in presents a freshly generated device UUID.
    jq::LoginDeviceInfo device{.uuid = plat::uuidGenerate(), .platform = 70, .version = "5.6",
                               .mac = "02:00:00:00:00:00", .name = account + "'s phone"};
    team()->TaxLogin(kOrgid, password, account, device.toJson());
    ASSERT_TRUE(waitFor([&] { return listener->logins.size() > before; }));
    ASSERT_EQ(listener->logins.back(), 0);
    // The login screen keeps the number the answer gives ("jqid_num").
    state->jqid = account == "demo" ? kJqidA : kJqidB;
  }

  // A message from A to B; returns its UUID.
  std::string sendFromA(const std::string& text) {
    plat::AppContext::Scope scope(a);
    const std::string uuid = plat::uuidGenerate();
    // Sent inside A's scope to B's JQ number.
    team()->SendChatMsg(text, kJqidB, uuid, 0, {}, "");
    return uuid;
  }

  TestContext ctx;
  std::unique_ptr<TestServer> server;
  // a is the context's default client and b a second one made under "b".
  plat::AppContext& a = ctx.context();
  plat::AppContext& b = ctx.makeContext("b");
  std::vector<std::shared_ptr<ChatListener>> listeners = {std::make_shared<ChatListener>(),
                                                          std::make_shared<ChatListener>()};
  ChatListener& atA = *listeners[0];
  ChatListener& atB = *listeners[1];
};

TEST_F(ChatTest, AMessageIsAcknowledgedDeliveredAndReceipted) {
  const std::string uuid = sendFromA("hi");

  // Waits for both the acknowledgement at A and the delivery at B.
  ASSERT_TRUE(waitFor([&] { return !atA.acks.empty() && !atB.messages.empty(); }));
  EXPECT_EQ(atA.acks[0].uuid, uuid);
  EXPECT_EQ(atA.acks[0].jqid, kJqidB);
  // The acknowledged send date is the day number of the server's fixed chat clock.
  EXPECT_DOUBLE_EQ(atA.acks[0].sendDate, plat::dayNumber(TestContext::kStartTime));
  ASSERT_EQ(atB.messages.size(), 1u);
  EXPECT_EQ(atB.messages[0].jqid, kJqidA);
  EXPECT_EQ(atB.messages[0].uuid, uuid);
  EXPECT_EQ(atB.messages[0].text, "hi");

  {
    plat::AppContext::Scope scope(b);
    // B answers with a custom message to A carrying the same UUID, as its receipt.
    team()->sendCustomToJqid(kJqidA, 0, uuid);
  }
  ASSERT_TRUE(waitFor([&] { return !atA.receipts.empty(); }));
  EXPECT_EQ(atA.receipts[0].jqid, kJqidB);
  EXPECT_EQ(atA.receipts[0].uuid, uuid);
  // Neither client received traffic meant for the other.
  EXPECT_TRUE(atA.messages.empty());
  EXPECT_TRUE(atB.acks.empty());
}

TEST_F(ChatTest, AMessageToSomeoneOfflineArrivesWhenTheyConnect) {
  {
    plat::AppContext::Scope scope(b);
    // Closes B's TCP link, then waits until the server no longer holds B logged in.
    jq::core::getInstance()->tcp()->closeSocket();
  }
  ASSERT_TRUE(server->waitForLogin(kJqidB, false, std::chrono::seconds(10)));

  const std::string uuid = sendFromA("later");
  // A is still acknowledged while B is offline, but nothing reaches B yet.
  ASSERT_TRUE(waitFor([&] { return !atA.acks.empty(); }));
  EXPECT_EQ(atA.acks[0].uuid, uuid);
  EXPECT_TRUE(atB.messages.empty());

  // Signing B in again delivers the held message.
  ASSERT_NO_FATAL_FAILURE(signIn(b, "lina", "lina123"));
  ASSERT_TRUE(waitFor([&] { return !atB.messages.empty(); }));
  EXPECT_EQ(atB.messages[0].jqid, kJqidA);
  EXPECT_EQ(atB.messages[0].uuid, uuid);
  EXPECT_EQ(atB.messages[0].text, "later");
}

}  // namespace
}  // namespace jqtest
