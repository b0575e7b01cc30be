// Sandbox: the folders of one client's home (Documents, Library, Caches, Preferences, tmp) and
// its read-only bundle. Accessors only compute paths; nothing here throws.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class Sandbox {
 public:
  // Creates the standard folders under `home` when they are missing.
  Sandbox(std::filesystem::path home, std::filesystem::path resources);

  const std::filesystem::path& homePath() const noexcept { return home_; }
  std::filesystem::path documentsPath() const { return home_ / "Documents"; }
  std::filesystem::path libraryPath() const { return home_ / "Library"; }
  std::filesystem::path cachesPath() const { return libraryPath() / "Caches"; }
  std::filesystem::path preferencesPath() const { return libraryPath() / "Preferences"; }
  std::filesystem::path tmpPath() const { return home_ / "tmp"; }
  const std::filesystem::path& resourcePath() const noexcept { return resources_; }
  // The user-defaults file of this client.
  std::filesystem::path preferencesFile() const;

  // The bundle's information values ("CFBundleShortVersionString" ...); nullopt when unknown.
  std::optional<std::string> bundleInfo(std::string_view key) const;

 private:
  std::filesystem::path home_;
  std::filesystem::path resources_;
};

}  // namespace plat
