#include "testing/server/ReceiptRequest.h"

#include "testing/server/FieldReader.h"
#include "testing/server/RequestEnvelope.h"

namespace jqtest {

std::optional<ReceiptRequest> ReceiptRequest::parse(plat::ByteView packet) {
  FieldReader in(packet);
  RequestEnvelope envelope;
  if (!envelope.read(in, kSubType)) return std::nullopt;
  ReceiptRequest receipt;
  receipt.sender = envelope.sender;
  receipt.orgid = in.int32();
  receipt.to = in.int32();
  receipt.type = in.int8();
  if (!in.ok()) return std::nullopt;
  // Without the UUID bytes the receipt still names its author; the UUID reads as all zero.
  if (!in.atEnd()) receipt.uuid = in.uuid();
  if (!in.atEnd()) return std::nullopt;
  return receipt;
}

}  // namespace jqtest
