/*
 * A snapshot is written only when JQ_SNAPSHOT_DIR is set and not empty, so runs without it pass.
 */
#include "testing/KeptSnapshot.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ui/Snapshot.h"

namespace jqtest {

bool keepSnapshot(const std::vector<plat::ui::View*>& roots, const std::string& name) {
  const char* folder = std::getenv("JQ_SNAPSHOT_DIR");
  if (folder == nullptr || *folder == '\0') return true;
  std::error_code error;
  // A folder that cannot be made fails the call before anything is rendered.
  std::filesystem::create_directories(folder, error);
  return !error && plat::ui::snapshot(roots, std::filesystem::path(folder) / (name + ".png"), 2);
}

}  // namespace jqtest
