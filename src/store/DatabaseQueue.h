// DatabaseQueue: one SQLite connection to the object store together with a serial queue of its
// own. Work given to sync() runs on the calling thread, one piece at a time per queue; the
// connection can also be used directly. open() answers nullptr (logged with the path) when the
// file cannot be opened or SQLite is not built thread-safe.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "store/SqliteDatabase.h"

namespace jq {

class DatabaseQueue {
 public:
  [[nodiscard]] static std::shared_ptr<DatabaseQueue> open(const std::string& path);

  explicit DatabaseQueue(std::unique_ptr<SqliteDatabase> db) : db_(std::move(db)) {}
  DatabaseQueue(const DatabaseQueue&) = delete;
  DatabaseQueue& operator=(const DatabaseQueue&) = delete;

  // Runs `work` with the connection, after any work of another thread on this queue; nothing
  // runs once the queue is closed.
  void sync(const std::function<void(SqliteDatabase&)>& work);
  // The connection; nullptr once closed.
  SqliteDatabase* database() const noexcept { return db_.get(); }
  void close();

 private:
  std::mutex mutex_;
  std::unique_ptr<SqliteDatabase> db_;
};

}  // namespace jq
