/*
 * Serves sub-types 22, 23 and 24 of packet 87 against an in-memory map from JQ number to image.
 * The map is seeded at construction from the directory's versions and dates. handle checks the
 * sub-type byte and reads the envelope, then passes the same FieldReader to store, fetch or
 * listChanges. Each of these reads the rest of the body and answers through the courier. A body
 * that is cut short is dropped without an answer.
 */
#include "testing/server/HeadImageDesk.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "foundation/DateFormat.h"
#include "foundation/Json.h"
#include "link/byteStream.h"
#include "testing/server/EnterprisePackets.h"
#include "testing/server/RequestEnvelope.h"

namespace jqtest {
namespace {

// A fixed-width pattern with fields from the year down, so two dates of this pattern order
// correctly as plain texts; listChanges relies on this.
constexpr const char* kDatePattern = "yyyy-MM-dd HH:mm:ss";
// Result codes of a store answer.
constexpr int8_t kStored = 0;
constexpr int8_t kNoSuchMember = 1;
// List types: the JQ numbers alone, or with the newest change date.
constexpr int8_t kNumbers = 0;
constexpr int8_t kNumbersAndDate = 1;

// The four key fields, read from the request in this order and echoed back in the same order so
// the client can match the answer to its request.
struct ImageKey {
  int32_t orgid = 0;
  int32_t jqid = 0;
  int8_t type = 0;
  int32_t packid = 0;

  void read(FieldReader& in) {
    orgid = in.int32();
    jqid = in.int32();
    type = in.int8();
    packid = in.int32();
  }
  void write(jq::byteStream& out) const {
    out.writeInt32(orgid);
    out.writeInt32(jqid);
    out.writeInt8(type);
    out.writeInt32(packid);
  }
};

}  // namespace

HeadImageDesk::HeadImageDesk(Courier& courier, const DirectoryBook& book, const ServerClock& clock)
    : courier_(courier), book_(book), clock_(clock) {
  for (const DemoMember& member : book.members()) {
    // Members with a version of 0 or less get no entry, so fetch answers version 0 for them until
    // someone stores an image.
    if (member.headversion > 0) images_[member.jqid] = {member.headversion, member.headdate, {}};
  }
}

bool HeadImageDesk::handle(int32_t jqid, const Destination& from, const plat::Bytes& packet) {
  // Byte 5 is the sub-type, after the type byte and the four-byte sender, as writeHead lays them
  // out.
  if (packet.size() < 6) return false;
  const auto subType = static_cast<int8_t>(packet[5]);
  if (subType != kSetHeadImage && subType != kGetHeadImage && subType != kChangeList) return false;
  FieldReader in(packet);
  RequestEnvelope envelope;
  // A bad envelope still returns true: the sub-type belongs to this desk, so no other desk should
  // take the packet.
  if (!envelope.read(in, subType)) return true;
  if (subType == kSetHeadImage) {
    store(jqid, from, in);
  } else if (subType == kGetHeadImage) {
    fetch(jqid, from, in);
  } else {
    listChanges(jqid, from, in);
  }
  return true;
}

void HeadImageDesk::store(int32_t jqid, const Destination& from, FieldReader& in) {
  ImageKey key;
  key.read(in);
  // The length is read first, then that many bytes; a negative length fails the read.
  const plat::Bytes image = in.data(in.int32());
  if (!in.ok()) return;
  // The member is named by key.jqid, not by the sender. Each store raises the version by one from
  // its old value, so a member seeded at version 3 answers 4 after one store, and an unseeded
  // member answers 1.
  const bool member = book_.member(key.jqid) != nullptr;
  HeadImage* stored = nullptr;
  if (member) {
    stored = &images_[key.jqid];
    ++stored->version;
    stored->date = plat::formatDate(clock_.now(), kDatePattern, "");
    stored->image = image;
  }
  jq::byteStream out;
  EnterprisePackets::writeHead(out, jqid, kSetHeadImage);
  key.write(out);
  out.writeInt8(member ? kStored : kNoSuchMember);
  // A non-member gets version 0 and nothing is stored.
  out.writeInt32(stored ? stored->version : 0);
  courier_.answer(from, out.toBytes());
}

void HeadImageDesk::fetch(int32_t jqid, const Destination& from, FieldReader& in) {
  ImageKey key;
  key.read(in);
  // The trailing text is read only so that a cut-short request fails; its content is not used.
  in.text32();
  if (!in.ok()) return;
  const auto found = images_.find(key.jqid);
  // An unknown member gets a default image: version 0 and zero image bytes.
  const HeadImage none;
  const HeadImage& image = found == images_.end() ? none : found->second;
  jq::byteStream out;
  EnterprisePackets::writeHead(out, jqid, kGetHeadImage);
  key.write(out);
  out.writeInt32(image.version);
  out.writeInt32(static_cast<int32_t>(image.image.size()));
  out.writeData(image.image);
  courier_.answer(from, out.toBytes());
}

void HeadImageDesk::listChanges(int32_t jqid, const Destination& from, FieldReader& in) {
  const int32_t orgid = in.int32();
  const int8_t type = in.int8();
  const std::string condition = in.text16();
  if (!in.ok()) return;
  // Dates of one pattern compare as texts; no condition lists every image.
  const std::string since = plat::textForm(plat::jsonMember(plat::parseObject(condition), "lastdate"));
  std::vector<int32_t> changed;
  std::string newest;
  for (const auto& [member, image] : images_) {
    // The comparison is strict, so an image dated exactly at the condition's date is left out.
    if (image.date <= since) continue;
    changed.push_back(member);
    // newest is the latest date among the listed images; only type 1 sends it.
    newest = std::max(newest, image.date);
  }
  // An unknown list type is still answered, but with a count of 0 and no numbers. The map keeps
  // its keys in order, so numbers go out in ascending order.
  if (type != kNumbers && type != kNumbersAndDate) changed.clear();
  jq::byteStream out;
  EnterprisePackets::writeHead(out, jqid, kChangeList);
  out.writeInt32(orgid);
  out.writeInt8(type);
  out.writeInt32(static_cast<int32_t>(changed.size()));
  for (const int32_t member : changed) out.writeInt32(member);
  // The date is sent only when at least one image changed.
  if (type == kNumbersAndDate && !changed.empty()) {
    out.writeInt16LengthString(plat::writeCompact({{"lastdate", newest}}));
  }
  courier_.answer(from, out.toBytes());
}

}  // namespace jqtest
