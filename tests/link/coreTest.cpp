/*
 * Tests core, the object that holds the protocol handlers, dispatches received packets to them and
 * reacts to link events. The checks cover four things: handlers are registered in a fixed order,
 * lookups by type number or by class return the registered objects, every received packet adds its
 * size to the dm traffic counters whether a handler claims it or not, and a link error clears the
 * login flag. A link error also reaches the login handler's listener when one is set. ctx is
 * declared before links, so the test context exists when core::getInstance() runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/UserDefaults.h"
#include "link/core.h"
#include "link/dm.h"
#include "link/protocol/protocal_connectcp.h"
#include "link/protocol/protocal_heartbeat.h"
#include "link/protocol/protocal_loginserver.h"
#include "link/protocol/protocal_offlinestate.h"
#include "link/protocol/protocal_queryip.h"
#include "link/protocol/protocol_GetFtpAddress.h"
#include "link/protocol/protocol_StopTcp.h"
#include "link/protocol/protocol_Synchronization.h"
#include "link/protocol/protocol_requireLogin.h"
#include "testing/TestContext.h"

namespace jq {
namespace {

using plat::Bytes;

// Keeps every error code handed to the login handler's listener, in arrival order.
struct ErrorRecorder : loginserver_event {
  void serverErrId(int code) override { errors.push_back(code); }
  std::vector<int> errors;
};

// Keeps only the main type of each synchronization message, which is enough to show which packet
// reached the delegate.
struct SyncRecorder : SynchronizationDelegate {
  void onGetSynchronizationWithMaintype(int maintype, int, int, int, const std::string&) override {
    maintypes.push_back(maintype);
  }
  std::vector<int> maintypes;
};

class coreTest : public testing::Test {
 protected:
  jqtest::TestContext ctx;
  std::shared_ptr<core> links = core::getInstance();
};

TEST_F(coreTest, RegistersEveryTypeInTheDispatchOrder) {
  // Expected type of each registered handler, position by position; adding, removing or reordering
  // a registration breaks the comparison.
  const std::vector<int> order = {
      1,  5,  14, 3,   2,   102, 15,  16,  8,   9,  6,   10,  7,   11,  12,  22,  13,  40,  41,
      43, 42, 19, 24,  26,  21,  25,  30,  34,  38, 35,  31,  50,  51,  32,  60,  61,  63,  52,
      53, 37, 64, 82,  81,  83,  91,  92,  93,  94, 95,  96,  97,  98,  99,  84,  112, 100, 87,
      89, 45, 86, 122, 123, 124, 125, 130, 200, 28, 126, 133, 134, 136, 135, 141, 143};
  // Guards the table itself, so a dropped entry shows up as a size failure rather than as a
  // confusing list mismatch.
  ASSERT_EQ(order.size(), 74u);
  std::vector<int> registered;
  for (const auto& protocal : links->protocals()) registered.push_back(protocal->type());
  EXPECT_EQ(registered, order);

  // The objects of the link's own packets sit at their places.
  const auto& at = links->protocals();
  // Each index is a position in the table above: index 3 holds type 3, index 5 type 102, index 58
  // type 45 and index 65 type 200. The comparisons show that getProtocal<T> returns the very
  // object stored in the list.
  EXPECT_EQ(at[3], links->getProtocal<protocal_heartbeat>());
  EXPECT_EQ(at[4], links->getProtocal<protocal_queryip>());
  EXPECT_EQ(at[5], links->getProtocal<protocal_loginserver>());
  EXPECT_EQ(at[25], links->getProtocal<protocal_connectcp>());
  EXPECT_EQ(at[29], links->getProtocal<protocal_offlinestate>());
  EXPECT_EQ(at[58], links->getProtocal<protocol_requireLogin>());
  EXPECT_EQ(at[65], links->getProtocal<protocol_Synchronization>());
  EXPECT_EQ(at[66], links->getProtocal<protocol_StopTcp>());
  EXPECT_EQ(at[67], links->getProtocal<protocol_GetFtpAddress>());
}

TEST_F(coreTest, GetProtocalFindsRegisteredTypesOnly) {
  // Type 87 sits at index 56, while 4 appears nowhere in the table, so a lookup by that number
  // gives null.
  ASSERT_NE(links->getProtocal(87), nullptr);
  EXPECT_EQ(links->getProtocal(87)->type(), 87);
  EXPECT_EQ(links->getProtocal(4), nullptr);
  EXPECT_EQ(core::getInstance(), links);
}

TEST_F(coreTest, EveryReceivedPacketIsCountedClaimedOrNot) {
  const auto sync = std::make_shared<SyncRecorder>();
  links->getProtocal<protocol_Synchronization>()->setDelegate(sync);
  const auto state = dm::getInstance();
  // With the state set to WiFi, received bytes are also counted into m_WiFiAll.
  state->netState = dm::kNetWiFi;

  const Bytes synchronization = {200, 0, 0, 0, 0, 7, 0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  // Uses the two-argument overload and sends a packet addressed to type 200, the synchronization
  // handler, so the delegate hears main type 7.
  links->onRecvData(synchronization, Bytes{});
  EXPECT_EQ(sync->maintypes, std::vector<int>{7});

  const Bytes unknown = {255, 1, 2};
  // No handler claims type 255, so parseMsg reports 0; this direct call is not counted as received
  // data.
  EXPECT_EQ(links->parseMsg(unknown.data(), 3), 0);
  links->onRecvData(unknown.data(), 3);  // over TCP this time

  // 17 + 3 = 20: the unclaimed packet still counts, and the direct parseMsg call adds nothing, or
  // the total would be 23.
  const int64_t total = static_cast<int64_t>(synchronization.size() + unknown.size());
  EXPECT_EQ(state->leijiR, total);
  EXPECT_EQ(ctx.context().userDefaults().integer("leijiR"), total);
  EXPECT_EQ(state->m_WiFiAll, total);
}

TEST_F(coreTest, ALinkErrorReachesTheLookupAndEndsTheLogin) {
  const auto state = dm::getInstance();
  // Runs once with a listener and once without; in the second round the new recorder is never
  // attached, so its list stays empty, and the round shows isLogin is cleared regardless.
  for (const bool listening : {true, false}) {
    SCOPED_TRACE(listening);
    const auto recorder = std::make_shared<ErrorRecorder>();
    if (listening) links->getProtocal<protocal_loginserver>()->setEventListener(recorder);
    state->isLogin = true;
    // 61 is the code jq_network reports for a refused connection.
    links->onError(61);
    EXPECT_FALSE(state->isLogin);
    EXPECT_EQ(recorder->errors, listening ? std::vector<int>{61} : std::vector<int>{});
  }
}

}  // namespace
}  // namespace jq
