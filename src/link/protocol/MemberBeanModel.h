// MemberBeanModel: one member of the organisation directory, as the member lists, sync pages,
// staff pushes and batch uploads of the enterprise packet (87) carry it. A field a packet
// does not carry stays empty (texts) or 0.
#pragma once

#include <cstdint>
#include <string>

namespace jq {

struct MemberBeanModel {
  std::string deptNo;
  std::string userid;
  std::string name;
  std::string phone;
  std::string tel;
  std::string job;
  int64_t jqid = 0;
  int64_t usertype = 0;
  // The change kind of a sync record or push.
  int32_t etype = 0;
  // In sync pages and pushes the display order.
  std::string ex;
  std::string defaultPassword;
  std::string address;
  std::string email;
  std::string picName;
  std::string picType;
  std::string company;
};

}  // namespace jq
