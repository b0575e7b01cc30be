/*
 * Thin owning wrappers over the SQLite C API. SqliteDatabase::open yields a connection with a busy
 * timeout, and prepare hands out SqliteStatement objects tied to that connection's handle, which
 * they use for error messages. A statement is driven by bind, step until Done, then reset before
 * reuse. Transaction wraps BEGIN IMMEDIATE, COMMIT and ROLLBACK on one connection through exec.
 */
#include "store/SqliteDatabase.h"

#include <sqlite3.h>

namespace jq {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

void SqliteStatement::bind(int index, int64_t value) { sqlite3_bind_int64(statement_, index, value); }

void SqliteStatement::bind(int index, double value) { sqlite3_bind_double(statement_, index, value); }

void SqliteStatement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view may go out of scope as soon
  // as bind returns.
  sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::bind(int index, plat::ByteView blob) {
  sqlite3_bind_blob64(statement_, index, blob.data(), blob.size(), SQLITE_TRANSIENT);
}

void SqliteStatement::bindNull(int index) { sqlite3_bind_null(statement_, index); }

// Any result other than a row or the end, such as busy past the timeout or a constraint failure,
// stores the connection's current message in error_ for error().
SqliteStatement::Step SqliteStatement::step() {
  switch (sqlite3_step(statement_)) {
    case SQLITE_ROW:
      return Step::Row;
    case SQLITE_DONE:
      return Step::Done;
    default:
      error_ = sqlite3_errmsg(db_);
      return Step::Error;
  }
}

// Clearing the bindings sets every parameter back to NULL, so a value bound for one run cannot
// carry over into the next.
void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(statement_); }

std::string SqliteStatement::columnName(int column) const {
  const char* name = sqlite3_column_name(statement_, column);
  return name != nullptr ? name : "";
}

bool SqliteStatement::columnIsNull(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

int64_t SqliteStatement::columnInt64(int column) const {
  return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::columnDouble(int column) const {
  return sqlite3_column_double(statement_, column);
}

// The length comes from sqlite3_column_bytes, called after the text itself, so embedded NUL bytes
// survive the copy.
std::optional<std::string> SqliteStatement::columnText(int column) const {
  const auto* text = sqlite3_column_text(statement_, column);
  if (text == nullptr) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(text),
                     static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

// SQLite gives a null pointer both for NULL and for a zero-length blob, so both come back as empty
// Bytes.
plat::Bytes SqliteStatement::columnBlob(int column) const {
  const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(statement_, column));
  const int size = sqlite3_column_bytes(statement_, column);
  return data != nullptr ? plat::Bytes(data, data + size) : plat::Bytes();
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& file,
                                                     std::string* error) {
  sqlite3* db = nullptr;
  // Even a failed open may leave a handle in db. Its message is read and the handle is closed
  // before returning; closing a null handle does nothing.
  const int result = sqlite3_open_v2(file.c_str(), &db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (result != SQLITE_OK) {
    if (error != nullptr) *error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result);
    sqlite3_close(db);
    return nullptr;
  }
  // The busy timeout is set only on a connection that opened.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close_v2(db_); }

bool SqliteDatabase::exec(const std::string& sql, std::string* error) {
  char* message = nullptr;
  const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  // The message buffer is allocated by SQLite and must be freed with sqlite3_free. `error` is
  // written only on failure.
  if (result != SQLITE_OK && error != nullptr) *error = message != nullptr ? message : sqlite3_errstr(result);
  sqlite3_free(message);
  return result == SQLITE_OK;
}

std::unique_ptr<SqliteStatement> SqliteDatabase::prepare(std::string_view sql, std::string* error) {
  sqlite3_stmt* statement = nullptr;
  // The length is passed explicitly, so the view need not end in NUL. Only the first statement in
  // the text is compiled, and any text after it is ignored.
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    if (error != nullptr) *error = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return nullptr;
  }
  return std::unique_ptr<SqliteStatement>(new SqliteStatement(db_, statement));
}

int64_t SqliteDatabase::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_); }

// This is the row count of the latest INSERT, UPDATE or DELETE on this connection; writeVersion
// uses it to tell whether the UPDATE found its row.
int SqliteDatabase::changes() const { return sqlite3_changes(db_); }

SqliteDatabase::Transaction::Transaction(SqliteDatabase& db)
    : db_(db), open_(db.exec("BEGIN IMMEDIATE")) {}

SqliteDatabase::Transaction::~Transaction() {
  if (open_) (void)db_.exec("ROLLBACK");
}

bool SqliteDatabase::Transaction::commit() {
  if (!open_) return false;
  // open_ is cleared before COMMIT runs. A second commit() therefore answers false, and the
  // destructor never rolls back afterwards, whatever COMMIT returned.
  open_ = false;
  return db_.exec("COMMIT");
}

}  // namespace jq
