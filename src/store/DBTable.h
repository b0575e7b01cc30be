// DBTable: a short-lived handle on one class type's table over one database queue. Making it
// reads the record class's columns; the operations run on the calling thread with the queue's
// connection (inQueue() runs work on the queue instead). Failures are logged and answered as
// false or an empty list; a handle without a connection fails everything.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "store/Classtype.h"
#include "store/DBModel.h"
#include "store/DatabaseQueue.h"

namespace jq {

class DBTable {
 public:
  using Records = std::vector<std::shared_ptr<DBModel>>;

  // `entry` must have a record class. Logs a warning for each field that has no column.
  DBTable(const ClasstypeEntry& entry, std::shared_ptr<DatabaseQueue> queue);
  DBTable(const DBTable&) = delete;
  DBTable& operator=(const DBTable&) = delete;

  std::string getTableName() const { return entry_.tableName; }
  // A new record of the bound record class.
  std::shared_ptr<DBModel> getBindingModelClass() const { return entry_.make(); }
  bool hasConnection() const noexcept { return queue_ && queue_->database(); }

  // "CREATE TABLE IF NOT EXISTS", run on the queue.
  [[nodiscard]] bool createTable();
  // Sets the record's rowid to the new row's (0 on failure).
  [[nodiscard]] bool insert(DBModel& record);
  // By rowid when the record has one, else by its logical key; every column is written.
  [[nodiscard]] bool update(const DBModel& record);
  [[nodiscard]] bool remove(const DBModel& record);
  // `where`: column name to a value, or to a list of values of which any may match.
  [[nodiscard]] bool deleteWhere(const nlohmann::ordered_json& where);
  [[nodiscard]] bool clear();
  // `where` may be null or empty, `orderBy` an SQL ordering used as given.
  [[nodiscard]] Records search(const nlohmann::ordered_json& where,
                               const std::optional<std::string>& orderBy, int offset,
                               int count);
  // Every "#TABLE#" in `sql` becomes the table name; the text is otherwise run as given.
  [[nodiscard]] Records rawSql(const std::string& sql);

  // Runs `work` on the queue's serial queue; nothing runs without a connection.
  void inQueue(const std::function<void()>& work);
  // Closes the queue's connection; the handle fails everything after.
  void close();

 private:
  struct Where {
    std::string text;
    std::vector<const nlohmann::ordered_json*> values;
  };

  [[nodiscard]] bool isColumn(const std::string& name) const;
  [[nodiscard]] std::optional<Where> makeWhere(const nlohmann::ordered_json& where) const;
  [[nodiscard]] bool acceptsRecord(const DBModel& record, const char* operation) const;
  [[nodiscard]] bool run(const std::string& sql, const std::vector<DBValue>& values,
                         const std::vector<const nlohmann::ordered_json*>& whereValues);
  [[nodiscard]] Records query(const std::string& sql, const std::vector<DBValue>& values,
                              const std::vector<const nlohmann::ordered_json*>& whereValues);

  const ClasstypeEntry& entry_;
  std::shared_ptr<DatabaseQueue> queue_;
  std::shared_ptr<DBModel> prototype_;
  std::vector<const DBColumn*> columns_;  // the stored ones, in declaration order
};

}  // namespace jq
