// SocialRoomModel: a room the user belongs to (class type 18, table
// "SocialRoom"); state 1 while the user is in it, 3 after leaving, removal or
// dismissal (the row is kept).
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/DBModel.h"
#include "store/Tab_RoomUserModel.h"

namespace jq {

class SocialRoomModel : public DBModel {
 public:
  // Logical key "roomid"; texts absent, numbers 0.
  SocialRoomModel() : DBModel("roomid") {}
  // Each column from the member of the same name.
  static std::shared_ptr<SocialRoomModel> initWithJsonDictionary(
      const nlohmann::ordered_json& json);

  const char* className() const override { return "SocialRoomModel"; }
  const std::vector<DBColumn>& columns() const override;

  int roomid = 0;
  int version = 0;
  int type = 0;
  std::optional<std::string> name;
  int roomType = 0;
  int property = 0;
  int createJqid = 0;
  std::optional<std::string> createDate;
  int userType = 0;
  int userCount = 0;
  int state = 0;
  std::shared_ptr<Tab_RoomUserModel> createUserModel;
  std::optional<std::string> roomRemark;
  int orgid = 0;
};

}  // namespace jq
