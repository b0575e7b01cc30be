/*
 * Declares the SocialRoomModel columns and a JSON factory. The static list pairs each column name
 * with its member, including the nested createUserModel record, and the DBModel base reads it
 * through columns().
 */
#include "store/SocialRoomModel.h"

namespace jq {

std::shared_ptr<SocialRoomModel> SocialRoomModel::initWithJsonDictionary(
    const nlohmann::ordered_json& json) {
  // The record starts from the constructor defaults (key "roomid", texts absent, numbers 0) before
  // the JSON is applied.
  auto record = std::make_shared<SocialRoomModel>();
  record->fillFromJson(json);
  return record;
}

const std::vector<DBColumn>& SocialRoomModel::columns() const {
  // The list is built once, on the first call, and is returned by reference to every instance.
  static const std::vector<DBColumn> kColumns = {
      dbColumn("roomid", &SocialRoomModel::roomid),
      dbColumn("version", &SocialRoomModel::version),
      dbColumn("type", &SocialRoomModel::type),
      dbColumn("name", &SocialRoomModel::name),
      dbColumn("roomType", &SocialRoomModel::roomType),
      dbColumn("property", &SocialRoomModel::property),
      dbColumn("createJqid", &SocialRoomModel::createJqid),
      dbColumn("createDate", &SocialRoomModel::createDate),
      dbColumn("userType", &SocialRoomModel::userType),
      dbColumn("userCount", &SocialRoomModel::userCount),
      dbColumn("state", &SocialRoomModel::state),
      dbColumn("createUserModel", &SocialRoomModel::createUserModel),
      dbColumn("roomRemark", &SocialRoomModel::roomRemark),
      dbColumn("orgid", &SocialRoomModel::orgid),
  };
  return kColumns;
}

}  // namespace jq
