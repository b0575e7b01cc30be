/*
 * Encodes and decodes the one-to-one chat bodies of packet 87. Each writer parses its UUID text
 * before touching `out`, so a bad UUID returns false with nothing written, and then writes its
 * fields between an EnterpriseRestLength opened on `out` and closed at the end. Extra info items
 * are packed as Int32-length strings into a separate stream and sealed with SimpleCipher's AES as
 * one block; readExtraInfo undoes that packing. Readers take fields in wire order, skip the
 * leading Int32s they do not keep, and decode UUIDs through readUuid.
 */
#include "link/protocol/EnterpriseChatBodies.h"

#include "foundation/Json.h"
#include "foundation/Uuid.h"
#include "link/SimpleCipher.h"
#include "link/protocol/EnterpriseRestLength.h"

namespace jq {
namespace {

// Copies the member that jsonMember found, or gives a null JSON when it found none, so the reply
// fields hold a value of their own.
nlohmann::ordered_json valueOf(const nlohmann::ordered_json* value) {
  return value == nullptr ? nlohmann::ordered_json() : *value;
}

}  // namespace

bool EnterpriseChatBodies::writeChatMsg(byteStream& out, int32_t orgid, std::string_view msg,
                                        int32_t to, std::string_view UUID, int8_t type,
                                        const std::vector<std::string>& extraInfo,
                                        std::string_view uuidList) {
  const auto uuid = plat::uuidParse(UUID);
  if (!uuid) return false;
  // The items go into their own stream so the whole list can be encrypted as one block before the
  // rest length starts.
  byteStream items;
  for (const std::string& item : extraInfo) items.writeInt32LengthString(item);
  const plat::Bytes block = SimpleCipher::aes().encrypt(items.getData(),
                                                         static_cast<size_t>(items.length()));

  // The rest length covers what is written from here until close.
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt32(to);
  // The UUID goes as its raw bytes, not as text.
  out.writeData(uuid->data(), static_cast<int32_t>(uuid->size()));
  out.writeInt32LengthString(msg);
  out.writeInt8(type);
  // The sealed block is written as its Int32 byte count followed by the block itself.
  out.writeInt32(static_cast<int32_t>(block.size()));
  out.writeData(block);
  out.writeInt16LengthString(uuidList);
  // Each extra item's four-byte count lies inside the sealed block but is taken off the rest
  // length; for example, three items give close(-12).
  rest.close(-(4 * static_cast<int32_t>(extraInfo.size())));
  return true;
}

bool EnterpriseChatBodies::writeCustomMsg(byteStream& out, int32_t orgid, int32_t jqid, int8_t Type,
                                          std::string_view UUID) {
  const auto uuid = plat::uuidParse(UUID);
  if (!uuid) return false;
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt32(jqid);
  out.writeInt8(Type);
  out.writeData(uuid->data(), static_cast<int32_t>(uuid->size()));
  rest.close();
  return true;
}

void EnterpriseChatBodies::writeSameAccountOnline(byteStream& out, int32_t orgid, int32_t Getjqid) {
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt32(Getjqid);
  rest.close();
}

void EnterpriseChatBodies::writeRoamMessage(byteStream& out, int32_t orgid,
                                            std::string_view JSONCondition) {
  EnterpriseRestLength rest(out);
  out.writeInt32(orgid);
  out.writeInt16LengthString(JSONCondition);
  rest.close();
}

std::string EnterpriseChatBodies::readUuid(byteStream& in) {
  // Zero-filled, so a UUID cut short by the end of the packet formats from these zeros.
  plat::UuidBytes uuid{};
  if (in.rest() >= static_cast<int32_t>(uuid.size())) {
    in.readData(uuid.data(), static_cast<int32_t>(uuid.size()));
  } else {
    (void)in.readData(static_cast<int32_t>(uuid.size()));
  }
  return plat::uuidFormatUpper(uuid);
}

std::vector<std::string> EnterpriseChatBodies::readExtraInfo(byteStream& in) {
  std::vector<std::string> extraInfo;
  const int32_t length = in.readInt32();
  // A length of zero or below means no block: nothing is decrypted and the list is empty.
  if (length < 1) return extraInfo;
  // A block that cannot be read is decrypted as empty bytes.
  const plat::Bytes sealed = in.readData(length).value_or(plat::Bytes{});
  const plat::Bytes plain = SimpleCipher::aes().decrypt(sealed.data(), sealed.size());
  byteStream items(plain);
  // Stops once fewer than four bytes remain for the next item's count.
  while (items.rest() >= 4) {
    const int32_t count = items.readInt32();
    if (count < 0) break;  // a garbled count: what follows cannot be trusted
    // An item that readString cannot give is left out, and the loop goes on with the next count.
    if (auto text = items.readString(count)) extraInfo.push_back(std::move(*text));
  }
  return extraInfo;
}

ServerRespondReply EnterpriseChatBodies::readServerRespond(byteStream& in) {
  ServerRespondReply reply;
  // Two Int32s lead the body and are not kept.
  in.readInt32();
  in.readInt32();
  reply.type = in.readInt8();
  reply.State = in.readInt8();
  reply.sendDate = in.readDouble();
  reply.UUID = readUuid(in);
  return reply;
}

CustomMsgReply EnterpriseChatBodies::readCustomMsg(byteStream& in) {
  CustomMsgReply reply;
  // Three Int32s lead this body and are not kept.
  in.readInt32();
  in.readInt32();
  in.readInt32();
  reply.Type = in.readInt8();
  reply.UUID = readUuid(in);
  return reply;
}

ChatMsgReply EnterpriseChatBodies::readChatMsg(byteStream& in) {
  ChatMsgReply reply;
  in.readInt32();
  in.readInt32();
  reply.UUID = readUuid(in);
  // Wire order is UUID, text, type, time, extras, list; it differs from the struct's field order.
  reply.msg = in.readInt32LengthString().value_or("");
  reply.type = in.readInt8();
  reply.chatTime = in.readDouble();
  reply.extraInfo = readExtraInfo(in);
  reply.uuidList = in.readInt8LengthString().value_or("");
  return reply;
}

SameAccountNoticeReply EnterpriseChatBodies::readSameAccountNotice(byteStream& in) {
  SameAccountNoticeReply reply;
  // This notice has no result byte: the fields start at once.
  reply.type = in.readInt8();
  reply.orgid = in.readInt32();
  reply.Uuid = in.readInt8LengthString().value_or("");
  reply.Name = in.readInt8LengthString().value_or("");
  reply.Platform = in.readInt8LengthString().value_or("");
  return reply;
}

SameAccountOnlineReply EnterpriseChatBodies::readSameAccountOnline(byteStream& in) {
  SameAccountOnlineReply reply;
  reply.orgid = in.readInt32();
  reply.jqid = in.readInt32();
  // The JSON arrives as an Int16-length text; a missing text is parsed as "".
  const auto json = plat::parseObject(in.readInt16LengthString().value_or(""));
  reply.Uuidlist = valueOf(plat::jsonMember(json, "uuidlist"));
  return reply;
}

RoamMessageReply EnterpriseChatBodies::readRoamMessage(byteStream& in) {
  RoamMessageReply reply;
  reply.orgid = in.readInt32();
  // Unlike the one-to-one list, the counts and the "msg" list all come from this one JSON text.
  const auto json = plat::parseObject(in.readInt16LengthString().value_or(""));
  reply.Result = plat::intValue(plat::jsonMember(json, "result"));
  reply.Allcount = plat::intValue(plat::jsonMember(json, "allcount"));
  reply.Count = plat::intValue(plat::jsonMember(json, "count"));
  reply.MessageList = valueOf(plat::jsonMember(json, "msg"));
  return reply;
}

}  // namespace jq
