/*
 * Tests Sandbox and the file helpers beside it. A Sandbox built on a home folder under the
 * per-test root reports the standard subfolder paths and creates each of them on disk. A second
 * Sandbox on the same home keeps what the first left. bundleInfo answers a known key with text and
 * an unknown key with nothing. writeFileAtomically and readFile replace content whole, leave no
 * hidden temporary entry behind, and fail for a missing folder or a directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/Files.h"
#include "foundation/Sandbox.h"
#include "testing/TestContext.h"

namespace plat {
namespace {

class SandboxTest : public testing::Test {
 protected:
  jqtest::TestContext test_;
  // A name containing a space, under the root of this test's TestContext; the tests expect Sandbox
  // to create it along with its subfolders.
  const std::filesystem::path home_ = test_.root() / "fresh home";
};

TEST_F(SandboxTest, CreatesTheStandardFolders) {
  const Sandbox sandbox(home_, "/bundle/resources");
  EXPECT_EQ(sandbox.homePath(), home_);
  EXPECT_EQ(sandbox.documentsPath(), home_ / "Documents");
  EXPECT_EQ(sandbox.libraryPath(), home_ / "Library");
  EXPECT_EQ(sandbox.cachesPath(), home_ / "Library" / "Caches");
  EXPECT_EQ(sandbox.tmpPath(), home_ / "tmp");
  EXPECT_EQ(sandbox.resourcePath(), "/bundle/resources");
  EXPECT_EQ(sandbox.preferencesFile().parent_path(), home_ / "Library" / "Preferences");
  // Each standard folder must exist right after construction, including the parent of the
  // preferences file; the streamed path names whichever one fails.
  for (const auto& folder : {sandbox.documentsPath(), sandbox.libraryPath(), sandbox.cachesPath(),
                             sandbox.preferencesFile().parent_path(), sandbox.tmpPath()}) {
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  }
}

TEST_F(SandboxTest, KeepsWhatAnEarlierLaunchLeft) {
  { const Sandbox first(home_, {}); }
  ASSERT_TRUE(writeFileAtomically(home_ / "Documents" / "kept.txt", asBytes("kept")));
  const Sandbox second(home_, {});
  EXPECT_EQ(readFile(second.documentsPath() / "kept.txt"), Bytes({'k', 'e', 'p', 't'}));
}

TEST_F(SandboxTest, BundleInfoGivesTheClientVersion) {
  const Sandbox sandbox(home_, {});
  EXPECT_EQ(sandbox.bundleInfo("CFBundleShortVersionString"), "5.6.0215");
  // An unknown key gives an empty result rather than an empty string.
  EXPECT_FALSE(sandbox.bundleInfo("NoSuchKey"));
}

TEST_F(SandboxTest, FilesAreReplacedWholeAndLeaveNoTemporaryFile) {
  const auto file = test_.root() / "data.bin";
  // A file that does not exist reads as nothing.
  EXPECT_FALSE(readFile(file));
  // 1 << 20 = 1048576 bytes of 0x5A, large enough that a partial write would show as a shorter
  // read.
  const Bytes large(1 << 20, 0x5A);
  ASSERT_TRUE(writeFileAtomically(file, large));
  EXPECT_EQ(readFile(file), large);
  ASSERT_TRUE(writeFileAtomically(file, Bytes{}));
  // The empty rewrite must read back as present and empty, not as missing.
  EXPECT_EQ(readFile(file), Bytes{});

  for (const auto& entry : std::filesystem::directory_iterator(test_.root())) {
    // rfind(prefix, 0) == 0 means the name starts with ".data.bin", so no entry may remain whose
    // name begins that way beside data.bin.
    EXPECT_NE(entry.path().filename().string().rfind(".data.bin", 0), 0u) << entry.path();
  }
}

TEST_F(SandboxTest, WritingWhereNoFileCanBeFails) {
  EXPECT_FALSE(writeFileAtomically(test_.root() / "missing" / "x", asBytes("x")));
  EXPECT_FALSE(readFile(test_.root()));  // a folder is no file
}

}  // namespace
}  // namespace plat
