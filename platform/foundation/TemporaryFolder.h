// TemporaryFolder: a fresh folder under the system's temporary directory, removed with all it
// holds when the object goes. For homes of test, fuzz and benchmark clients; ends the process
// when no folder can be made, since nothing can run without one.
#pragma once

#include <filesystem>
#include <string_view>

namespace plat {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace plat
