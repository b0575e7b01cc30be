// SandboxFile: paths and small file helpers over the current client's sandbox. Paths are texts;
// folder names are joined with "/". Nothing throws: failures are logged or answered as
// false / nullopt.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Bytes.h"

namespace jq {

class SandboxFile {
 public:
  static std::string GetHomeDirectoryPath();
  static std::string GetDocumentPath();
  static std::string GetCachePath();
  static std::string GetLibraryPath();
  static std::string GetTmpPath();
  // The folder under Documents (or Caches), created with its parents; the path also when that
  // fails (logged "create dir error: ...").
  static std::string GetDirectoryForDocuments(const std::string& name);
  static std::string GetDirectoryForCaches(const std::string& name);
  // path + name, created with its parents.
  static std::string CreateList(const std::string& path, const std::string& name);
  // Written atomically as property lists.
  [[nodiscard]] static bool WriteFileArray(const nlohmann::ordered_json& array,
                                           const std::string& path);
  [[nodiscard]] static bool WriteFileDictionary(const nlohmann::ordered_json& dictionary,
                                                const std::string& path);
  [[nodiscard]] static bool IsFileExists(const std::string& path);
  static void DeleteFile(const std::string& path);
  // Every path below the folder, relative to it.
  static std::vector<std::string> GetSubpathsAtPath(const std::string& path);
  // Empties Documents/name, keeping (or creating) the folder itself.
  static void deleteAllForDocumentsDir(const std::string& name);
  [[nodiscard]] static std::optional<plat::Bytes> GetDataForPath(const std::string& path);
  [[nodiscard]] static std::optional<plat::Bytes> GetDataForResource(const std::string& name,
                                                                     const std::string& dir);
  [[nodiscard]] static std::optional<plat::Bytes> GetDataForDocuments(const std::string& name,
                                                                      const std::string& dir);
  static std::string GetPathForResource(const std::string& name);
  static std::string GetPathForResource(const std::string& name, const std::string& dir);
  static std::string GetPathForDocuments(const std::string& name);
  // Documents/dir/name; the folder is created when missing.
  static std::string GetPathForDocuments(const std::string& name, const std::string& dir);
  static std::string GetPathForCaches(const std::string& name);
  // Caches/dir/name; the folder is created when missing.
  static std::string GetPathForCaches(const std::string& name, const std::string& dir);
};

}  // namespace jq
