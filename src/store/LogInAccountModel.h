// LogInAccountModel: a login account remembered on the device (class type 21,
// table "LogInAccountModel"): "<phone>@<organisation id>" and, for the
// automatic login, the password.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/DBModel.h"

namespace jq {

class LogInAccountModel : public DBModel {
 public:
  // Logical key "userAccount"; texts absent, numbers 0.
  LogInAccountModel() : DBModel("userAccount") {}
  // Each column from the member of the same name.
  static std::shared_ptr<LogInAccountModel> initWithJsonDictionary(
      const nlohmann::ordered_json& json);

  const char* className() const override { return "LogInAccountModel"; }
  const std::vector<DBColumn>& columns() const override;

  std::optional<std::string> userAccount;
  std::optional<std::string> companyName;
  std::optional<std::string> userPassWord;
  int autoRemember = 0;
};

}  // namespace jq
