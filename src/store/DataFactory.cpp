/*
 * Turns a class type into a DBTable on a freshly opened connection and runs one record operation
 * through it. Factory() checks the class type's entry and opens a DatabaseQueue on getDBPath(). It
 * stores that queue as the last-opened one, which CreateTable() reuses, and creates the table once
 * per file and class type through ensureTable(). Every operation closes its connection before
 * returning. Separate mutexes guard the last-opened queue, the created-table set and the
 * synchronous paths.
 */
#include "store/DataFactory.h"

#include "foundation/AppContext.h"
#include "link/Loger.h"
#include "store/Classtype.h"
#include "store/SandboxFile.h"
#include "store/StoreFiles.h"

namespace jq {
namespace {

constexpr const char* kFile = "src/store/DataFactory.cpp";

}  // namespace

DataFactory::~DataFactory() { Loger::log("DataFactory dealloc"); }

std::shared_ptr<DataFactory> DataFactory::shardDataFactory() {
  return plat::AppContext::current().singleton<DataFactory>();
}

std::string DataFactory::getDBPath() const {
  // GetPathForDocuments with a folder also creates Documents/DataBase when it is missing, so
  // asking for the path makes the folder but never the file.
  return StoreFiles::getRealDBPath(SandboxFile::GetPathForDocuments("JQCall.db", "DataBase"),
                                   "db_update_JQCall.sql");
}

bool DataFactory::IsDataBase() const { return !SandboxFile::IsFileExists(getDBPath()); }

void DataFactory::CreateDataBase() {
  // The connection is opened before the lock is taken, so a slow open never blocks other threads.
  // A failed open stores nullptr, and CreateTable() then creates nothing.
  const std::string path = getDBPath();
  std::shared_ptr<DatabaseQueue> queue = DatabaseQueue::open(path);
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_ = std::move(queue);
  queuePath_ = path;
}

void DataFactory::CreateTable() {
  std::shared_ptr<DatabaseQueue> queue;
  std::string path;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue = queue_;
    path = queuePath_;
  }
  for (int classtype = 0; classtype < Classtype::kCount; ++classtype) {
    const ClasstypeEntry* entry = Classtype::entry(classtype);
    if (!entry->make) continue;
    DBTable table(*entry, queue);
    ensureTable(table, path, classtype);
  }
}

void DataFactory::forgetCreatedTables() {
  std::lock_guard<std::mutex> lock(createdMutex_);
  createdTables_.clear();
}

std::unique_ptr<DBTable> DataFactory::Factory(int classtype) {
  const ClasstypeEntry* entry = Classtype::entry(classtype);
  if (!entry) {
    Loger::errAt(kFile, __LINE__, "no table for class type %d", classtype);
    return nullptr;
  }
  if (!entry->make) {
    Loger::errAt(kFile, __LINE__, "class type %d (%s) has no record class", classtype,
                 entry->tableClass);
    return nullptr;
  }
  // Every call opens a new connection, and that connection becomes the last-opened queue that
  // CreateTable() later uses.
  const std::string path = getDBPath();
  std::shared_ptr<DatabaseQueue> queue = DatabaseQueue::open(path);
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_ = queue;
    queuePath_ = path;
  }
  auto table = std::make_unique<DBTable>(*entry, std::move(queue));
  ensureTable(*table, path, classtype);
  return table;
}

void DataFactory::ensureTable(DBTable& table, const std::string& path, int classtype) {
  // Without a connection nothing is recorded, so a later call that does connect creates the table.
  if (!table.hasConnection()) return;
  std::lock_guard<std::mutex> lock(createdMutex_);
  // The key includes the path as well as the class type, so a table known for one file still gets
  // created in a different file with the same class type.
  const auto key = std::make_pair(path, classtype);
  // A failed creation is tried again by the next table use.
  if (createdTables_.count(key) == 0 && table.createTable()) createdTables_.insert(key);
}

void DataFactory::insertToDB(DBModel& record, int classtype) {
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return;
  // The lambda captures by reference, which holds only because inQueue() runs the work before it
  // returns. close() then drops the connection this handle opened.
  table->inQueue([&] { (void)table->insert(record); });
  table->close();
}

bool DataFactory::syncInsertToDB(DBModel& record, int classtype) {
  // Because the mutex is recursive, a thread already inside a synchronous operation may start
  // another without blocking itself. Other threads wait until it finishes.
  std::lock_guard<std::recursive_mutex> lock(syncMutex_);
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return false;
  const bool inserted = table->insert(record);
  table->close();
  return inserted;
}

void DataFactory::updateToDB(const DBModel& record, int classtype) {
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return;
  table->inQueue([&] { (void)table->update(record); });
  table->close();
}

bool DataFactory::syncUpdateToDB(const DBModel& record, int classtype) {
  std::lock_guard<std::recursive_mutex> lock(syncMutex_);
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return false;
  const bool updated = table->update(record);
  table->close();
  return updated;
}

void DataFactory::deleteToDB(const DBModel& record, int classtype) {
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return;
  table->inQueue([&] { (void)table->remove(record); });
  table->close();
}

bool DataFactory::syncDeleteToDB(const DBModel& record, int classtype) {
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return false;
  const bool deleted = table->remove(record);
  table->close();
  return deleted;
}

void DataFactory::clearTableData(int classtype) {
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return;
  table->inQueue([&] {
    if (table->clear()) Loger::log("删除全部数据");
  });
  table->close();
}

void DataFactory::deleteWhereData(const Where& where, int classtype) {
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return;
  table->inQueue([&] {
    if (table->deleteWhere(where)) Loger::log("删除成功");
  });
  table->close();
}

void DataFactory::searchWhere(const Where& where, const std::optional<std::string>& orderBy,
                              int offset, int count, int classtype, const Callback& callback) {
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return;
  // The callback runs inside the queued work while the connection is still open. It receives an
  // empty list when the search fails.
  table->inQueue([&] { callback(table->search(where, orderBy, offset, count)); });
  table->close();
}

std::optional<DataFactory::Records> DataFactory::syncSearchWhere(
    const Where& where, const std::optional<std::string>& orderBy, int offset, int count,
    int classtype) {
  std::lock_guard<std::recursive_mutex> lock(syncMutex_);
  std::unique_ptr<DBTable> table = Factory(classtype);
  // nullopt is returned only for an unknown class type or one without a record class; a failed
  // search still answers a list, possibly empty.
  if (!table) return std::nullopt;
  Records records = table->search(where, orderBy, offset, count);
  table->close();
  return records;
}

void DataFactory::rawSql(const std::string& sql, int classtype, const Callback& callback) {
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return;
  table->inQueue([&] { callback(table->rawSql(sql)); });
  table->close();
}

std::optional<DataFactory::Records> DataFactory::syncRawSql(const std::string& sql,
                                                            int classtype) {
  std::unique_ptr<DBTable> table = Factory(classtype);
  if (!table) return std::nullopt;
  Records records = table->rawSql(sql);
  table->close();
  return records;
}

}  // namespace jq
