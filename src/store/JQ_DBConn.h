// JQ_DBConn: the connection of the chat store, made for one statement: open, run, close. Without
// an explicit path it opens the signed-in account's chat store, found anew at every open (so a
// change of account takes effect at the next statement, and its first use upgrades the file).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "store/SqliteDatabase.h"

namespace jq {

class JQ_DBConn {
 public:
  JQ_DBConn() = default;

  // filePath when set, else defaultFilePath().
  std::string getFilePath() const;
  // Documents/"jq_db.sqlite" through StoreFiles::getRealDBPath with "db_update.sql".
  static std::string defaultFilePath();
  // True when a file exists at getFilePath(), or was copied there from the resource copy.
  [[nodiscard]] bool createDatabaseIfNeeded() const;
  // The open connection; nullptr (logged "链接失败") when the file cannot be opened.
  SqliteDatabase* openDB();
  void closeDB();

  const std::optional<std::string>& filePath() const noexcept { return filePath_; }
  void setFilePath(std::optional<std::string> path) { filePath_ = std::move(path); }

 private:
  std::unique_ptr<SqliteDatabase> db;
  std::optional<std::string> filePath_;
};

}  // namespace jq
