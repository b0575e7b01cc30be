/*
 * Runs one SQL statement on a chat store over a connection opened and closed within the call,
 * binding values by position and reporting failure in an Outcome.
 */
#include "store/ChatStoreQuery.h"

#include <sqlite3.h>

#include "store/JQ_DBConn.h"

namespace jq {
namespace {

// Reads the code from the open connection, so it must run before closeDB.
ChatStoreQuery::Outcome failure(SqliteDatabase& db, std::string message) {
  return {false, sqlite3_errcode(db.handle()), std::move(message)};
}

}  // namespace

std::string ChatStoreQuery::text(const std::optional<std::string>& value) {
  return value.value_or("(null)");
}

ChatStoreQuery::Outcome ChatStoreQuery::exec(std::string_view sql,
                                             const std::vector<SqlValue>& values) const {
  return query(sql, values, [](const SqliteStatement&) {});
}

ChatStoreQuery::Outcome ChatStoreQuery::query(
    std::string_view sql, const std::vector<SqlValue>& values,
    const std::function<void(const SqliteStatement&)>& row) const {
  JQ_DBConn conn;
  conn.setFilePath(filePath_);
  SqliteDatabase* db = conn.openDB();
  if (db == nullptr) return {false, SQLITE_CANTOPEN, sqlite3_errstr(SQLITE_CANTOPEN)};
  std::string error;
  auto statement = db->prepare(sql, &error);
  if (!statement) {
    Outcome outcome = failure(*db, error);
    conn.closeDB();
    return outcome;
  }
  // Parameters are numbered from 1; std::visit picks the bind overload for the value's type.
  int index = 1;
  for (const SqlValue& value : values) {
    std::visit([&](const auto& v) { statement->bind(index, v); }, value);
    ++index;
  }
  Outcome outcome{true, SQLITE_OK, {}};
  for (;;) {
    const SqliteStatement::Step step = statement->step();
    if (step == SqliteStatement::Step::Row) {
      row(*statement);
      continue;
    }
    // Done and Error both end the loop; only Error replaces the successful outcome.
    if (step == SqliteStatement::Step::Error) outcome = failure(*db, statement->error());
    break;
  }
  // Finalized before closeDB so that no statement is left open when the connection closes.
  statement.reset();
  conn.closeDB();
  return outcome;
}

}  // namespace jq
