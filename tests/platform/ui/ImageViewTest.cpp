/*
 * Tests how ImageView draws its image under each content mode, cycles animation frames on the test
 * clock, sizes itself to its image, stretches an image while keeping its corners, and shows a
 * placeholder; it also checks that a plain view's layer contents fill its bounds. Every drawing
 * check snapshots a view tree at scale 1 and reads single pixels back, so pixel and point
 * coordinates agree. The animation tests tell frames apart by the file name each frame was read
 * from.
 */
#include "ui/ImageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/AppContext.h"
#include "testing/TestContext.h"
#include "ui/Bitmap.h"
#include "ui/Snapshot.h"
#include "ui/View.h"

namespace plat::ui {
namespace {

constexpr Color kRed = Color::fromRGB255(255, 0, 0);
constexpr Color kBlue = Color::fromRGB255(0, 0, 255);
constexpr Color kWhite = Color::white();

bool near(Color a, Color b) {
  // Each channel must differ by less than 0.05, compared strictly.
  constexpr double kTolerance = 0.05;
  return std::abs(a.red - b.red) < kTolerance && std::abs(a.green - b.green) < kTolerance &&
         std::abs(a.blue - b.blue) < kTolerance && std::abs(a.alpha - b.alpha) < kTolerance;
}

// Snapshots a tree at one pixel a point, so that pixel and point coordinates agree.
Bitmap render(View& root, const std::filesystem::path& path) {
  EXPECT_TRUE(snapshot(root, path, 1));
  // Reads back the file just written, so each call reflects the latest snapshot at that path.
  auto bitmap = Bitmap::readPng(path);
  EXPECT_TRUE(bitmap);
  return *bitmap;
}

// Red on the left half, blue on the right, 20 x 10 points.
Image halves(const std::filesystem::path& folder) {
  auto root = View::make({{0, 0}, {20, 10}});
  root->setBackgroundColor(kRed);
  auto right = View::make({{10, 0}, {10, 10}});
  right->setBackgroundColor(kBlue);
  root->addSubview(right);
  const auto path = folder / "halves.png";
  EXPECT_TRUE(snapshot(*root, path, 1));
  return *Image::fromFile(path);
}

struct PixelCase {
  ContentMode mode;
  Size viewSize;
  int x;
  int y;
  Color expected;
  const char* what;
};

TEST(ImageViewTest, DrawsItsImageByContentMode) {
  jqtest::TestContext test;
  const Image image = halves(test.home());
  // The image is 20 x 10. Filling 40 x 20 doubles it, so (2,2) is red and (37,17) blue. Centring
  // keeps it at 20 x 10, covering x 10..30 and y 5..15, so (5,10) shows the white background and
  // (12,10) is red. Fitting 40 x 40 scales it by 2 to 40 x 20, placed at y 10..30, so (20,5) is
  // white above it, while (10,20) and (30,20) fall in the red and blue halves.
  const PixelCase cases[] = {
      {ContentMode::scaleToFill, {40, 20}, 2, 2, kRed, "fill: left"},
      {ContentMode::scaleToFill, {40, 20}, 37, 17, kBlue, "fill: right"},
      {ContentMode::center, {40, 20}, 5, 10, kWhite, "centre: margin"},
      {ContentMode::center, {40, 20}, 12, 10, kRed, "centre: natural size"},
      {ContentMode::aspectFit, {40, 40}, 20, 5, kWhite, "fit: band above"},
      {ContentMode::aspectFit, {40, 40}, 10, 20, kRed, "fit: left"},
      {ContentMode::aspectFit, {40, 40}, 30, 20, kBlue, "fit: right"},
  };
  for (const PixelCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto root = View::make({{0, 0}, c.viewSize});
    root->setBackgroundColor(kWhite);
    auto view = std::make_shared<ImageView>(Rect{{0, 0}, c.viewSize}, image);
    view->setContentMode(c.mode);
    root->addSubview(view);
    // imageName reports the path the image was loaded from.
    EXPECT_EQ(view->imageName(), (test.home() / "halves.png").string());
    const Bitmap bitmap = render(*root, test.home() / "view.png");
    EXPECT_TRUE(near(bitmap.pixel(c.x, c.y), c.expected));
  }
}

// A small picture read back from `name`.png in `folder`, so that its name tells it apart.
Image named(const std::filesystem::path& folder, const std::string& name) {
  auto root = View::make({{0, 0}, {4, 4}});
  root->setBackgroundColor(kRed);
  const auto path = folder / (name + ".png");
  // All these frames are plain red 4 x 4 pictures, so only the file name tells them apart.
  EXPECT_TRUE(snapshot(*root, path, 1));
  return *Image::fromFile(path);
}

// Strips the folder and extension; an empty name gives an empty stem.
std::string stem(const std::string& name) { return name.empty() ? "" : std::filesystem::path(name).stem().string(); }

TEST(ImageViewTest, AnimationShowsTheFramesInTurnOnTheClock) {
  jqtest::TestContext test;
  const auto view = std::make_shared<ImageView>(Rect{{0, 0}, {4, 4}}, named(test.home(), "still"));
  view->setAnimationImages({named(test.home(), "one"), named(test.home(), "two"), named(test.home(), "three")});
  view->setAnimationDuration(1.0);
  view->startAnimating();
  view->startAnimating();  // a second start changes nothing
  std::vector<std::string> shown{stem(view->imageName())};
  for (int step = 0; step < 4; ++step) {
    // Three frames over 1.0 s last 1/3 s each. Stepping by 1/3 s plus a millionth crosses exactly
    // one frame boundary per step without landing on one. The first frame shows as soon as
    // animation starts, and after the third it wraps back to the first.
    test.clock().advance(1.0 / 3 + 1e-6);
    shown.push_back(stem(view->imageName()));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three", "one", "two"}));
  view->stopAnimating();
  EXPECT_FALSE(view->isAnimating());
  // Stopping brings back the still image given at construction.
  EXPECT_EQ(stem(view->imageName()), "still");
}

TEST(ImageViewTest, AnimationStopsAfterItsRepeatCount) {
  jqtest::TestContext test;
  const auto view = std::make_shared<ImageView>(Rect{{0, 0}, {4, 4}}, named(test.home(), "still"));
  view->setAnimationImages({named(test.home(), "one"), named(test.home(), "two")});
  view->setAnimationDuration(1.0);
  view->setAnimationRepeatCount(2);
  view->startAnimating();
  // Two frames over 1.0 s last 0.5 s each, so at 1.9 s the second repetition is on its second
  // frame.
  test.clock().advance(1.9);
  EXPECT_TRUE(view->isAnimating());
  EXPECT_EQ(stem(view->imageName()), "two");
  // By 2.1 s both repetitions are over, so the animation has stopped by itself and the still image
  // is back.
  test.clock().advance(0.2);
  EXPECT_FALSE(view->isAnimating());
  EXPECT_EQ(stem(view->imageName()), "still");
}

TEST(ImageViewTest, AnimationWithoutFramesOrViewDoesNothing) {
  jqtest::TestContext test;
  auto view = std::make_shared<ImageView>(Rect{{0, 0}, {4, 4}});
  // With no frames set, starting does nothing.
  view->startAnimating();
  EXPECT_FALSE(view->isAnimating());
  view->setAnimationImages({named(test.home(), "one")});
  view->startAnimating();
  EXPECT_TRUE(view->isAnimating());
  // A view that goes away takes its animation with it.
  view.reset();
  // The clock advance runs after the view is gone, and the test only requires this to pass without
  // failure.
  test.clock().advance(1.0);
}

TEST(ImageViewTest, SizesToTheNaturalSize) {
  jqtest::TestContext test;
  ImageView view({{5, 7}, {1, 1}}, halves(test.home()));
  // sizeToFit keeps the origin (5,7) and takes the image's natural 20 x 10 size.
  view.sizeToFit();
  EXPECT_EQ(view.frame(), (Rect{{5, 7}, {20, 10}}));
}

struct CapCase {
  bool stretchable;
  int x;
  int y;
  Color expected;
  const char* what;
};

TEST(ImageViewTest, StretchableImagesKeepTheirCorners) {
  jqtest::TestContext test;
  // 10 x 10 white, a 3-point red square top left and a blue one bottom right.
  auto source = View::make({{0, 0}, {10, 10}});
  source->setBackgroundColor(kWhite);
  auto topLeft = View::make({{0, 0}, {3, 3}});
  topLeft->setBackgroundColor(kRed);
  auto bottomRight = View::make({{7, 7}, {3, 3}});
  bottomRight->setBackgroundColor(kBlue);
  source->addSubview(topLeft);
  source->addSubview(bottomRight);
  ASSERT_TRUE(snapshot(*source, test.home() / "corners.png", 1));
  const Image image = *Image::fromFile(test.home() / "corners.png");
  // The view is 40 x 30, four times wider and three times taller than the 10 x 10 image. With
  // stretchable(4, 4), the 3-point red corner stays at 0..3, so (6,1) and (1,6) are white, and the
  // blue corner stays at 37..40 by 27..30, so (38,28) is blue and (34,28) white. Without it the
  // whole image scales, the red square grows to 12 x 9, and (6,1) is red.
  const CapCase cases[] = {
      {true, 1, 1, kRed, "caps: corner kept"},
      {true, 6, 1, kWhite, "caps: corner not widened"},
      {true, 1, 6, kWhite, "caps: corner not heightened"},
      {true, 38, 28, kBlue, "caps: far corner kept"},
      {true, 34, 28, kWhite, "caps: far corner not widened"},
      {true, 20, 15, kWhite, "caps: middle stretched"},
      {false, 6, 1, kRed, "plain: corner scaled"},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto view = std::make_shared<ImageView>(Rect{{0, 0}, {40, 30}},
                                            c.stretchable ? image.stretchable(4, 4) : image);
    // The image view is rendered on its own, with no root behind it.
    const Bitmap bitmap = render(*view, test.home() / "stretched.png");
    EXPECT_TRUE(near(bitmap.pixel(c.x, c.y), c.expected));
  }
}

TEST(ImageViewTest, LayerContentsFillTheBounds) {
  jqtest::TestContext test;
  auto view = View::make({{0, 0}, {40, 20}});
  view->setBackgroundColor(kWhite);
  // The layer contents are drawn across the whole 40 x 20 bounds, so the red half reaches x 20 and
  // blue fills the rest.
  view->layer().setContents(halves(test.home()));
  const Bitmap bitmap = render(*view, test.home() / "layer.png");
  EXPECT_TRUE(near(bitmap.pixel(5, 10), kRed));
  EXPECT_TRUE(near(bitmap.pixel(35, 10), kBlue));
}

TEST(ImageViewTest, PlaceholdersShowAsAGreyCrossedBox) {
  jqtest::TestContext test;
  const auto folder = test.root() / "bundle" / "images";
  std::filesystem::create_directories(folder);
  {
    std::ofstream manifest(folder / "manifest.json");
    manifest << R"({"icon": [40, 20]})";
  }
  AppContext client({test.root() / "client", test.root() / "bundle", test.sharedClock()});
  const AppContext::Scope scope(client);
  // icon exists only in the manifest, so Image::named gives a 40 x 20 placeholder, and the image
  // view reports the bare name.
  auto view = std::make_shared<ImageView>(Rect{{0, 0}, {40, 20}}, Image::named("icon"));
  EXPECT_EQ(view->imageName(), "icon");
  const Bitmap bitmap = render(*view, test.home() / "placeholder.png");
  // A point near the top edge is expected to be the light grey box. The centre, where the cross
  // lines meet, must be more than 0.1 darker in red.
  const Color box = bitmap.pixel(20, 3);
  const Color cross = bitmap.pixel(20, 10);
  EXPECT_TRUE(near(box, Color{0.85, 0.85, 0.85, 1}));
  EXPECT_LT(cross.red, box.red - 0.1);
}

}  // namespace
}  // namespace plat::ui
