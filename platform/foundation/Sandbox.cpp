/*
 * Derives a client's folders from a home and a resource path, creating the standard ones on
 * construction, and answers bundle-information lookups from a fixed built-in table.
 */
#include "foundation/Sandbox.h"

#include <array>
#include <system_error>
#include <utility>

#include "foundation/SystemLog.h"

namespace plat {
namespace {

// The client's version, as its bundle declares it.
constexpr std::string_view kShortVersion = "5.6.0215";

struct BundleEntry {
  std::string_view key;
  std::string_view value;
};

// Keys not listed here give nullopt from bundleInfo.
constexpr std::array kBundleInfo{
    BundleEntry{"CFBundleShortVersionString", kShortVersion},
};

}  // namespace

Sandbox::Sandbox(std::filesystem::path home, std::filesystem::path resources)
    : home_(std::move(home)), resources_(std::move(resources)) {
  // Library itself is created as the parent of Caches and Preferences; a failure is only logged,
  // so construction does not throw and the folder can still be missing.
  for (const auto& folder : {documentsPath(), cachesPath(), preferencesPath(), tmpPath()}) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) systemLog("sandbox: cannot create " + folder.string() + ": " + error.message());
  }
}

std::filesystem::path Sandbox::preferencesFile() const { return preferencesPath() / "jqclient.plist"; }

std::optional<std::string> Sandbox::bundleInfo(std::string_view key) const {
  for (const BundleEntry& entry : kBundleInfo) {
    if (entry.key == key) return std::string(entry.value);
  }
  return std::nullopt;
}

}  // namespace plat
