// Tab_RoomUserModel: one member of a room as the chat store's "tab_roomuser" keeps it. Rooms of
// the object store carry their creator's as a nested record, stored as its description.
#pragma once

#include <string>

namespace jq {

struct Tab_RoomUserModel {
  // "<Tab_RoomUserModel: roomId = ...; jqid = ...; name = ...; mobilePhone = ...>"
  std::string description() const {
    return "<Tab_RoomUserModel: roomId = " + std::to_string(roomId) +
           "; jqid = " + std::to_string(jqid) + "; name = " + name +
           "; mobilePhone = " + mobilePhone + ">";
  }

  int userType = 0;
  int roomId = 0;
  int jqid = 0;
  int uid = 0;
  std::string name;
  std::string sex;
  std::string job;
  std::string company;
  std::string address;
  std::string mobilePhone;
  std::string tel;
  std::string email;
  std::string caption;
  std::string web;
  std::string twoCode;
  std::string fax;
  std::string age;
  std::string nickName;
  std::string location;
};

}  // namespace jq
