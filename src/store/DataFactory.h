// DataFactory: the object store "JQCall.db" of the signed-in account, one per client
// (shardDataFactory()). Every operation finds the account's file anew, opens its own connection
// and names its table by class type (Classtype). Synchronous forms answer their result; callback
// forms run their statement and callback before they return. Failures are logged: false, an
// empty list, or, for a class type without records, no list at all and no callback.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/DBModel.h"
#include "store/DBTable.h"
#include "store/DatabaseQueue.h"

namespace jq {

class DataFactory {
 public:
  using Records = std::vector<std::shared_ptr<DBModel>>;
  using Callback = std::function<void(const Records&)>;
  // Column name to a value, or to a list of values any of which may match; null for none.
  using Where = nlohmann::ordered_json;

  DataFactory() = default;
  ~DataFactory();
  DataFactory(const DataFactory&) = delete;
  DataFactory& operator=(const DataFactory&) = delete;

  // The current client's store.
  static std::shared_ptr<DataFactory> shardDataFactory();

  // Documents/"DataBase"/"JQCall.db" through the per-account rule (which upgrades a new
  // account's file on its first use).
  std::string getDBPath() const;
  // True when no file exists at getDBPath().
  [[nodiscard]] bool IsDataBase() const;
  // Opens a connection on getDBPath() as `queue`.
  void CreateDataBase();
  // Creates every table of a record class on `queue` when missing.
  void CreateTable();
  // Makes the next CreateTable() (and the next table use) create the tables again, for a file
  // that is new in this process.
  void forgetCreatedTables();

  // A table handle on a new connection to the current file; nullptr (logged) for a class type
  // outside 0 to 28 or one without a record class.
  [[nodiscard]] std::unique_ptr<DBTable> Factory(int classtype);

  void insertToDB(DBModel& record, int classtype);
  [[nodiscard]] bool syncInsertToDB(DBModel& record, int classtype);
  void updateToDB(const DBModel& record, int classtype);
  // True when the statement ran, also when it matched no row.
  [[nodiscard]] bool syncUpdateToDB(const DBModel& record, int classtype);
  void deleteToDB(const DBModel& record, int classtype);
  [[nodiscard]] bool syncDeleteToDB(const DBModel& record, int classtype);
  void clearTableData(int classtype);
  // An empty dictionary deletes nothing (logged).
  void deleteWhereData(const Where& where, int classtype);
  void searchWhere(const Where& where, const std::optional<std::string>& orderBy, int offset,
                   int count, int classtype, const Callback& callback);
  [[nodiscard]] std::optional<Records> syncSearchWhere(const Where& where,
                                                       const std::optional<std::string>& orderBy,
                                                       int offset, int count, int classtype);
  // Every "#TABLE#" becomes the table's name; the rest of the text is run as given.
  void rawSql(const std::string& sql, int classtype, const Callback& callback);
  [[nodiscard]] std::optional<Records> syncRawSql(const std::string& sql, int classtype);

 private:
  void ensureTable(DBTable& table, const std::string& path, int classtype);

  // Held by the synchronous insert, update and search, so those never overlap.
  std::recursive_mutex syncMutex_;
  // The connection opened last (`queue`), replaced from any thread.
  std::mutex queueMutex_;
  std::shared_ptr<DatabaseQueue> queue_;
  std::string queuePath_;
  std::mutex createdMutex_;
  // Tables known to exist: file path and class type.
  std::set<std::pair<std::string, int>> createdTables_;
};

}  // namespace jq
