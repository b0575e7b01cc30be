/*
 * Writes sign-in and history requests as the common organisation-and-JSON body. It reads their
 * replies as a result byte, the organisation id and a JSON object whose keys fill the reply
 * fields. Each history record goes through one mapper.
 */
#include "link/protocol/EnterpriseSignInBodies.h"

#include <string>

#include "link/protocol/EnterpriseJsonBody.h"

namespace jq {
namespace {

using Json = nlohmann::ordered_json;

using Body = EnterpriseJsonBody;

// Maps one history record; a key the record lacks gives "" or 0 through the Body helpers.
SignInBeanModel signIn(const Json& record) {
  SignInBeanModel model;
  model.guid = Body::text(record, "guid");
  model.type = Body::integer(record, "type");
  model.longitude = Body::number(record, "longitude");
  model.latitude = Body::number(record, "latitude");
  // The record spells the key "hight", and its value is kept as `height`.
  model.height = Body::number(record, "hight");
  model.remark = Body::text(record, "remark");
  model.signDate = Body::text(record, "signdate");
  model.signIp = Body::text(record, "signip");
  model.address = Body::text(record, "address");
  // "effective" fills `isIn`.
  model.isIn = Body::integer(record, "effective");
  return model;
}

}  // namespace

void EnterpriseSignInBodies::writeSignIn(byteStream& out, int32_t orgid, std::string_view json) {
  Body::write(out, orgid, json);
}

// The framing is the same as for a sign-in; only the sub-type byte the caller writes before it
// differs.
void EnterpriseSignInBodies::writeGetSignInHistory(byteStream& out, int32_t orgid,
                                                   std::string_view json) {
  Body::write(out, orgid, json);
}

SignInReply EnterpriseSignInBodies::readSignIn(byteStream& in) {
  SignInReply reply;
  // The result is stored but not tested, so the JSON is read even on failure.
  reply.result = in.readInt8();
  reply.orgid = in.readInt32();
  const Json json = Body::read(in);
  reply.guid = Body::text(json, "guid");
  reply.type = Body::integer(json, "type");
  reply.signDate = Body::text(json, "signdate");
  reply.isIn = Body::integer(json, "effective");
  return reply;
}

SignInHistoryReply EnterpriseSignInBodies::readSignInHistory(byteStream& in) {
  SignInHistoryReply reply;
  reply.result = in.readInt8();
  reply.orgid = in.readInt32();
  const Json json = Body::read(in);
  reply.allCount = Body::integer(json, "allcount");
  reply.currentCount = Body::integer(json, "curcount");
  reply.guid = Body::text(json, "guid");
  // Entries of "data" that are not objects cannot be records and are left out.
  for (const Json& entry : Body::list(json, "data")) {
    // A non-object entry of "data" is skipped, so `signIns` can be shorter than `currentCount`.
    if (entry.is_object()) reply.signIns.push_back(signIn(entry));
  }
  return reply;
}

}  // namespace jq
