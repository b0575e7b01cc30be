/*
 * Gives every record a text description and a JSON fill, both driven by the record's columns()
 * list.
 */
#include "store/DBModel.h"

#include "foundation/Json.h"

namespace jq {
namespace {

// Doubles print through nlohmann's JSON dump, so 2.5 gives "2.5"; texts are unquoted, and NULL
// prints as "(null)".
std::string valueText(const DBValue& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) return nlohmann::json(*d).dump();
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return "(null)";
}

}  // namespace

std::string DBModel::description() const {
  std::string text = std::string("<") + className() + ":";
  bool first = true;
  for (const DBColumn& column : columns()) {
    // Unstored columns have no getter and are left out. The first pair follows a blank and later
    // pairs follow "; ", giving for example "<AddressBookModel: searchID = 3; gid = 0; ...>".
    if (!column.get) continue;
    text += first ? " " : "; ";
    first = false;
    text += column.name + " = " + valueText(column.get(*this));
  }
  return text + ">";
}

void DBModel::fillFromJson(const nlohmann::ordered_json& json) {
  for (const DBColumn& column : columns()) {
    const nlohmann::ordered_json* value = plat::jsonMember(json, column.name);
    // Columns without a setter (Object, Unstored) are skipped even when the key is present.
    if (!value || !column.set) continue;
    switch (column.type) {
      case DBColumnType::Integer:
        column.set(*this, int64_t{plat::intValue(value)});
        break;
      case DBColumnType::Float:
        column.set(*this, plat::doubleValue(value));
        break;
      case DBColumnType::Text:
        if (!value->is_null()) column.set(*this, plat::textForm(value));
        break;
      case DBColumnType::TextList:
      case DBColumnType::Object:
      case DBColumnType::Unstored:
        // Records with such fields read them from JSON themselves.
        break;
    }
  }
}

}  // namespace jq
