// StoreFiles: where each account's store files live and how they are brought up to date: the
// per-account path rule, the copy from the resources, and the upgrade scripts run once per path
// per process. (The UI kit's `utils` class offers these under the same names.)
#pragma once

#include <optional>
#include <string>

namespace jq {

class StoreFiles {
 public:
  // The path to use for store `path`: suffixed "-<phone>@<org>.db" for a signed-in account of an
  // organisation (upgraded by the resource script `scriptName` on its first use in the process),
  // else `path` unchanged.
  static std::string getRealDBPath(const std::string& path, const std::string& scriptName);
  // Runs the sections of the script above the store's version and records the version reached
  // (adding the "dbver" row when the store has none). An overwrite that cannot put the resource
  // copy in place keeps the store and stops without recording a version.
  static void upgradeDataBase(const std::string& storePath,
                              const std::optional<std::string>& scriptPath);
  // Start-up: the object store's tables, then every store listed under "upgradeDB" in the
  // resource "setting.plist".
  static void upgradeDataBases();
  // The resource copy of a store: its file name cut at the first "-", in the resources folder.
  static std::string resourceCopyPath(const std::string& storePath);
  // Puts the resource copy of `storePath` in its place: written beside it and renamed over it,
  // so a failed copy leaves the old store as it was. False with the reason in `error`.
  [[nodiscard]] static bool placeResourceCopy(const std::string& storePath, std::string* error);
};

}  // namespace jq
