// EnterpriseHeadImageBodies: the bodies of the enterprise (87) sub-types that keep members'
// head images (22 store, 23 fetch, 24 changed since a date) and search people (27).
// Writers write everything after the sub-type byte: the Int32 rest length, then the body.
// Readers read the body after the sub-type byte; short packets read as byteStream gives.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/Bytes.h"
#include "link/byteStream.h"
#include "link/protocol/HeadImageChangeListReply.h"
#include "link/protocol/HeadImageReply.h"
#include "link/protocol/HeadImageSetReply.h"
#include "link/protocol/SearchPeopleReply.h"

namespace jq {

class EnterpriseHeadImageBodies {
 public:
  // 22: the image of member `getJqid`, as an Int32 byte count and the bytes.
  static void writeSetHeadImage(byteStream& out, int32_t orgid, int32_t getJqid, int8_t type,
                                int32_t packid, plat::ByteView image);
  // 23: `ex` is an Int32-length text (the head-image cache sends "").
  static void writeGetHeadImage(byteStream& out, int32_t orgid, int32_t getJqid, int8_t type,
                                int32_t packid, std::string_view ex);
  // 24: the server expects a rest length 2 short of the body (it leaves out the JSON's count).
  static void writeGetHeadImageChangeList(byteStream& out, int32_t orgid, int8_t type,
                                          std::string_view jsonStr);
  // 27: the search as a JSON text.
  static void writeSearchPeople(byteStream& out, int32_t orgid, std::string_view search);

  static HeadImageSetReply readHeadImageSet(byteStream& in);
  static HeadImageReply readHeadImage(byteStream& in);
  // Type 0 lists JQ numbers; type 1 lists them and then a JSON with "lastdate" (only when the
  // count is above 0); other types carry nothing more.
  static HeadImageChangeListReply readHeadImageChangeList(byteStream& in);
  static SearchPeopleReply readSearchPeople(byteStream& in);
};

}  // namespace jq
