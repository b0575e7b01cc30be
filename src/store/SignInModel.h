// SignInModel: one attendance sign-in or sign-out (class type 28, table
// "SignIn"); signDate is a day number, signDay its "yyyy-MM-dd", the history's
// grouping key.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/DBModel.h"

namespace jq {

class SignInModel : public DBModel {
 public:
  // Logical key "guid"; texts absent, numbers 0.
  SignInModel() : DBModel("guid") {}
  // Each column from the member of the same name.
  static std::shared_ptr<SignInModel> initWithJsonDictionary(const nlohmann::ordered_json& json);

  const char* className() const override { return "SignInModel"; }
  const std::vector<DBColumn>& columns() const override;

  std::optional<std::string> guid;
  int type = 0;
  double longitude = 0;
  double latitude = 0;
  double height = 0;
  std::optional<std::string> remark;
  double signDate = 0;
  std::optional<std::string> signDay;
  std::optional<std::string> signIp;
  std::optional<std::string> address;
  int isIn = 0;
};

}  // namespace jq
