/*
 * Builds app-page entry records from JSON and maps each of their members to a stored column of the
 * same name.
 */
#include "store/MoreModel.h"

namespace jq {

std::shared_ptr<MoreModel> MoreModel::initWithJsonDictionary(const nlohmann::ordered_json& json) {
  auto record = std::make_shared<MoreModel>();
  record->fillFromJson(json);
  return record;
}

const std::vector<DBColumn>& MoreModel::columns() const {
  // The list is built once on first use and shared by every MoreModel. Each entry pairs a column
  // name with the member pointer that dbColumn reads and writes, and the list order is the order
  // in which DBTable keeps its columns.
  static const std::vector<DBColumn> kColumns = {
      dbColumn("ID", &MoreModel::ID),
      dbColumn("_id", &MoreModel::_id),
      dbColumn("name", &MoreModel::name),
      dbColumn("imageName", &MoreModel::imageName),
      dbColumn("information", &MoreModel::information),
      dbColumn("addition", &MoreModel::addition),
      dbColumn("type", &MoreModel::type),
      dbColumn("lock", &MoreModel::lock),
      dbColumn("memo", &MoreModel::memo),
      dbColumn("url", &MoreModel::url),
      dbColumn("jpg", &MoreModel::jpg),
      dbColumn("parameter", &MoreModel::parameter),
      dbColumn("editurl", &MoreModel::editurl),
      dbColumn("pictype", &MoreModel::pictype),
      dbColumn("itype", &MoreModel::itype),
      dbColumn("showorder", &MoreModel::showorder),
      dbColumn("datetime", &MoreModel::datetime),
      dbColumn("prnno", &MoreModel::prnno),
      dbColumn("funtype", &MoreModel::funtype),
      dbColumn("mode", &MoreModel::mode),
      dbColumn("requestType", &MoreModel::requestType),
      dbColumn("editmode", &MoreModel::editmode),
      dbColumn("isstatus", &MoreModel::isstatus),
      dbColumn("orgid", &MoreModel::orgid),
      dbColumn("liftOrder", &MoreModel::liftOrder),
      dbColumn("funid", &MoreModel::funid),
      dbColumn("homepageIsstauts", &MoreModel::homepageIsstauts),
      dbColumn("backColor", &MoreModel::backColor),
  };
  return kColumns;
}

}  // namespace jq
