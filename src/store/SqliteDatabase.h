// SqliteDatabase / SqliteStatement: one SQLite connection and its prepared statements, owned
// (closed and finalised when they go). Every connection waits up to five seconds for a busy
// store before a statement fails. Values are always bound, never formatted into SQL text.
// Failures answer false / nullptr with SQLite's message in `error`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Bytes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace jq {

class SqliteStatement {
 public:
  enum class Step { Row, Done, Error };

  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as in SQLite. Texts are copied.
  void bind(int index, int64_t value);
  void bind(int index, int value) { bind(index, static_cast<int64_t>(value)); }
  void bind(int index, double value);
  void bind(int index, std::string_view text);
  void bind(int index, const char* text) { bind(index, std::string_view(text)); }
  void bind(int index, plat::ByteView blob);
  void bindNull(int index);

  [[nodiscard]] Step step();
  // Ready to run again with new values.
  void reset();

  int columnCount() const;
  std::string columnName(int column) const;
  bool columnIsNull(int column) const;
  int64_t columnInt64(int column) const;
  int columnInt(int column) const { return static_cast<int>(columnInt64(column)); }
  double columnDouble(int column) const;
  // nullopt for NULL.
  std::optional<std::string> columnText(int column) const;
  plat::Bytes columnBlob(int column) const;

  const std::string& error() const noexcept { return error_; }

 private:
  friend class SqliteDatabase;
  SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

  sqlite3* db_;
  sqlite3_stmt* statement_;
  std::string error_;
};

class SqliteDatabase {
 public:
  static constexpr int kBusyTimeoutMs = 5000;

  // Opens (creating when missing) the file; nullptr with the reason when it cannot.
  [[nodiscard]] static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& file,
                                                            std::string* error = nullptr);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Runs SQL without values (schema, scripts); may hold several statements.
  [[nodiscard]] bool exec(const std::string& sql, std::string* error = nullptr);
  [[nodiscard]] std::unique_ptr<SqliteStatement> prepare(std::string_view sql,
                                                         std::string* error = nullptr);
  int64_t lastInsertRowid() const;
  int changes() const;
  sqlite3* handle() const noexcept { return db_; }

  // Commits when commit() was called, else rolls back when it goes.
  class Transaction {
   public:
    explicit Transaction(SqliteDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    [[nodiscard]] bool commit();

   private:
    SqliteDatabase& db_;
    bool open_;
  };

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}

  sqlite3* db_;
};

}  // namespace jq
