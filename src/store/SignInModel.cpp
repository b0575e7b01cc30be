/*
 * Declares the SignInModel record columns and a factory that fills a new record from JSON. The
 * static column list binds each stored column name to its member, and the DBModel base uses it
 * through columns().
 */
#include "store/SignInModel.h"

namespace jq {

std::shared_ptr<SignInModel> SignInModel::initWithJsonDictionary(
    const nlohmann::ordered_json& json) {
  // The record is filled through the inherited fillFromJson, so every member left unfilled keeps
  // the defaults from the header.
  auto record = std::make_shared<SignInModel>();
  record->fillFromJson(json);
  return record;
}

const std::vector<DBColumn>& SignInModel::columns() const {
  // The list is built once, on the first call, and shared by every instance.
  static const std::vector<DBColumn> kColumns = {
      dbColumn("guid", &SignInModel::guid),
      dbColumn("type", &SignInModel::type),
      dbColumn("longitude", &SignInModel::longitude),
      dbColumn("latitude", &SignInModel::latitude),
      dbColumn("height", &SignInModel::height),
      dbColumn("remark", &SignInModel::remark),
      dbColumn("signDate", &SignInModel::signDate),
      dbColumn("signDay", &SignInModel::signDay),
      dbColumn("signIp", &SignInModel::signIp),
      dbColumn("address", &SignInModel::address),
      dbColumn("isIn", &SignInModel::isIn),
  };
  return kColumns;
}

}  // namespace jq
