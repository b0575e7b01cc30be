/*
 * Feeds packets written by the ChatRequests helpers to the test server's parsers for chat
 * messages, receipts and history queries, and checks the fields each parser reads. Packets one
 * byte short or one byte long check that a chat message or receipt is taken only when its fields
 * fill the packet exactly. Per-kind cases check how a history condition is read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ChatRequests.h"
#include "ServerTest.h"
#include "testing/server/ChatRequest.h"
#include "testing/server/HistoryQuery.h"
#include "testing/server/ReceiptRequest.h"

namespace jqtest {
namespace {

constexpr const char* kUuid = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

// Drops the last `less` bytes; `less` must not exceed the size.
plat::Bytes cut(plat::Bytes bytes, size_t less) {
  bytes.resize(bytes.size() - less);
  return bytes;
}

plat::Bytes longer(plat::Bytes bytes) {
  bytes.push_back(0);
  return bytes;
}

// One packet and what the chat parser should make of it; when uuid is nullopt the parse must fail,
// and extras is not looked at.
struct ChatCase {
  const char* name;
  plat::Bytes packet;
  // nullopt: not read as a chat message.
  std::optional<std::string> uuid;
  std::vector<std::string> extras;
};

TEST(ServerRequestsTest, ChatMessageIsReadWhenItsFieldsFillThePacket) {
  const ChatText full{kUuid, "hi", -1, {"x", "", "中文"}, "list", true};
  // With withUuid false the UUID bytes are left out, and the parser reads them as the zero UUID.
  const ChatText noUuid{"bad", "hi", -1, {"x", "", "中文"}, "list", false};
  const std::vector<ChatCase> cases = {
      {"with UUID and extras", ChatRequests::chat(kDemoJqid, kLinaJqid, full), kUuid, {"x", "", "中文"}},
      {"UUID left out",
       ChatRequests::chat(kDemoJqid, kLinaJqid, noUuid),
       "00000000-0000-0000-0000-000000000000",
       {"x", "", "中文"}},
      {"no extras", ChatRequests::chat(kDemoJqid, kLinaJqid, {kUuid, "hi", 1, {}, "", true}), kUuid, {}},
      {"cut short", cut(ChatRequests::chat(kDemoJqid, kLinaJqid, full), 1), std::nullopt, {}},
      {"a byte too many", longer(ChatRequests::chat(kDemoJqid, kLinaJqid, full)), std::nullopt, {}},
      {"a receipt", ChatRequests::receipt(kDemoJqid, kLinaJqid, kUuid), std::nullopt, {}},
  };
  for (const ChatCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto request = ChatRequest::parse(c.packet);
    // Checking presence first means *c.uuid below is only reached for cases that have one.
    ASSERT_EQ(request.has_value(), c.uuid.has_value());
    if (!request) continue;
    EXPECT_EQ(request->sender, kDemoJqid);
    EXPECT_EQ(request->orgid, kDemoOrgid);
    EXPECT_EQ(request->to, kLinaJqid);
    EXPECT_EQ(plat::uuidFormatUpper(request->uuid), *c.uuid);
    EXPECT_EQ(request->text, "hi");
    EXPECT_EQ(request->extras(), c.extras);
  }
}

TEST(ServerRequestsTest, ReceiptIsReadWithOrWithoutItsUuid) {
  const auto full = ReceiptRequest::parse(ChatRequests::receipt(kLinaJqid, kDemoJqid, kUuid));
  ASSERT_TRUE(full);
  EXPECT_EQ(full->sender, kLinaJqid);
  EXPECT_EQ(full->to, kDemoJqid);
  EXPECT_EQ(plat::uuidFormatUpper(full->uuid), kUuid);

  // A UUID text that cannot be parsed gives a receipt without UUID bytes, which reads back as
  // all-zero bytes. A receipt one byte short is rejected.
  const auto bare = ReceiptRequest::parse(ChatRequests::receipt(kLinaJqid, kDemoJqid, "bad"));
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->to, kDemoJqid);
  EXPECT_EQ(bare->uuid, plat::UuidBytes{});

  EXPECT_FALSE(ReceiptRequest::parse(cut(ChatRequests::receipt(kLinaJqid, kDemoJqid, kUuid), 1)));
}

TEST(ServerRequestsTest, HistoryConditionIsReadPerKind) {
  // start arrives as the text "3" and still reads as 3, and for kind 29 tojqid becomes the peer.
  const auto personal = HistoryQuery::parse(ChatRequests::history(
      kDemoJqid, 29, R"({"start":"3","count":5,"startdate":"2023-01-01 00:00:00","tojqid":7})"));
  ASSERT_TRUE(personal);
  EXPECT_TRUE(personal->conditionRead);
  EXPECT_EQ(personal->subType, 29);
  EXPECT_EQ(personal->start, 3);
  EXPECT_EQ(personal->count, 5);
  EXPECT_EQ(personal->startdate, "2023-01-01 00:00:00");
  EXPECT_EQ(personal->peer, 7);

  // For kind 30 the peer comes from roomid, not from tojqid.
  const auto room = HistoryQuery::parse(ChatRequests::history(kDemoJqid, 30, R"({"roomid":9,"tojqid":7})"));
  ASSERT_TRUE(room);
  EXPECT_EQ(room->subType, 30);
  EXPECT_EQ(room->peer, 9);

  // A condition that is not an object still yields a query, with conditionRead false; kind 31
  // yields no query at all.
  const auto bad = HistoryQuery::parse(ChatRequests::history(kDemoJqid, 29, "[1]"));
  ASSERT_TRUE(bad);
  EXPECT_FALSE(bad->conditionRead);
  EXPECT_FALSE(HistoryQuery::parse(ChatRequests::history(kDemoJqid, 31, "{}")));
}

}  // namespace
}  // namespace jqtest
