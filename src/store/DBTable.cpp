/*
 * Maps one class type's records onto a SQLite table. The constructor makes a prototype record and
 * keeps its storable columns, which fix the order of the table's columns and of every statement's
 * values. Writes go through run(), and reads go through query(), which builds a fresh record per
 * row and fills it by column name. Where dictionaries become parameterised conditions in
 * makeWhere, whose values are pointers into the caller's JSON. Only createTable goes through the
 * queue's sync; the other statements use the queue's database directly on the calling thread.
 */
#include "store/DBTable.h"

#include <map>
#include <typeinfo>

#include "link/Loger.h"

namespace jq {
namespace {

constexpr const char* kFile = "src/store/DBTable.cpp";

// Only Integer and Float get numeric column types; lists and nested records are kept as text, and
// Unstored never arrives here because the constructor drops it.
const char* sqlType(DBColumnType type) {
  switch (type) {
    case DBColumnType::Integer:
      return "integer";
    case DBColumnType::Float:
      return "float";
    case DBColumnType::Text:
    case DBColumnType::TextList:
    case DBColumnType::Object:
    case DBColumnType::Unstored:
      break;
  }
  return "text";
}

void bindValue(SqliteStatement& statement, int index, const DBValue& value) {
  if (const auto* i = std::get_if<int64_t>(&value)) {
    statement.bind(index, *i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    statement.bind(index, *d);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    statement.bind(index, std::string_view(*s));
  } else {
    statement.bindNull(index);
  }
}

// Booleans bind as 1 or 0 and unsigned integers as int64_t; null, arrays and objects bind NULL,
// though makeWhere only passes scalars.
void bindJson(SqliteStatement& statement, int index, const nlohmann::ordered_json& value) {
  if (value.is_string()) {
    statement.bind(index, std::string_view(value.get_ref<const std::string&>()));
  } else if (value.is_number_float()) {
    statement.bind(index, value.get<double>());
  } else if (value.is_number_unsigned()) {
    statement.bind(index, static_cast<int64_t>(value.get<uint64_t>()));
  } else if (value.is_number_integer()) {
    statement.bind(index, value.get<int64_t>());
  } else if (value.is_boolean()) {
    statement.bind(index, int64_t{value.get<bool>() ? 1 : 0});
  } else {
    statement.bindNull(index);
  }
}

bool isScalar(const nlohmann::ordered_json& value) {
  return value.is_string() || value.is_number() || value.is_boolean();
}

// Lets search treat an order text made only of blanks as no ordering.
bool isBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

// Calls make unconditionally, so the entry must be one of those that has a record factory.
DBTable::DBTable(const ClasstypeEntry& entry, std::shared_ptr<DatabaseQueue> queue)
    : entry_(entry), queue_(std::move(queue)), prototype_(entry.make()) {
  for (const DBColumn& column : prototype_->columns()) {
    if (column.type == DBColumnType::Unstored) {
      Loger::warningAt(kFile, __LINE__, "%s.%s has a type the store does not keep",
                       entry_.recordClass, column.name.c_str());
      continue;
    }
    // These are pointers into the list that columns() returns; AddressBookModel's list, for one,
    // is a function-local static, so the pointers stay valid.
    columns_.push_back(&column);
  }
}

bool DBTable::createTable() {
  std::string definitions;
  for (const DBColumn* column : columns_) {
    if (!definitions.empty()) definitions += ",";
    definitions += column->name + " " + sqlType(column->type);
  }
  // IF NOT EXISTS leaves an existing table untouched even if its columns differ. For
  // AddressBookModel the definitions read "searchID integer,gid integer,jqid integer,name
  // text,...".
  const std::string sql = "CREATE TABLE IF NOT EXISTS " + getTableName() + "(" + definitions + ")";
  Loger::log("createTable = %s", sql.c_str());
  bool created = false;
  // Runs inside the queue's sync; without a queue nothing runs and the result stays false.
  inQueue([&] { created = run(sql, {}, {}); });
  return created;
}

bool DBTable::insert(DBModel& record) {
  if (!acceptsRecord(record, "insert")) return false;
  std::string names;
  std::string marks;
  std::vector<DBValue> values;
  for (const DBColumn* column : columns_) {
    names += (names.empty() ? "" : ",") + column->name;
    marks += marks.empty() ? "?" : ",?";
    values.push_back(column->get(record));
  }
  const bool inserted = run("insert into " + getTableName() + "(" + names + ") values(" + marks + ")",
                            values, {});
  // On success the new rowid is kept so that later update and remove match by rowid; a failed
  // insert resets it to 0.
  record.rowid = inserted ? queue_->database()->lastInsertRowid() : 0;
  if (!inserted) Loger::errAt(kFile, __LINE__, "database insert fail %s", record.className());
  return inserted;
}

bool DBTable::update(const DBModel& record) {
  if (!acceptsRecord(record, "update")) return false;
  std::string sets;
  std::vector<DBValue> values;
  for (const DBColumn* column : columns_) {
    sets += " " + column->name + "=?,";
    values.push_back(column->get(record));
  }
  sets.pop_back();
  std::string sql = "update " + getTableName() + " set " + sets;
  // Without a rowid, the row is matched by the key column, whose value is appended after the set
  // values; an AddressBookModel thus binds 32 set values plus the key, 33 in all. Every row
  // sharing that key is updated.
  if (record.rowid < 1) {
    sql += " where " + record.primaryKey + "=?";
    for (const DBColumn* column : columns_) {
      if (column->name == record.primaryKey) values.push_back(column->get(record));
    }
  } else {
    sql += " where rowid=?";
    values.emplace_back(record.rowid);
  }
  const bool updated = run(sql, values, {});
  if (!updated) {
    Loger::errAt(kFile, __LINE__, "database update fail %s rowid=%lld", record.className(),
                 static_cast<long long>(record.rowid));
  }
  return updated;
}

bool DBTable::remove(const DBModel& record) {
  if (!acceptsRecord(record, "delete")) return false;
  // A stored rowid wins; otherwise rows are deleted by the key column's value, the same way update
  // matches them.
  if (record.rowid > 0) {
    return run("DELETE FROM " + getTableName() + " where rowid=?", {DBValue(record.rowid)}, {});
  }
  for (const DBColumn* column : columns_) {
    if (column->name == record.primaryKey) {
      return run("DELETE FROM " + getTableName() + " where " + record.primaryKey + "=?",
                 {column->get(record)}, {});
    }
  }
  return false;
}

bool DBTable::deleteWhere(const nlohmann::ordered_json& where) {
  const std::optional<Where> clause = makeWhere(where);
  // A malformed where (not a dictionary, an unknown key, or a non-scalar value) is refused before
  // any SQL runs. A null where, or one whose arrays are all empty, gives an empty condition and is
  // refused below.
  if (!clause) return false;
  if (clause->text.empty()) {
    // Never widen an empty condition into deleting every row.
    Loger::errAt(kFile, __LINE__, "delete from %s refused: no condition", entry_.tableName);
    return false;
  }
  return run("DELETE FROM " + getTableName() + " where " + clause->text, {}, clause->values);
}

// Unlike deleteWhere, this deletes every row with no condition.
bool DBTable::clear() { return run("DELETE FROM " + getTableName(), {}, {}); }

DBTable::Records DBTable::search(const nlohmann::ordered_json& where,
                                 const std::optional<std::string>& orderBy, int offset,
                                 int count) {
  const std::optional<Where> clause = makeWhere(where);
  if (!clause) return {};
  // rowid is selected first because query reads column 0 as each record's rowid.
  std::string sql = "select rowid,* from " + getTableName() + " ";
  if (!clause->text.empty()) sql += " where " + clause->text;
  // The order text is pasted into the statement as given, unlike the where values.
  if (orderBy && !isBlank(*orderBy)) sql += " order by " + *orderBy + " ";
  // LIMIT and OFFSET are bound after the where values, matching their place in the text; per
  // SQLite, a negative count means no limit.
  sql += " limit ? offset ? ";
  return query(sql, {DBValue(int64_t{count}), DBValue(int64_t{offset})}, clause->values);
}

DBTable::Records DBTable::rawSql(const std::string& sql) {
  // The statement takes no parameters; since query reads column 0 as the rowid, the statement
  // should select rowid first, as search does.
  return query(replaceAll(sql, "#TABLE#", getTableName()), {}, {});
}

void DBTable::inQueue(const std::function<void()>& work) {
  if (queue_) queue_->sync([&](SqliteDatabase&) { work(); });
}

void DBTable::close() {
  if (queue_) queue_->close();
}

bool DBTable::isColumn(const std::string& name) const {
  for (const DBColumn* column : columns_) {
    if (column->name == name) return true;
  }
  return false;
}

std::optional<DBTable::Where> DBTable::makeWhere(const nlohmann::ordered_json& where) const {
  Where clause;
  // A null where means no condition: an empty text and no values.
  if (where.is_null()) return clause;
  if (!where.is_object()) {
    Loger::errAt(kFile, __LINE__, "%s: where is not a dictionary", entry_.tableName);
    return std::nullopt;
  }
  // Example: {"gid":3,"jqid":[1,2]} gives " gid = ?  and (jqid = ? or jqid = ?) " with values 3, 1
  // and 2 in that order.
  for (const auto& [key, value] : where.items()) {
    // Keys are written into the statement text, so each must be a stored column.
    if (!isColumn(key)) {
      Loger::errAt(kFile, __LINE__, "%s: where key %s is not a column", entry_.tableName,
                   key.c_str());
      return std::nullopt;
    }
    if (isScalar(value)) {
      clause.text += (clause.text.empty() ? " " : " and ") + key + " = ? ";
      // Stores a pointer into where, so the JSON must outlive the statement that binds it.
      clause.values.push_back(&value);
      continue;
    }
    if (!value.is_array()) {
      Loger::errAt(kFile, __LINE__, "%s: where value of %s is not a text or number",
                   entry_.tableName, key.c_str());
      return std::nullopt;
    }
    // An empty array adds no condition for that key, rather than matching nothing.
    if (value.empty()) continue;
    // Bracketed, so the alternatives never escape the other conditions.
    std::string group;
    for (const auto& element : value) {
      if (!isScalar(element)) {
        Loger::errAt(kFile, __LINE__, "%s: where value of %s is not a text or number",
                     entry_.tableName, key.c_str());
        return std::nullopt;
      }
      group += (group.empty() ? "" : " or ") + key + " = ?";
      clause.values.push_back(&element);
    }
    clause.text += (clause.text.empty() ? " (" : " and (") + group + ") ";
  }
  return clause;
}

bool DBTable::acceptsRecord(const DBModel& record, const char* operation) const {
  const DBModel& prototype = *prototype_;
  // Compares exact dynamic types, so a subclass of the record class is refused as well.
  if (typeid(record) != typeid(prototype)) {
    Loger::errAt(kFile, __LINE__, "%s: a %s is not a %s", operation, record.className(),
                 entry_.recordClass);
    return false;
  }
  // The key name is written into the statement, so it must be one of the table's columns.
  if (record.rowid < 1 && !isColumn(record.primaryKey)) {
    Loger::errAt(kFile, __LINE__, "%s %s: key %s is not a column", operation, record.className(),
                 record.primaryKey.c_str());
    return false;
  }
  return true;
}

bool DBTable::run(const std::string& sql, const std::vector<DBValue>& values,
                  const std::vector<const nlohmann::ordered_json*>& whereValues) {
  SqliteDatabase* db = queue_ ? queue_->database() : nullptr;
  if (!db) return false;
  std::string error;
  auto statement = db->prepare(sql, &error);
  if (!statement) {
    Loger::errAt(kFile, __LINE__, "database error %s in: %s", error.c_str(), sql.c_str());
    return false;
  }
  int index = 1;
  // Own values are numbered first, then the where values, matching statements whose conditions
  // come last.
  for (const DBValue& value : values) bindValue(*statement, index++, value);
  for (const auto* value : whereValues) bindJson(*statement, index++, *value);
  // Steps only once, and only an error counts as failure, so a statement that yields a row still
  // returns true.
  if (statement->step() == SqliteStatement::Step::Error) {
    Loger::errAt(kFile, __LINE__, "database error %s in: %s", statement->error().c_str(),
                 sql.c_str());
    return false;
  }
  return true;
}

DBTable::Records DBTable::query(const std::string& sql, const std::vector<DBValue>& values,
                                const std::vector<const nlohmann::ordered_json*>& whereValues) {
  SqliteDatabase* db = queue_ ? queue_->database() : nullptr;
  if (!db) return {};
  std::string error;
  auto statement = db->prepare(sql, &error);
  if (!statement) {
    Loger::errAt(kFile, __LINE__, "database error %s in: %s", error.c_str(), sql.c_str());
    return {};
  }
  // Where values follow the caller's own values in the text.
  int index = 1;
  // Unlike run, the where values are numbered first here, because search puts LIMIT and OFFSET
  // after the condition.
  for (const auto* value : whereValues) bindJson(*statement, index++, *value);
  for (const DBValue& value : values) bindValue(*statement, index++, value);

  std::map<std::string, int> positions;
  // Iterating from the last column down lets the lowest index win when two result columns share a
  // name.
  for (int i = statement->columnCount() - 1; i >= 0; --i) positions[statement->columnName(i)] = i;

  Records records;
  for (;;) {
    const SqliteStatement::Step step = statement->step();
    if (step == SqliteStatement::Step::Done) return records;
    if (step == SqliteStatement::Step::Error) {
      Loger::errAt(kFile, __LINE__, "database error %s in: %s", statement->error().c_str(),
                   sql.c_str());
      // An error partway through drops the rows already read and returns none.
      return {};
    }
    std::shared_ptr<DBModel> record = entry_.make();
    record->rowid = statement->columnInt64(0);
    for (const DBColumn* column : columns_) {
      const auto found = positions.find(column->name);
      // Columns absent from the result, or without a setter, keep the value that make gave them.
      if (found == positions.end() || !column->set) continue;
      const int at = found->second;
      // A NULL cell clears the field: 0 for numbers, absent for texts and lists.
      if (statement->columnIsNull(at)) {
        column->set(*record, DBValue());
      } else if (column->type == DBColumnType::Integer || column->type == DBColumnType::Float) {
        // Both numeric kinds are read as a double; Integer setters then truncate and clamp to
        // int's range, so 7.9 becomes 7.
        column->set(*record, statement->columnDouble(at));
      } else {
        // Text and TextList cells are read as text; a list is split back by splitTextList.
        column->set(*record, statement->columnText(at).value_or(std::string()));
      }
    }
    records.push_back(std::move(record));
  }
}

}  // namespace jq
