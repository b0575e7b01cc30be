/*
 * Builds address-book records from a JSON dictionary and supplies the column list through which
 * the base record fills, describes and stores them.
 */
#include "store/AddressBookModel.h"

namespace jq {

// The JSON goes through the base fillFromJson, so only keys matching a column name are read; a
// missing key leaves the default (0 for numbers, absent for texts), and a JSON null leaves a text
// absent.
std::shared_ptr<AddressBookModel> AddressBookModel::initWithJsonDictionary(
    const nlohmann::ordered_json& json) {
  auto record = std::make_shared<AddressBookModel>();
  record->fillFromJson(json);
  return record;
}

// Built once and kept for the program's life, because DBTable holds pointers to these entries and
// a list rebuilt per call would leave them dangling. The order here (twelve fields, then phone01
// to phone20) is the column order of CREATE TABLE and of every insert and update.
const std::vector<DBColumn>& AddressBookModel::columns() const {
  static const std::vector<DBColumn> kColumns = {
      dbColumn("searchID", &AddressBookModel::searchID),
      dbColumn("gid", &AddressBookModel::gid),
      dbColumn("jqid", &AddressBookModel::jqid),
      dbColumn("name", &AddressBookModel::name),
      dbColumn("imgPath", &AddressBookModel::imgPath),
      dbColumn("jqflag", &AddressBookModel::jqflag),
      dbColumn("deleteFlag", &AddressBookModel::deleteFlag),
      dbColumn("levelFlag", &AddressBookModel::levelFlag),
      dbColumn("userID", &AddressBookModel::userID),
      dbColumn("addressBookFrom", &AddressBookModel::addressBookFrom),
      dbColumn("orgid", &AddressBookModel::orgid),
      dbColumn("roomID", &AddressBookModel::roomID),
      dbColumn("phone01", &AddressBookModel::phone01),
      dbColumn("phone02", &AddressBookModel::phone02),
      dbColumn("phone03", &AddressBookModel::phone03),
      dbColumn("phone04", &AddressBookModel::phone04),
      dbColumn("phone05", &AddressBookModel::phone05),
      dbColumn("phone06", &AddressBookModel::phone06),
      dbColumn("phone07", &AddressBookModel::phone07),
      dbColumn("phone08", &AddressBookModel::phone08),
      dbColumn("phone09", &AddressBookModel::phone09),
      dbColumn("phone10", &AddressBookModel::phone10),
      dbColumn("phone11", &AddressBookModel::phone11),
      dbColumn("phone12", &AddressBookModel::phone12),
      dbColumn("phone13", &AddressBookModel::phone13),
      dbColumn("phone14", &AddressBookModel::phone14),
      dbColumn("phone15", &AddressBookModel::phone15),
      dbColumn("phone16", &AddressBookModel::phone16),
      dbColumn("phone17", &AddressBookModel::phone17),
      dbColumn("phone18", &AddressBookModel::phone18),
      dbColumn("phone19", &AddressBookModel::phone19),
      dbColumn("phone20", &AddressBookModel::phone20),
  };
  return kColumns;
}

}  // namespace jq
