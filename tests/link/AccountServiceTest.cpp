/*
 * Covers the account-side protocol objects on the client links: where each one sits in the
 * dispatch list, the exact UDP requests they send, the token request that also goes over TCP after
 * the account login, and how their answers are decoded. Answers are built with PacketBuilder and
 * fed through the fixture's parse. A single Recorder is set as the listener of every one of these
 * protocols, so each callback becomes one line of text and a whole sequence of calls can be
 * compared as a list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "link/StringFormat.h"
#include "link/byteStream.h"
#include "link/protocol/AccountLoginRequest.h"
#include "link/protocol/protocal_nosmsregist.h"
#include "link/protocol/protocal_offlinemsg.h"
#include "link/protocol/protocal_offtel.h"
#include "link/protocol/protocal_pushresponse.h"
#include "link/protocol/protocal_registersendtel.h"
#include "link/protocol/protocal_setuidpwd.h"
#include "link/protocol/protocal_stoken.h"
#include "link/protocol/protocal_updateversion.h"
#include "tests/link/LinkFixture.h"

namespace jq {
namespace {

using plat::Bytes;

// Joins pieces of an expected packet.
Bytes join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A text under a one-byte count, as the server expects it.
Bytes text8(const std::string& text) {
  // The count is the text's byte length, not its character count, stored in a single byte.
  Bytes bytes = {static_cast<uint8_t>(text.size())};
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

// Builds a received packet field by field.
class PacketBuilder {
 public:
  // Each method appends one field through byteStream and returns the builder, so a packet is
  // written as one chained expression ending in bytes().
  PacketBuilder& int8(int8_t value) {
    stream_.writeInt8(value);
    return *this;
  }
  PacketBuilder& int32(int32_t value) {
    stream_.writeInt32(value);
    return *this;
  }
  PacketBuilder& real(double value) {
    stream_.writeDouble(value);
    return *this;
  }
  PacketBuilder& raw(const Bytes& bytes) {
    stream_.writeData(bytes);
    return *this;
  }
  PacketBuilder& text8(const std::string& text) {
    stream_.writeInt8LengthString(text);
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

// One object stands in for all seven listener interfaces; each callback appends a line naming the
// callback and its arguments, so a test compares the whole sequence of calls that one packet
// causes.
struct Recorder : stoken_event,
                  event_nosmsregist,
                  updateversion_event,
                  setuidpwd_event,
                  offlinemsg_event,
                  offtel_event,
                  registersendtel_event {
  void onGetStoken(int result) override { calls.push_back("stoken " + std::to_string(result)); }
  void onGetNoSmsRegist(int result) override { calls.push_back("nosms " + std::to_string(result)); }
  void onGetResulte(int result, const std::string& Nerversion, const std::string& Remarks,
                    const std::string& Spath) override {
    calls.push_back("version " + std::to_string(result) + " " + Nerversion + "|" + Remarks + "|" +
                    Spath);
  }
  void onGetResult(int result) override { calls.push_back("result " + std::to_string(result)); }
  void onGetOffFromJqid(int32_t jqid, double DateTime, int32_t TxtId,
                        const std::string& Message) override {
    // %g prints 45000.5 as is and 1.0 as 1, which keeps the expected lines short.
    calls.push_back(stringWithFormat("offmsg %d %g %d ", jqid, DateTime, TxtId) + Message);
  }
  void onGetOffTel(const std::string& tel, int32_t fromJqid, double dateTime) override {
    calls.push_back("offtel " + tel + stringWithFormat(" %d %g", fromJqid, dateTime));
  }
  void onGetJqid(int32_t jqid, const std::string& SmsTel) override {
    calls.push_back("jqid " + std::to_string(jqid) + " " + SmsTel);
  }
  std::vector<std::string> calls;
};

struct AnswerCase {
  const char* name;
  Bytes packet;
  std::vector<std::string> calls;
};

class AccountServiceTest : public jqtest::LinkFixture {
 protected:
  // The same recorder is registered with all seven protocols, so one list captures the calls from
  // whichever object claims a packet.
  AccountServiceTest() {
    links->getProtocal<protocal_stoken>()->setEventListener(recorder);
    links->getProtocal<protocal_nosmsregist>()->setEventListener(recorder);
    links->getProtocal<protocal_updateversion>()->setEventListener(recorder);
    links->getProtocal<protocal_setuidpwd>()->setEventListener(recorder);
    links->getProtocal<protocal_offlinemsg>()->setEventListener(recorder);
    links->getProtocal<protocal_offtel>()->setEventListener(recorder);
    links->getProtocal<protocal_registersendtel>()->setEventListener(recorder);
  }

  // Every answer is claimed, whatever it holds, and makes exactly the calls listed.
  void expectAnswers(const std::vector<AnswerCase>& cases) {
    for (const AnswerCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Clearing before each case keeps its calls from mixing with those of the previous case.
      recorder->calls.clear();
      EXPECT_EQ(parse(c.packet), 1);
      EXPECT_EQ(recorder->calls, c.calls);
    }
  }

  // Held by shared_ptr so a test can drop the last reference it owns and check what parsing does
  // afterwards.
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AccountServiceTest, TheObjectsTakeTheirPlacesInTheDispatchOrder) {
  const auto& at = links->protocals();
  const std::vector<std::pair<size_t, std::shared_ptr<jq_protocal>>> places = {
      {22, links->getProtocal<protocal_stoken>()},
      {23, links->getProtocal<protocal_nosmsregist>()},
      {24, links->getProtocal<protocal_pushresponse>()},
      {26, links->getProtocal<protocal_updateversion>()},
      {27, links->getProtocal<protocal_offlinemsg>()},
      {28, links->getProtocal<protocal_registersendtel>()},
      {30, links->getProtocal<protocal_setuidpwd>()},
      {39, links->getProtocal<protocal_offtel>()},
  };
  // at() throws on an index past the end, which fails the test instead of reading outside the
  // list.
  for (const auto& [index, object] : places) {
    SCOPED_TRACE(index);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(at.at(index), object);
  }
}

TEST_F(AccountServiceTest, UdpRequestsCarryTheirFields) {
  // The version check sends this string, as its expected bytes show.
  state->Version = "3.2.1";
  const std::string tel = "13800138000";
  // 150 two-byte characters: the count cannot hold them, so the text ends at 127 whole ones.
  std::string longTel;
  for (int i = 0; i < 150; ++i) longTel += "é";

  struct Case {
    const char* name;
    std::function<void()> send;
    Bytes expected;
  };
  // Expected bytes: the push response carries two little-endian int32s, 0 and 25; the password
  // change starts with 31 and 1001 as a little-endian int32 (E9 03 00 00), then 0 and a six-byte
  // text; the phone registrations start with 38 and the platform byte and have no sender field.
  const std::vector<Case> cases = {
      {"push response",
       [&] { links->getProtocal<protocal_pushresponse>()->getPushResponse(0, 25); },
       request(21, {0, 0, 0, 0, 25, 0, 0, 0})},
      {"registration without SMS",
       [&] { links->getProtocal<protocal_nosmsregist>()->getNoSmsRegist(7, tel); },
       request(26, join({{7, 0, 0, 0}, text8(tel)}))},
      {"version check", [&] { links->getProtocal<protocal_updateversion>()->getUpdateVersion(2); },
       request(30, join({{2}, text8("3.2.1")}))},
      {"password change", [&] { links->getProtocal<protocal_setuidpwd>()->getType(0, "abc123"); },
       Bytes{31, 0xE9, 0x03, 0x00, 0x00, 0, 6, 'a', 'b', 'c', '1', '2', '3'}},
      {"phone registration, no sender",
       [&] {
         links->getProtocal<protocal_registersendtel>()->getRegisterPlatform(70, "3.2.1", "16.4",
                                                                             tel);
       },
       join({{38, 70}, text8("3.2.1"), text8("16.4"), text8(tel)})},
      {"phone registration, number too long",
       [&] {
         // Platform 1 and two empty texts give 38, 1, 0, 0, and the 300-byte number is cut to 254
         // bytes.
         links->getProtocal<protocal_registersendtel>()->getRegisterPlatform(1, "", "", longTel);
       },
       join({{38, 1, 0, 0}, text8(longTel.substr(0, 254))})},
  };
  // Each case waits until its own datagram, number i, has arrived, so the cases check the
  // datagrams in send order.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    cases[i].send();
    ASSERT_TRUE(waitFor([&] { return udp.datagrams().size() > i; }));
    EXPECT_EQ(udp.packet(i), cases[i].expected);
  }
  // Nothing of these needs the TCP link.
  EXPECT_TRUE(server.connections().empty());

  // The log must show the number, platform and versions that were sent, and must not show the new
  // password.
  for (const char* line : {"13800138000", "平台号:70", "版本号:3.2.1", "平台平台号:16.4"})
    EXPECT_TRUE(log.contains(line)) << line;
  EXPECT_FALSE(log.contains("abc123"));
}

TEST_F(AccountServiceTest, TheDeviceTokenGoesOnBothLinks) {
  const std::string token(64, 'f');
  links->getProtocal<protocal_stoken>()->getStoken(token, 25);

  // 1 count byte, 64 token bytes and 4 orgid bytes make 69 bytes of body, so the request wrapper
  // adds 5 to reach 74.
  const Bytes expected = request(24, join({text8(token), {25, 0, 0, 0}}));
  ASSERT_EQ(expected.size(), 74u);
  ASSERT_TRUE(waitFor([&] { return !udp.datagrams().empty(); }));
  EXPECT_EQ(udp.packet(0), expected);

  // The TCP copy waits for the account login.
  ASSERT_TRUE(awaitPackets(1));
  EXPECT_EQ(received()[0], AccountLoginRequest::fromLoginInfo());
  // Only after the login answer does the held TCP copy of the token go out, as the second packet.
  server.send(loginAnswer(0));
  ASSERT_TRUE(awaitPackets(2));
  EXPECT_EQ(received()[1], expected);
  EXPECT_TRUE(log.contains("send device token:" + token + " to orgid:25"));
}

TEST_F(AccountServiceTest, AnswersReachTheirListeners) {
  // Type 21 answers make no call at any length; a two-byte token result has no sender field; an
  // offline message with empty text makes no call, while an empty caller's number or an empty
  // registration text still does.
  expectAnswers({
      {"push answer", Bytes{21}, {}},
      {"push answer with bytes", Bytes{21, 1, 2, 3, 4}, {}},
      {"token result, no sender", Bytes{24, 5}, {"stoken 5"}},
      {"registration result", PacketBuilder().int8(26).int32(7).int8(1).bytes(), {"nosms 1"}},
      {"no newer version",
       PacketBuilder().int8(30).int32(7).int8(0).text8("9.9").bytes(),
       {"version 0 ||"}},
      {"newer version",
       PacketBuilder()
           .int8(30)
           .int32(7)
           .int8(1)
           .text8("3.3.0")
           .text8("修复")
           .text8("http://h/jq.ipa")
           .bytes(),
       {"version 1 3.3.0|修复|http://h/jq.ipa"}},
      {"password result", PacketBuilder().int8(31).int32(7).int8(2).bytes(), {"result 2"}},
      {"offline message",
       PacketBuilder()
           .int8(34)
           .int32(2002)
           .int32(1001)
           .real(45000.5)
           .int32(9)
           .text32("你好")
           .bytes(),
       {"offmsg 2002 45000.5 9 你好"}},
      {"empty offline message",
       PacketBuilder().int8(34).int32(2002).int32(1001).real(45000.5).int32(9).text32("").bytes(),
       {}},
      {"offline call",
       PacketBuilder().int8(37).int32(2002).int32(1001).real(45000.5).text8("13800138000").bytes(),
       {"offtel 13800138000 2002 45000.5"}},
      {"offline call without number",
       PacketBuilder().int8(37).int32(2002).int32(1001).real(45000.5).text8("").bytes(),
       {"offtel  2002 45000.5"}},
      {"registration answer",
       PacketBuilder().int8(38).int32(880001).text32("ok").bytes(),
       {"jqid 880001 ok"}},
      {"registration answer without text",
       PacketBuilder().int8(38).int32(880001).text32("").bytes(),
       {"jqid 880001 "}},
  });
}

TEST_F(AccountServiceTest, ShortAndGarbledAnswersStayWithinThePacket) {
  // Builds an offline message header and appends any tail, so the cases below vary only the
  // message field.
  const auto offline = [](const Bytes& tail) {
    return PacketBuilder()
        .int8(34)
        .int32(2002)
        .int32(1001)
        .real(45000.5)
        .int32(9)
        .raw(tail)
        .bytes();
  };
  // Counts that run past the packet read what is left: 200 gives abc, 1000 and -1 give hi, 255
  // gives 12, and 0x7FFFFFFF gives ok. Texts that are not UTF-8 become empty in the version and
  // registration answers but suppress the offline-message call. A message cut inside its header
  // makes no call.
  expectAnswers({
      // A result byte missing reads as -1.
      {"token answer of one byte", Bytes{24}, {"stoken -1"}},
      {"registration answer cut in the sender", Bytes{26, 7, 0}, {"nosms -1"}},
      {"password answer without result", Bytes{31, 7, 0, 0, 0}, {"result -1"}},
      {"version texts cut short",
       PacketBuilder().int8(30).int32(7).int8(1).raw({200, 'a', 'b', 'c'}).bytes(),
       {"version 1 abc||"}},
      {"version text not UTF-8",
       PacketBuilder().int8(30).int32(7).int8(1).raw({2, 0xFF, 0xFE}).text8("r").text8("p").bytes(),
       {"version 1 |r|p"}},
      {"message count beyond the packet",
       offline({0xE8, 0x03, 0, 0, 'h', 'i'}),
       {"offmsg 2002 45000.5 9 hi"}},
      {"negative message count",
       offline({0xFF, 0xFF, 0xFF, 0xFF, 'h', 'i'}),
       {"offmsg 2002 45000.5 9 hi"}},
      {"message not UTF-8", offline({2, 0, 0, 0, 0xC3, 0x28}), {}},
      {"message cut in the header", Bytes{34, 1, 0, 0, 0, 2}, {}},
      {"caller's number beyond the packet",
       PacketBuilder().int8(37).int32(2002).int32(1001).real(45000.5).raw({255, '1', '2'}).bytes(),
       {"offtel 12 2002 45000.5"}},
      {"registration text beyond the packet",
       PacketBuilder().int8(38).int32(880001).raw({0xFF, 0xFF, 0xFF, 0x7F, 'o', 'k'}).bytes(),
       {"jqid 880001 ok"}},
      {"registration text not UTF-8",
       PacketBuilder().int8(38).int32(880001).raw({1, 0, 0, 0, 0xFF}).bytes(),
       {"jqid 880001 "}},
  });
}

// With the test's only reference dropped, both packets are still claimed and parsing returns
// normally.
TEST_F(AccountServiceTest, AListenerThatWentAwayIsSkipped) {
  recorder.reset();
  EXPECT_EQ(
      parse(PacketBuilder().int8(34).int32(2002).int32(1001).real(1).int32(9).text32("x").bytes()),
      1);
  EXPECT_EQ(parse(Bytes{24, 0}), 1);
}

}  // namespace
}  // namespace jq
