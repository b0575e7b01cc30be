/*
 * Locates the chat store file, copies it from the resource copy when it is absent, and holds at
 * most one open connection to it.
 */
#include "store/JQ_DBConn.h"

#include <filesystem>

#include "foundation/SystemLog.h"
#include "link/dm.h"
#include "store/StoreFiles.h"

namespace jq {

std::string JQ_DBConn::getFilePath() const { return filePath_ ? *filePath_ : defaultFilePath(); }

std::string JQ_DBConn::defaultFilePath() {
  const std::filesystem::path documents = dm::getInstance()->documentFolderPath;
  return StoreFiles::getRealDBPath((documents / "jq_db.sqlite").string(), "db_update.sql");
}

bool JQ_DBConn::createDatabaseIfNeeded() const {
  const std::string path = getFilePath();
  std::error_code ignored;
  // An existing file is kept as it is; only a missing file is copied.
  if (std::filesystem::exists(path, ignored)) return true;
  const std::string copy = StoreFiles::resourceCopyPath(path);
  plat::systemLog("Path1:" + path + ",Path1:" + copy + "。");
  if (!std::filesystem::exists(copy, ignored)) {
    plat::systemLog("No resource file: " + copy);
    return false;
  }
  std::string error;
  if (!StoreFiles::placeResourceCopy(path, &error)) {
    plat::systemLog("Failed to create writable database file with message '" + error + "'.");
    return false;
  }
  return true;
}

SqliteDatabase* JQ_DBConn::openDB() {
  // Any earlier connection is dropped first, so calling openDB() twice never holds two
  // connections. On failure db stays null.
  db.reset();
  db = SqliteDatabase::open(getFilePath());
  if (!db) {
    plat::systemLog("链接失败");
    return nullptr;
  }
  return db.get();
}

void JQ_DBConn::closeDB() { db.reset(); }

}  // namespace jq
