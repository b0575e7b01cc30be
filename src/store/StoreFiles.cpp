/*
 * Decides each account's store file path and brings store files up to date from resource SQL
 * scripts. getRealDBPath builds the per-account path and, through UpgradedStorePaths, runs
 * upgradeDataBase on a path's first use. upgradeDataBase reads the "dbver" version from
 * tab_version, runs only the script sections numbered above it, and writes the version reached. A
 * "cmd:overwrite database" line swaps the store for its resource copy through resourceCopyPath and
 * placeResourceCopy, then continues on the reopened file. upgradeDataBases does the same at
 * start-up for each store listed in setting.plist.
 */
#include "store/StoreFiles.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <system_error>
#include <thread>

#include "foundation/AppContext.h"
#include "foundation/PropertyList.h"
#include "foundation/Sandbox.h"
#include "foundation/SystemLog.h"
#include "foundation/Text.h"
#include "foundation/UserDefaults.h"
#include "link/StringFormat.h"
#include "link/dm.h"
#include "store/DataFactory.h"
#include "store/JQ_DBConn.h"
#include "store/UpgradedStorePaths.h"

namespace jq {
namespace {

// With an organisation id below this value, getRealDBPath keeps the shared, unsuffixed path.
constexpr int kFirstAccountOrganisation = 10;
// tab_version holds type/value text pairs; only the 'dbver' row is read or written here.
constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS tab_version "
    "(id INTEGER PRIMARY KEY AUTOINCREMENT, type TEXT, value TEXT)";
constexpr const char* kVersionUpdate = "UPDATE tab_version SET value=?  WHERE type='dbver'";
constexpr const char* kVersionInsert = "INSERT INTO tab_version (type, value) VALUES ('dbver', ?)";

// This folder holds the upgrade scripts, setting.plist and the resource copies of stores.
std::filesystem::path resourceFolder() {
  return plat::AppContext::current().sandbox().resourcePath();
}

void logSqlError(const std::string& sql, const std::string& error) {
  plat::systemLog("[utils upgradeDataBase] SQL:( " + sql + " ) Error: " + error);
}

// The version the store has reached: the "dbver" row of tab_version, 0 without one.
int storedVersion(SqliteDatabase& db) {
  std::map<std::string, std::string> values;
  if (auto select = db.prepare("SELECT * FROM tab_version")) {
    // The column check demands the id, type and value columns before each step. Column 1 is the
    // type and column 2 the value, with NULL read as "". When several rows share a type, the last
    // one wins. A missing table makes prepare fail, which leaves the version at 0.
    while (select->columnCount() >= 3 && select->step() == SqliteStatement::Step::Row) {
      values[select->columnText(1).value_or("")] = select->columnText(2).value_or("");
    }
  }
  const auto found = values.find("dbver");
  return found == values.end() ? 0 : plat::textIntValue(found->second);
}

// Records `version`; a store without the row (or the table) gets them, so its sections do not
// run again in every process.
void writeVersion(SqliteDatabase& db, int version) {
  std::string error;
  // The table is created first so that a store which never had it gets one. On failure this is
  // only logged, and the prepare below then fails and logs too.
  if (!db.exec(kVersionTable, &error)) logSqlError(kVersionTable, error);
  auto update = db.prepare(kVersionUpdate, &error);
  if (!update) return logSqlError(kVersionUpdate, error);
  update->bind(1, version);
  if (update->step() == SqliteStatement::Step::Error) {
    return logSqlError(kVersionUpdate, update->error());
  }
  // SQLite counts every row the UPDATE matched, even when the value is unchanged, so zero changes
  // means there was no 'dbver' row and one is inserted.
  if (db.changes() > 0) return;
  auto insert = db.prepare(kVersionInsert, &error);
  if (!insert) return logSqlError(kVersionInsert, error);
  insert->bind(1, version);
  if (insert->step() == SqliteStatement::Step::Error) logSqlError(kVersionInsert, insert->error());
}

}  // namespace

std::string StoreFiles::getRealDBPath(const std::string& path, const std::string& scriptName) {
  plat::AppContext& context = plat::AppContext::current();
  const std::shared_ptr<UpgradedStorePaths> upgraded = context.singleton<UpgradedStorePaths>();
  const std::string phone = context.userDefaults().string("phoneNumber").value_or("");
  const int64_t organisation = context.userDefaults().integer("loginorgid");
  if (phone.empty() || organisation < kFirstAccountOrganisation) return path;

  const std::string realPath = path + "-" + phone + "@" + std::to_string(organisation) + ".db";
  // The lambda captures by reference; realPath serves both as the key for upgradeOnce and as the
  // store to upgrade.
  upgraded->upgradeOnce(realPath, [&] {
    const std::string scriptPath = (resourceFolder() / scriptName).string();
    plat::systemLog("getRealDBPath:" + path + ", update:" + scriptPath);
    plat::systemLog("RealPath:" + realPath);
    // The factory's tables are created before upgradeDataBase, so the script runs against a file
    // that already has them.
    if (realPath.find("JQCall.db") != std::string::npos) {
      // A new account file gets every object-store table before its script runs.
      const std::shared_ptr<DataFactory> factory = DataFactory::shardDataFactory();
      factory->forgetCreatedTables();
      factory->CreateDataBase();
      factory->CreateTable();
    }
    upgradeDataBase(realPath, scriptPath);
  });
  return realPath;
}

void StoreFiles::upgradeDataBase(const std::string& storePath,
                                 const std::optional<std::string>& scriptPath) {
  plat::systemLog("upgradeDataBase:" + storePath +
                  " updateScriptSQL:" + scriptPath.value_or("(null)"));
  // Each call uses its own connection, set to `storePath`. The file is created when missing, so a
  // new account store starts at version 0.
  JQ_DBConn conn;
  conn.setFilePath(storePath);
  if (!conn.createDatabaseIfNeeded()) {
    plat::systemLog("##createDatabaseIfNeeded error.");
    return;
  }
  SqliteDatabase* db = conn.openDB();
  if (!db) {
    plat::systemLog("##openDB error.");
    return;
  }
  int version = storedVersion(*db);

  // With no script path, db_update.sql in the resources folder is used.
  const std::string script = scriptPath.value_or((resourceFolder() / "db_update.sql").string());
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    plat::systemLog("## Error: cannot open upgrade sql file:" + script);
    return;
  }
  // Example: stored version 3 and headers --1, --2, --4, --5. Sections 1 and 2 are skipped,
  // sections 4 and 5 run, and 5 is recorded. Lines before the first header never run. Once
  // running, it stays set, so a lower header that comes later still runs its lines without
  // lowering the version.
  bool running = false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("--")) {
      // The section number is parsed from the text after "--", so "--7" reads as 7.
      const int section = plat::textIntValue(std::string_view(line).substr(2));
      plat::systemLog(stringWithFormat("VER = %d,%d", section, version));
      if (section > version) {
        running = true;
        version = section;
      }
      continue;
    }
    if (!running) continue;
    plat::systemLog("sql====" + line);
    if (line.starts_with("cmd:overwrite database")) {
      // The store is replaced only by a copy that is really there; otherwise it is kept and its
      // version left alone, so the next process tries again.
      const std::string copy = resourceCopyPath(storePath);
      plat::systemLog("fromDB = " + copy + "," + storePath);
      std::error_code ignored;
      if (!std::filesystem::exists(copy, ignored)) {
        plat::systemLog("No resource file: " + copy);
        return;
      }
      // The connection is closed before the file is replaced and reopened afterwards, so the lines
      // after the command run on the copy. Each early return here skips writeVersion.
      conn.closeDB();
      std::string error;
      if (!placeResourceCopy(storePath, &error)) {
        plat::systemLog("Failed to create writable database file with message '" + error + "'.");
        return;
      }
      db = conn.openDB();
      if (!db) {
        plat::systemLog("##openDB error.");
        return;
      }
      continue;
    }
    std::string error;
    // Each line is executed on its own, so a statement split across lines runs in failing pieces.
    // A failure is only logged, and the rest of the section still runs.
    if (!db->exec(line, &error)) logSqlError(line, error);
  }
  in.close();
  // The version is written even when nothing ran. A store without the row then records its current
  // version, 0 for a new store.
  writeVersion(*db, version);
  conn.closeDB();
  plat::systemLog(running ? "database upgrade over." : "database not need upgrade.");
}

void StoreFiles::upgradeDataBases() {
  const std::optional<nlohmann::ordered_json> setting =
      plat::readPropertyList(resourceFolder() / "setting.plist");
  plat::systemLog("setting.plist: " + (setting ? setting->dump() : std::string("(null)")));
  const std::shared_ptr<DataFactory> factory = DataFactory::shardDataFactory();
  // The object store's tables are created first, even when setting.plist is missing or malformed.
  factory->CreateDataBase();
  factory->CreateTable();
  if (!setting || !setting->is_object()) return;
  const auto list = setting->find("upgradeDB");
  if (list == setting->end() || !list->is_array()) return;
  const std::filesystem::path documents = dm::getInstance()->documentFolderPath;
  // db_path is taken relative to the documents folder and upgrade_script_path relative to the
  // resources folder. An entry lacking either as a string is skipped.
  for (const nlohmann::ordered_json& entry : *list) {
    if (!entry.is_object()) continue;
    const auto store = entry.find("db_path");
    const auto script = entry.find("upgrade_script_path");
    if (store == entry.end() || !store->is_string()) continue;
    if (script == entry.end() || !script->is_string()) continue;
    upgradeDataBase((documents / store->get<std::string>()).string(),
                    (resourceFolder() / script->get<std::string>()).string());
  }
}

std::string StoreFiles::resourceCopyPath(const std::string& storePath) {
  const std::string name = std::filesystem::path(storePath).filename().string();
  return (resourceFolder() / name.substr(0, name.find('-'))).string();
}

bool StoreFiles::placeResourceCopy(const std::string& storePath, std::string* error) {
  const std::filesystem::path target = storePath;
  std::filesystem::path copying = target;
  // The temporary name carries a hash of the thread id, so two threads placing the same store do
  // not write the same temporary file.
  copying += ".copying-" + std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  std::error_code failure;
  std::filesystem::copy_file(resourceCopyPath(storePath), copying,
                             std::filesystem::copy_options::overwrite_existing, failure);
  // The rename runs only after a complete copy and replaces the target, so the old store is never
  // left half-written.
  if (!failure) std::filesystem::rename(copying, target, failure);
  if (!failure) return true;
  std::error_code ignored;
  // On failure the temporary file is removed and its removal error ignored; the reported reason is
  // the copy or rename failure.
  std::filesystem::remove(copying, ignored);
  if (error) *error = failure.message();
  return false;
}

}  // namespace jq
