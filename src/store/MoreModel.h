// MoreModel: one entry of the organisation's apps page (class type 10, table
// "MoreSQL"), built in or from the server's app list; _id is its function
// number as text.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/DBModel.h"

namespace jq {

class MoreModel : public DBModel {
 public:
  // Logical key "_id"; texts absent, numbers 0.
  MoreModel() : DBModel("_id") {}
  // Each column from the member of the same name.
  static std::shared_ptr<MoreModel> initWithJsonDictionary(const nlohmann::ordered_json& json);

  const char* className() const override { return "MoreModel"; }
  const std::vector<DBColumn>& columns() const override;

  std::optional<std::string> ID;
  std::optional<std::string> _id;
  std::optional<std::string> name;
  std::optional<std::string> imageName;
  std::optional<std::string> information;
  std::optional<std::string> addition;
  std::optional<std::string> type;
  std::optional<std::string> lock;
  std::optional<std::string> memo;
  std::optional<std::string> url;
  std::optional<std::string> jpg;
  std::optional<std::string> parameter;
  std::optional<std::string> editurl;
  int pictype = 0;
  int itype = 0;
  int showorder = 0;
  double datetime = 0;
  int prnno = 0;
  int funtype = 0;
  int mode = 0;
  int requestType = 0;
  int editmode = 0;
  int isstatus = 0;
  std::optional<std::string> orgid;
  std::optional<std::string> liftOrder;
  std::optional<std::string> funid;
  std::optional<std::string> homepageIsstauts;
  std::optional<std::string> backColor;
};

}  // namespace jq
