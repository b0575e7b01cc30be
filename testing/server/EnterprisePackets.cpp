/*
 * Builds the bodies of the packets 87 the server sends, each with a byteStream. Every builder
 * first writes the shared head through writeHead, then the fields of its sub-type in a fixed
 * order, and returns the bytes with no frame around them. ack and chat both read a RelayedMessage
 * but take the header sender from opposite ends: ack names the addressee, chat names the author.
 * historyPage takes its sub-type from the caller, so the one builder serves both history kinds.
 */
#include "testing/server/EnterprisePackets.h"

namespace jqtest {
namespace {

constexpr int8_t kEnterprise = 87;
// The message type written in an acknowledgement; ack always writes this value.
constexpr int8_t kChatAckType = 0;

// The UUID goes out as raw bytes with no count in front, so the reader has to know its width.
void writeUuid(jq::byteStream& out, const plat::UuidBytes& uuid) { out.writeData(plat::ByteView(uuid)); }

}  // namespace

void EnterprisePackets::writeHead(jq::byteStream& out, int32_t sender, int8_t subType) {
  out.writeInt8(kEnterprise);
  out.writeInt32(sender);
  out.writeInt8(subType);
}

plat::Bytes EnterprisePackets::ack(const RelayedMessage& message, int8_t state) {
  jq::byteStream out;
  writeHead(out, message.to, kAck);
  out.writeInt32(message.orgid);
  out.writeInt32(message.from);
  out.writeInt8(kChatAckType);
  out.writeInt8(state);
  out.writeDouble(message.chatTime);
  writeUuid(out, message.uuid);
  return out.toBytes();
}

plat::Bytes EnterprisePackets::chat(const RelayedMessage& message) {
  jq::byteStream out;
  writeHead(out, message.from, kChat);
  out.writeInt32(message.orgid);
  out.writeInt32(message.to);
  writeUuid(out, message.uuid);
  out.writeInt32LengthString(message.text);
  out.writeInt8(message.msgtype);
  out.writeDouble(message.chatTime);
  // writeData writes no count of its own, so the block's length goes in front as an Int32.
  out.writeInt32(static_cast<int32_t>(message.extraBlock.size()));
  out.writeData(message.extraBlock);
  out.writeInt8LengthString(message.uuidList);
  return out.toBytes();
}

plat::Bytes EnterprisePackets::receipt(int32_t writer, int32_t orgid, int32_t author, int8_t type,
                                       const plat::UuidBytes& uuid) {
  jq::byteStream out;
  writeHead(out, writer, kReceipt);
  out.writeInt32(orgid);
  out.writeInt32(author);
  // The writer is written twice: once as the header sender and once here in the body.
  out.writeInt32(writer);
  out.writeInt8(type);
  writeUuid(out, uuid);
  return out.toBytes();
}

plat::Bytes EnterprisePackets::sameAccountOnline(int32_t orgid, int32_t jqid, std::string_view json) {
  jq::byteStream out;
  writeHead(out, jqid, kSameAccountOnline);
  out.writeInt32(orgid);
  out.writeInt32(jqid);
  out.writeInt16LengthString(json);
  return out.toBytes();
}

plat::Bytes EnterprisePackets::historyPage(int8_t subType, int32_t jqid, int32_t orgid,
                                           std::string_view json) {
  jq::byteStream out;
  writeHead(out, jqid, subType);
  out.writeInt32(orgid);
  out.writeInt16LengthString(json);
  return out.toBytes();
}

}  // namespace jqtest
