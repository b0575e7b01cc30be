/*
 * Resolves paths inside the app sandbox from the current AppContext, creates folders on demand,
 * and reads and writes files there. The Get…Path functions only answer paths. GetDirectoryFor…,
 * CreateList and the GetPathFor… forms that take a folder also create that folder, logging but not
 * failing when creation fails. Filesystem errors are caught through error codes and never thrown:
 * existence checks answer false, deletions stop quietly, and listings answer what they gathered.
 */
#include "store/SandboxFile.h"

#include <filesystem>
#include <system_error>

#include "foundation/AppContext.h"
#include "foundation/Files.h"
#include "foundation/PropertyList.h"
#include "foundation/Sandbox.h"
#include "link/Loger.h"

namespace jq {
namespace {

namespace fs = std::filesystem;

// The sandbox is read anew on each call, so a change of current context applies to the next path
// asked for.
const plat::Sandbox& sandbox() { return plat::AppContext::current().sandbox(); }

std::string join(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

std::string createFolder(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  // The path is returned whatever happened, so a caller may get a path to a folder that does not
  // exist.
  if (error) Loger::log("create dir error: %s", error.message().c_str());
  return path;
}

}  // namespace

std::string SandboxFile::GetHomeDirectoryPath() { return sandbox().homePath().string(); }
std::string SandboxFile::GetDocumentPath() { return sandbox().documentsPath().string(); }
std::string SandboxFile::GetCachePath() { return sandbox().cachesPath().string(); }
std::string SandboxFile::GetLibraryPath() { return sandbox().libraryPath().string(); }
std::string SandboxFile::GetTmpPath() { return sandbox().tmpPath().string(); }

std::string SandboxFile::GetDirectoryForDocuments(const std::string& name) {
  return createFolder(join(GetDocumentPath(), name));
}

std::string SandboxFile::GetDirectoryForCaches(const std::string& name) {
  return createFolder(join(GetCachePath(), name));
}

std::string SandboxFile::CreateList(const std::string& path, const std::string& name) {
  return createFolder(join(path, name));
}

bool SandboxFile::WriteFileArray(const nlohmann::ordered_json& array, const std::string& path) {
  // Anything other than an array is refused before any write; the dictionary form does the same
  // for anything other than an object.
  return array.is_array() && plat::writePropertyList(path, array);
}

bool SandboxFile::WriteFileDictionary(const nlohmann::ordered_json& dictionary,
                                      const std::string& path) {
  return dictionary.is_object() && plat::writePropertyList(path, dictionary);
}

bool SandboxFile::IsFileExists(const std::string& path) {
  std::error_code error;
  // An error while checking counts as the file not existing.
  return fs::exists(path, error);
}

void SandboxFile::DeleteFile(const std::string& path) {
  std::error_code error;
  // remove_all removes a folder together with everything in it, as well as a single file.
  if (fs::exists(path, error)) fs::remove_all(path, error);
}

std::vector<std::string> SandboxFile::GetSubpathsAtPath(const std::string& path) {
  std::vector<std::string> subpaths;
  std::error_code error;
  for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
       it.increment(error)) {
    // Paths are relative to `path`: for example, a/b/c.txt under a answers b/c.txt. The first
    // error ends the walk and keeps what was found so far.
    subpaths.push_back(fs::relative(it->path(), path, error).string());
  }
  return subpaths;
}

void SandboxFile::deleteAllForDocumentsDir(const std::string& name) {
  // The folder is created if it is missing, and only its contents are removed, one entry at a
  // time. An entry that fails to be removed is skipped.
  const std::string folder = GetDirectoryForDocuments(name);
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
  }
}

std::optional<plat::Bytes> SandboxFile::GetDataForPath(const std::string& path) {
  return plat::readFile(path);
}

std::optional<plat::Bytes> SandboxFile::GetDataForResource(const std::string& name,
                                                           const std::string& dir) {
  return plat::readFile(GetPathForResource(name, dir));
}

std::optional<plat::Bytes> SandboxFile::GetDataForDocuments(const std::string& name,
                                                            const std::string& dir) {
  // Unlike GetPathForDocuments with a folder, this does not create the folder.
  return plat::readFile(join(join(GetDocumentPath(), dir), name));
}

std::string SandboxFile::GetPathForResource(const std::string& name) {
  return join(sandbox().resourcePath().string(), name);
}

std::string SandboxFile::GetPathForResource(const std::string& name, const std::string& dir) {
  return join(join(sandbox().resourcePath().string(), dir), name);
}

std::string SandboxFile::GetPathForDocuments(const std::string& name) {
  return join(GetDocumentPath(), name);
}

std::string SandboxFile::GetPathForDocuments(const std::string& name, const std::string& dir) {
  return join(GetDirectoryForDocuments(dir), name);
}

std::string SandboxFile::GetPathForCaches(const std::string& name) {
  return join(GetCachePath(), name);
}

std::string SandboxFile::GetPathForCaches(const std::string& name, const std::string& dir) {
  return join(GetDirectoryForCaches(dir), name);
}

}  // namespace jq
