/*
 * Relays chats and receipts between JQ numbers and answers same-account and history requests, for
 * the packet 87 sub-types handle recognises. Each new chat is added to record_ before it leaves,
 * and history pages are cut from that record. devices_ is filled by loggedIn and emptied by
 * loggedOut, and answerSameAccount reads it. pass delivers to a logged-in number, else hands the
 * packet to the courier's queue.
 */
#include "testing/server/EnterpriseDesk.h"

#include "foundation/DateFormat.h"
#include "foundation/Json.h"
#include "testing/server/ChatRequest.h"
#include "testing/server/EnterprisePackets.h"
#include "testing/server/FieldReader.h"
#include "testing/server/HistoryPages.h"
#include "testing/server/HistoryQuery.h"
#include "testing/server/LoginDesk.h"
#include "testing/server/ReceiptRequest.h"
#include "testing/server/RequestEnvelope.h"

namespace jqtest {
namespace {

using Json = nlohmann::ordered_json;

// The acknowledgement's state: passed on at once, or kept until the addressee logs in.
constexpr int8_t kPassedOn = 1;
constexpr int8_t kKept = 0;

}  // namespace

void EnterpriseDesk::reset() {
  // Only the page size is restored; devices_ is left as is.
  rowsPerPage_ = kRowsPerPage;
}

void EnterpriseDesk::loggedIn(int32_t jqid, const std::string& deviceInfo) {
  // A later login of the same number replaces the earlier device; device info that yields no entry
  // is stored as an empty object.
  devices_[jqid] = LoginDesk::deviceEntry(deviceInfo).value_or(Json::object());
}

void EnterpriseDesk::loggedOut(int32_t jqid) { devices_.erase(jqid); }

bool EnterpriseDesk::handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) {
  if (packet.size() < 6) return false;
  switch (static_cast<int8_t>(packet[5])) {
    case EnterprisePackets::kChat:
      relayChat(jqid, from, packet);
      break;
    case EnterprisePackets::kReceipt:
      relayReceipt(jqid, packet);
      break;
    case EnterprisePackets::kSameAccountOnline:
      answerSameAccount(from, packet);
      break;
    case EnterprisePackets::kPersonalHistory:
    case EnterprisePackets::kGroupHistory:
      answerHistory(jqid, from, packet);
      break;
    default:
      // Other sub-types return false so another service can take the packet.
      return false;
  }
  return true;
}

void EnterpriseDesk::relayChat(int32_t author, const Destination& from, const plat::Bytes& packet) {
  const auto request = ChatRequest::parse(packet);
  if (!request) return;
  // A resend of a message already taken is acknowledged again but not passed on twice.
  if (const auto earlier = record_.find(author, request->uuid)) {
    courier_.answer(from, EnterprisePackets::ack(*earlier, earlier->live ? kPassedOn : kKept));
    return;
  }
  RelayedMessage message;
  message.orgid = request->orgid;
  message.from = author;
  message.to = request->to;
  message.uuid = request->uuid;
  message.text = request->text;
  message.msgtype = request->msgtype;
  message.extraBlock = request->extraBlock;
  message.extras = request->extras();
  message.uuidList = request->uuidList;
  message.epochSeconds = clock_.now();
  message.chatTime = plat::dayNumber(message.epochSeconds);
  // Taken at relay time; the ack reports it even if the delivery in pass then fails and the packet
  // is queued.
  message.live = roster_.isLoggedIn(message.to);
  // Recorded before anything leaves, so a test holding the relayed packet finds the record.
  message.msgid = record_.add(message);
  // The addressee is sent the message before the author gets the ack.
  pass(message.to, EnterprisePackets::chat(message));
  courier_.answer(from, EnterprisePackets::ack(message, message.live ? kPassedOn : kKept));
}

void EnterpriseDesk::relayReceipt(int32_t writer, const plat::Bytes& packet) {
  const auto receipt = ReceiptRequest::parse(packet);
  if (!receipt) return;
  // Marked in the record before the receipt is passed on; the writer gets no answer.
  record_.markReceipted(writer, receipt->to, receipt->uuid);
  pass(receipt->to,
       EnterprisePackets::receipt(writer, receipt->orgid, receipt->to, receipt->type, receipt->uuid));
}

void EnterpriseDesk::answerSameAccount(const Destination& from, const plat::Bytes& packet) {
  FieldReader in(packet);
  RequestEnvelope envelope;
  if (!envelope.read(in, EnterprisePackets::kSameAccountOnline)) return;
  const int32_t orgid = in.int32();
  const int32_t jqid = in.int32();
  if (!in.ok()) return;
  Json list = Json::array();
  // A device is listed only while the roster also counts the number as logged in, so the list
  // holds at most one entry.
  if (const auto device = devices_.find(jqid); device != devices_.end() && roster_.isLoggedIn(jqid)) {
    list.push_back(device->second);
  }
  const Json json = {{"uuidlist", std::move(list)}};
  courier_.answer(from, EnterprisePackets::sameAccountOnline(orgid, jqid, plat::writeCompact(json)));
}

void EnterpriseDesk::answerHistory(int32_t asker, const Destination& from, const plat::Bytes& packet) {
  const auto query = HistoryQuery::parse(packet);
  if (!query) return;
  // Each page becomes its own packet, answered in order under the request's sub-type.
  for (const std::string& page : HistoryPages::make(*query, asker, record_.messages(), rowsPerPage_)) {
    courier_.answer(from, EnterprisePackets::historyPage(query->subType, asker, query->orgid, page));
  }
}

void EnterpriseDesk::pass(int32_t jqid, plat::Bytes packet) {
  // The packet is taken by value so a failed delivery can move it into the queue.
  if (!courier_.deliver(jqid, Link::Tcp, packet)) courier_.queueForTcp(jqid, std::move(packet));
}

}  // namespace jqtest
