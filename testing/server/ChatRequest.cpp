#include "testing/server/ChatRequest.h"

#include "link/byteStream.h"
#include "testing/server/FieldReader.h"
#include "testing/server/RequestEnvelope.h"

namespace jqtest {
namespace {

std::optional<ChatRequest> parseLayout(plat::ByteView packet, bool withUuid) {
  FieldReader in(packet);
  RequestEnvelope envelope;
  if (!envelope.read(in, ChatRequest::kSubType)) return std::nullopt;
  ChatRequest request;
  request.sender = envelope.sender;
  request.orgid = in.int32();
  request.to = in.int32();
  if (withUuid) request.uuid = in.uuid();
  request.text = in.text32();
  request.msgtype = in.int8();
  request.extraBlock = in.data(in.int32());
  request.uuidList = in.text16();
  if (!in.atEnd()) return std::nullopt;
  return request;
}

}  // namespace

std::optional<ChatRequest> ChatRequest::parse(plat::ByteView packet) {
  // The rest length cannot tell whether the UUID is there (it counts it either way), so the
  // layout that fills the packet exactly wins.
  if (auto request = parseLayout(packet, true)) return request;
  return parseLayout(packet, false);
}

std::vector<std::string> ChatRequest::extras() const {
  std::vector<std::string> items;
  jq::byteStream in(extraBlock);
  while (in.rest() >= 4) {
    if (auto item = in.readInt32LengthString()) items.push_back(std::move(*item));
  }
  return items;
}

}  // namespace jqtest
