/*
 * Tests Image loading and encoding. It covers lookup by name in a bundle whose manifest can
 * describe pictures that have no file, loading from a file path, refusal of bytes that are not a
 * picture, and PNG and JPEG round trips. Pictures come from snapshotting a two-colour view tree to
 * PNG, and colours are checked by reading a PNG back as a Bitmap.
 */
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "foundation/AppContext.h"
#include "foundation/Files.h"
#include "testing/TestContext.h"
#include "ui/Bitmap.h"
#include "ui/Snapshot.h"
#include "ui/View.h"

namespace plat::ui {
namespace {

// A picture of `size` points, red on the left half and blue on the right, written as a PNG.
void writePicture(const std::filesystem::path& path, Size size, double scale) {
  auto root = View::make({{0, 0}, size});
  root->setBackgroundColor(Color::fromRGB255(255, 0, 0));
  // The blue view covers the right half, so the red root shows only on the left.
  auto right = View::make({{size.width / 2, 0}, {size.width / 2, size.height}});
  right->setBackgroundColor(Color::fromRGB255(0, 0, 255));
  root->addSubview(right);
  // ASSERT_TRUE can be used here because the function returns void; a failure ends only this
  // helper, not the calling test.
  ASSERT_TRUE(snapshot(*root, path, scale));
}

bool near(Color a, Color b) {
  // Each channel must differ by less than 0.08; the comparison is strict.
  constexpr double kTolerance = 0.08;
  return std::abs(a.red - b.red) < kTolerance && std::abs(a.green - b.green) < kTolerance &&
         std::abs(a.blue - b.blue) < kTolerance && std::abs(a.alpha - b.alpha) < kTolerance;
}

// A client whose bundle holds a few pictures and a manifest.
class ImageNamedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pictures go in bundle/images under the test root, and the client context below is given that
    // bundle folder.
    const auto images = test_.root() / "bundle" / "images";
    std::filesystem::create_directories(images);
    // badge exists both as a @2x file and in the manifest, missing exists only in the manifest,
    // and flat is listed in the manifest with a zero width.
    writePicture(images / "badge@2x.png", {10, 6}, 2);
    writePicture(images / "plain.png", {8, 4}, 1);
    writePicture(images / "Default-568h@2x.png", {16, 28}, 2);
    // photo.jpg is the JPEG encoding of plain.png, so it keeps plain's 8 x 4 size at scale 1.
    const auto jpeg = Image::fromFile(images / "plain.png")->encodeJpeg(0.9);
    ASSERT_TRUE(jpeg);
    ASSERT_TRUE(writeFileAtomically(images / "photo.jpg", *jpeg));
    ASSERT_TRUE(writeFileAtomically(images / "manifest.json",
                                    asBytes(R"({"badge": [10, 6], "missing": [30, 20], "flat": [0, 5]})")));
    // The client context gets its own folder, the bundle above and the test's shared clock; the
    // scope then makes it current for Image::named.
    client_ = std::make_unique<AppContext>(
        AppContext::Options{test_.root() / "client", test_.root() / "bundle", test_.sharedClock()});
    scope_ = std::make_unique<AppContext::Scope>(*client_);
  }

  jqtest::TestContext test_;
  // Declared before scope_, so the scope is destroyed first and the context outlives it.
  std::unique_ptr<AppContext> client_;
  std::unique_ptr<AppContext::Scope> scope_;
};

struct NamedCase {
  const char* name;
  bool found;
  Size size;
  double scale;
  bool placeholder;
};

TEST_F(ImageNamedTest, FindsPicturesAndPlaceholdersByExactName) {
  // A name matches with or without its extension or @2x suffix. badge finds its file rather than a
  // placeholder, even though the manifest lists it too. missing has no file and becomes a
  // placeholder of the manifest size at scale 2. flat, with its zero width, and the empty name are
  // not found.
  const NamedCase cases[] = {
      {"badge", true, {10, 6}, 2, false},
      {"badge.png", true, {10, 6}, 2, false},
      {"badge@2x", true, {10, 6}, 2, false},
      {"badge@2x.png", true, {10, 6}, 2, false},
      {"plain", true, {8, 4}, 1, false},
      {"plain.png", true, {8, 4}, 1, false},
      {"photo", true, {8, 4}, 1, false},
      {"photo.jpg", true, {8, 4}, 1, false},
      {"Default-568h@2x.png", true, {16, 28}, 2, false},
      {"Default-568h", true, {16, 28}, 2, false},
      {"missing", true, {30, 20}, 2, true},
      {"missing@2x.png", true, {30, 20}, 2, true},
      {"flat", false, {}, 0, false},
      {"unknown", false, {}, 0, false},
      {"", false, {}, 0, false},
  };
  for (const NamedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = Image::named(c.name);
    ASSERT_EQ(image.has_value(), c.found);
    if (!image) continue;
    EXPECT_EQ(image->size(), c.size);
    EXPECT_EQ(image->scale(), c.scale);
    EXPECT_EQ(image->isPlaceholder(), c.placeholder);
    // The image keeps the name it was asked for, not the name of the file it resolved to.
    EXPECT_EQ(image->name(), c.name);
  }
}

TEST(ImageTest, FileImagesRecordTheirPathAndScale) {
  jqtest::TestContext test;
  const auto path = test.home() / "logo@2x.png";
  writePicture(path, {12, 8}, 2);
  const auto image = Image::fromFile(path);
  ASSERT_TRUE(image);
  // A file image is named by its full path, and the @2x in the file name gives it scale 2.
  EXPECT_EQ(image->name(), path.string());
  EXPECT_EQ(image->size(), (Size{12, 8}));
  EXPECT_EQ(image->scale(), 2);
  EXPECT_FALSE(Image::fromFile(test.home() / "absent.png"));
}

TEST(ImageTest, RejectsBytesThatAreNotAPicture) {
  // None of these byte runs holds a whole picture, and fromData must refuse each one.
  const Bytes cases[] = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3},
      {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 9, 9, 9},
  };
  for (const Bytes& bytes : cases) {
    // The trace shows the byte count, which tells the cases apart.
    SCOPED_TRACE(bytes.size());
    EXPECT_FALSE(Image::fromData(bytes));
  }
}

struct RoundTripCase {
  const char* what;
  // A plain function pointer, so each case's lambda must capture nothing.
  std::optional<Bytes> (*encode)(const Image&);
};

TEST(ImageTest, EncodedPicturesReadBackWithTheirSizeAndColours) {
  jqtest::TestContext test;
  const auto source = test.home() / "source.png";
  writePicture(source, {20, 10}, 1);
  const auto image = Image::fromFile(source);
  ASSERT_TRUE(image);
  const RoundTripCase cases[] = {
      {"png", [](const Image& i) { return i.encodePng(); }},
      {"jpeg best", [](const Image& i) { return i.encodeJpeg(1.0); }},
      {"jpeg half", [](const Image& i) { return i.encodeJpeg(0.5); }},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes = c.encode(*image);
    ASSERT_TRUE(bytes);
    const auto decoded = Image::fromData(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (Size{20, 10}));
    // Read back through a PNG file, the one way tests see pixels.
    const auto png = decoded->encodePng();
    ASSERT_TRUE(png);
    const auto path = test.home() / (std::string(c.what) + ".png");
    ASSERT_TRUE(writeFileAtomically(path, *png));
    const auto bitmap = Bitmap::readPng(path);
    ASSERT_TRUE(bitmap);
    // In the 20 x 10 picture the colours split at x 10, so (3,5) lies in the red half and (16,5)
    // in the blue half.
    EXPECT_TRUE(near(bitmap->pixel(3, 5), Color::fromRGB255(255, 0, 0)));
    EXPECT_TRUE(near(bitmap->pixel(16, 5), Color::fromRGB255(0, 0, 255)));
  }
}

}  // namespace
}  // namespace plat::ui
