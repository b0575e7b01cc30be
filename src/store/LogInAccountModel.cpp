/*
 * Builds login account records from JSON and lists their four stored columns.
 */
#include "store/LogInAccountModel.h"

namespace jq {

std::shared_ptr<LogInAccountModel> LogInAccountModel::initWithJsonDictionary(
    const nlohmann::ordered_json& json) {
  auto record = std::make_shared<LogInAccountModel>();
  record->fillFromJson(json);
  return record;
}

const std::vector<DBColumn>& LogInAccountModel::columns() const {
  // The list is built once on first use and shared by every record; its order is the order in
  // which DBTable keeps the columns.
  static const std::vector<DBColumn> kColumns = {
      dbColumn("userAccount", &LogInAccountModel::userAccount),
      dbColumn("companyName", &LogInAccountModel::companyName),
      dbColumn("userPassWord", &LogInAccountModel::userPassWord),
      dbColumn("autoRemember", &LogInAccountModel::autoRemember),
  };
  return kColumns;
}

}  // namespace jq
