/*
 * Opens the store connection after checking that SQLite is built thread-safe, and serialises work
 * on the connection with one mutex.
 */
#include "store/DatabaseQueue.h"

#include <sqlite3.h>

#include "link/Loger.h"

namespace jq {
namespace {

constexpr const char* kFile = "src/store/DatabaseQueue.cpp";

}  // namespace

std::shared_ptr<DatabaseQueue> DatabaseQueue::open(const std::string& path) {
  // The connection is used from several threads, so SQLite must be built thread-safe.
  if (sqlite3_threadsafe() == 0) {
    Loger::errAt(kFile, __LINE__, "SQLite is not thread-safe, the store is not opened");
    return nullptr;
  }
  std::string error;
  auto db = SqliteDatabase::open(path, &error);
  if (!db) {
    Loger::errAt(kFile, __LINE__, "database open fail %s: %s", path.c_str(), error.c_str());
    return nullptr;
  }
  return std::make_shared<DatabaseQueue>(std::move(db));
}

void DatabaseQueue::sync(const std::function<void(SqliteDatabase&)>& work) {
  // The lock is held while `work` runs, so work from another thread waits. Since this is a plain
  // mutex, `work` must not call sync() on the same queue again.
  std::lock_guard<std::mutex> lock(mutex_);
  if (db_) work(*db_);
}

void DatabaseQueue::close() {
  std::lock_guard<std::mutex> lock(mutex_);
  db_.reset();
}

}  // namespace jq
