/*
 * Builds the test server's own packets as unframed bytes: a one-byte packet type first, then each
 * field in order through jq::byteStream, with strings written as an Int32 length followed by the
 * text. Packets of only one or two bytes are written as byte lists instead of a stream.
 */
#include "testing/server/ServerPackets.h"

#include "link/byteStream.h"

namespace jqtest {
plat::Bytes ServerPackets::loginServer(std::string_view host, int32_t port) {
  jq::byteStream out;
  out.writeInt8(static_cast<int8_t>(kLoginServer));
  out.writeInt32LengthString(host);
  out.writeInt32(port);
  return out.toBytes();
}

plat::Bytes ServerPackets::heartbeat() { return {kHeartbeat}; }

// The signed value is cast to uint8_t, so its bit pattern is kept: a value of -1 goes out as byte
// 255.
plat::Bytes ServerPackets::stopTcp(int8_t value) { return {kStopTcp, static_cast<uint8_t>(value)}; }

plat::Bytes ServerPackets::stoken(int8_t result) { return {kStoken, static_cast<uint8_t>(result)}; }

plat::Bytes ServerPackets::connectTcp() { return {kConnectTcp}; }

plat::Bytes ServerPackets::setUidPwd(int32_t jqid, int8_t result) {
  jq::byteStream out;
  out.writeInt8(static_cast<int8_t>(kSetUidPwd));
  out.writeInt32(jqid);
  out.writeInt8(result);
  return out.toBytes();
}

plat::Bytes ServerPackets::offlineMessage(int32_t receiver, const OfflineMessage& message) {
  jq::byteStream out;
  out.writeInt8(static_cast<int8_t>(kOfflineMessage));
  // The author fills the sender slot that follows the type byte; the receiver comes after it.
  out.writeInt32(message.from);
  out.writeInt32(receiver);
  out.writeDouble(message.dateTime);
  out.writeInt32(message.textId);
  out.writeInt32LengthString(message.text);
  return out.toBytes();
}

plat::Bytes ServerPackets::requireLogin(int8_t kind) { return {kRequireLogin, static_cast<uint8_t>(kind)}; }

plat::Bytes ServerPackets::ftpAddress(std::string_view json) {
  jq::byteStream out;
  out.writeInt8(static_cast<int8_t>(kFtpAddress));
  // The zero is the sender field, since this push names no sender.
  out.writeInt32(0);
  out.writeInt32LengthString(json);
  return out.toBytes();
}

plat::Bytes ServerPackets::synchronization(const SyncNotice& notice) {
  jq::byteStream out;
  out.writeInt8(static_cast<int8_t>(kSynchronization));
  // Sender 0, as for the FTP address push.
  out.writeInt32(0);
  out.writeInt16(notice.mainType);
  out.writeInt8(notice.protocol);
  out.writeInt8(notice.subProtocol);
  out.writeInt32(notice.extra);
  out.writeInt32LengthString(notice.name);
  return out.toBytes();
}

}  // namespace jqtest
