// DBModel: the base of every object-store record. A record's own fields, listed by columns() in
// declaration order, are the columns of its table; the base adds the name of the logical-key
// column and the SQLite row id the record was read from or last inserted as (0 when new).
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "store/DBColumn.h"

namespace jq {

class DBModel {
 public:
  virtual ~DBModel() = default;

  virtual const char* className() const = 0;
  virtual const std::vector<DBColumn>& columns() const = 0;

  // "<Class: column = value; ...>", the text a record is stored as when nested in another.
  std::string description() const;

  std::string primaryKey;
  int64_t rowid = 0;

 protected:
  explicit DBModel(std::string keyColumn) : primaryKey(std::move(keyColumn)) {}
  DBModel(const DBModel&) = default;
  DBModel& operator=(const DBModel&) = default;

  // Fills the columns from the members of the same name: integer columns by the value's integer
  // reading, real ones by its floating-point reading, texts by the value's text form. Missing
  // members leave the field as it is.
  void fillFromJson(const nlohmann::ordered_json& json);
};

// The records of a search as their record class (nullptr entries for another class).
template <class T>
std::vector<std::shared_ptr<T>> recordsAs(const std::vector<std::shared_ptr<DBModel>>& records) {
  std::vector<std::shared_ptr<T>> typed;
  typed.reserve(records.size());
  for (const auto& record : records) typed.push_back(std::dynamic_pointer_cast<T>(record));
  return typed;
}

}  // namespace jq
