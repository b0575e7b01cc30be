// AddressBookModel: a person the user has met (class type 19, table
// "AddressBookTable"): from the phone book, the organisation, a room, a card, a
// people search or a chat; up to twenty numbers, the first being the usual
// lookup key.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/DBModel.h"

namespace jq {

class AddressBookModel : public DBModel {
 public:
  // Logical key "searchID"; texts absent, numbers 0.
  AddressBookModel() : DBModel("searchID") {}
  // Each column from the member of the same name.
  static std::shared_ptr<AddressBookModel> initWithJsonDictionary(
      const nlohmann::ordered_json& json);

  const char* className() const override { return "AddressBookModel"; }
  const std::vector<DBColumn>& columns() const override;

  int searchID = 0;
  int gid = 0;
  int jqid = 0;
  std::optional<std::string> name;
  std::optional<std::string> imgPath;
  int jqflag = 0;
  int deleteFlag = 0;
  int levelFlag = 0;
  std::optional<std::string> userID;
  std::optional<std::string> addressBookFrom;
  int orgid = 0;
  int roomID = 0;
  std::optional<std::string> phone01;
  std::optional<std::string> phone02;
  std::optional<std::string> phone03;
  std::optional<std::string> phone04;
  std::optional<std::string> phone05;
  std::optional<std::string> phone06;
  std::optional<std::string> phone07;
  std::optional<std::string> phone08;
  std::optional<std::string> phone09;
  std::optional<std::string> phone10;
  std::optional<std::string> phone11;
  std::optional<std::string> phone12;
  std::optional<std::string> phone13;
  std::optional<std::string> phone14;
  std::optional<std::string> phone15;
  std::optional<std::string> phone16;
  std::optional<std::string> phone17;
  std::optional<std::string> phone18;
  std::optional<std::string> phone19;
  std::optional<std::string> phone20;
};

}  // namespace jq
