// make_store_copy: builds a store's resource copy from its schema file at build time, and refuses
// a schema whose 'dbver' is not the highest section of the store's upgrade script (a copy behind
// its script would rerun sections on every new store; one ahead would skip them on old ones).
//   make_store_copy SCHEMA.sql UPGRADE_SCRIPT.sql OUTPUT
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "foundation/Text.h"
#include "store/SqliteDatabase.h"

namespace {

std::optional<std::string> readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The highest "--N" marker, read as the upgrade reads it.
std::optional<int> highestSection(const std::filesystem::path& script) {
  std::ifstream in(script, std::ios::binary);
  if (!in) return std::nullopt;
  int highest = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("--")) highest = std::max(highest, plat::textIntValue(line.substr(2)));
  }
  return highest;
}

std::optional<int> storedVersion(jq::SqliteDatabase& db) {
  auto select = db.prepare("SELECT value FROM tab_version WHERE type='dbver'");
  if (!select || select->step() != jq::SqliteStatement::Step::Row) return std::nullopt;
  return plat::textIntValue(select->columnText(0).value_or(""));
}

int fail(const std::string& message) {
  std::fprintf(stderr, "make_store_copy: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: make_store_copy SCHEMA.sql UPGRADE_SCRIPT.sql OUTPUT");
  const std::filesystem::path schemaPath = argv[1];
  const std::filesystem::path scriptPath = argv[2];
  const std::filesystem::path output = argv[3];

  const std::optional<std::string> schema = readText(schemaPath);
  if (!schema) return fail("cannot read " + schemaPath.string());
  const std::optional<int> section = highestSection(scriptPath);
  if (!section) return fail("cannot read " + scriptPath.string());

  // Built beside the output and renamed over it, so an interrupted build leaves no half copy.
  std::filesystem::path building = output;
  building += ".building";
  std::error_code ignored;
  std::filesystem::remove(building, ignored);
  {
    std::string error;
    auto db = jq::SqliteDatabase::open(building, &error);
    if (!db) return fail(building.string() + ": " + error);
    if (!db->exec(*schema, &error)) {
      std::filesystem::remove(building, ignored);
      return fail(schemaPath.string() + ": " + error);
    }
    const std::optional<int> version = storedVersion(*db);
    if (version != section) {
      std::filesystem::remove(building, ignored);
      return fail(schemaPath.string() + ": 'dbver' is " +
                  (version ? std::to_string(*version) : std::string("missing")) + " but " +
                  scriptPath.filename().string() + " reaches section " + std::to_string(*section));
    }
  }
  std::error_code error;
  std::filesystem::rename(building, output, error);
  if (error) return fail(output.string() + ": " + error.message());
  return 0;
}
