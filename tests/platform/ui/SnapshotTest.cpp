/*
 * Renders view trees with snapshot into PNG files at a chosen scale, reads them back with Bitmap
 * and samples single pixels. The first test checks backgrounds, a border, clipping, half alpha,
 * hidden views and a custom drawRect at scale 2. The second checks where a layer shadow falls and
 * how it fades. The last checks that an empty tree, an unwritable path and a missing file each
 * fail. Colour checks allow a small tolerance per channel for rounding when the colours are
 * blended.
 */
#include <gtest/gtest.h>

#include <memory>

#include "testing/TestContext.h"
#include "ui/Bitmap.h"
#include "ui/DrawContext.h"
#include "ui/Snapshot.h"
#include "ui/View.h"

namespace plat::ui {
namespace {

// A view drawing a blue bar across its middle.
struct Bar : View {
  using View::View;
  // The bar is 4 points tall, centred on the rect's vertical middle, and spans the full width. For
  // the 40-point-tall Bar that centre is y 20 in its own space, which is root y 30 and image y 60
  // at scale 2.
  void drawRect(Rect rect, DrawContext& context) const override {
    context.fillRect({{0, rect.midY() - 2}, {rect.width(), 4}}, Color::fromRGB255(0, 0, 255));
  }
};

struct PixelCase {
  int x;
  int y;
  Color expected;
  const char* what;
};

TEST(SnapshotTest, DrawsBackgroundsBordersClippingAlphaAndContent) {
  jqtest::TestContext test;
  const Color white = Color::white();
  const Color red = Color::fromRGB255(255, 0, 0);
  const Color green = Color::fromRGB255(0, 255, 0);
  auto root = View::make({{0, 0}, {100, 60}});
  root->setBackgroundColor(white);
  // A red box clipping a green child that hangs over its right edge.
  auto box = View::make({{10, 10}, {40, 40}});
  box->setBackgroundColor(red);
  box->setClipsToBounds(true);
  box->layer().setBorderWidth(2);
  box->layer().setBorderColor(Color::black());
  auto child = View::make({{30, 0}, {30, 20}});
  child->setBackgroundColor(green);
  box->addSubview(child);
  root->addSubview(box);
  auto bar = std::make_shared<Bar>(Rect{{60, 10}, {30, 40}});
  root->addSubview(bar);
  auto faded = View::make({{60, 50}, {30, 10}});
  faded->setBackgroundColor(Color::black());
  faded->setAlpha(0.5);
  root->addSubview(faded);
  auto hidden = View::make({{0, 0}, {100, 60}});
  hidden->setBackgroundColor(green);
  hidden->setHidden(true);
  root->addSubview(hidden);

  const auto path = test.home() / "tree.png";
  // At scale 2 the 100 by 60 root becomes a 200 by 120 image.
  ASSERT_TRUE(snapshot(*root, path, 2));
  const auto image = Bitmap::readPng(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 200);
  EXPECT_EQ(image->height(), 120);
  // Points at scale 2, so (x, y) in the tree is (2x, 2y) here.
  const PixelCase cases[] = {
      {4, 4, white, "root background"},
      {60, 60, red, "box background"},
      {84, 24, green, "child inside the box"},
      {104, 24, white, "child clipped at the box's edge"},
      {21, 60, Color::black(), "border"},
      {150, 60, Color::fromRGB255(0, 0, 255), "drawRect's bar"},
      {150, 30, white, "beside the bar"},
      {150, 110, Color::fromRGB255(128, 128, 128), "black at half alpha over white"},
  };
  for (const PixelCase& c : cases) {
    const Color pixel = image->pixel(c.x, c.y);
    EXPECT_NEAR(pixel.red, c.expected.red, 1.5 / 255) << c.what;
    EXPECT_NEAR(pixel.green, c.expected.green, 1.5 / 255) << c.what;
    EXPECT_NEAR(pixel.blue, c.expected.blue, 1.5 / 255) << c.what;
    // Every sample is fully opaque because the root's white background sits under everything.
    EXPECT_NEAR(pixel.alpha, 1, 1e-9) << c.what;
  }
}

// A toast-like box: black at 0.8 with a black shadow of opacity 0.8, radius 6, 4 right and 4 down.
TEST(SnapshotTest, ShadowFollowsTheShapeOffsetAndFadesOverTheRadius) {
  jqtest::TestContext test;
  auto root = View::make({{0, 0}, {100, 100}});
  root->setBackgroundColor(Color::white());
  auto box = View::make({{20, 20}, {40, 40}});
  box->setBackgroundColor(Color::fromRGB255(255, 0, 0));
  box->layer().setCornerRadius(10);
  box->layer().setShadowOpacity(0.8);
  box->layer().setShadowRadius(6);
  box->layer().setShadowOffset({4, 4});
  root->addSubview(box);
  auto plain = View::make({{70, 20}, {20, 20}});
  plain->setBackgroundColor(Color::fromRGB255(255, 0, 0));
  root->addSubview(plain);

  const auto path = test.home() / "shadow.png";
  ASSERT_TRUE(snapshot(*root, path, 1));
  const auto image = Bitmap::readPng(path);
  ASSERT_TRUE(image);
  // Black shadow over white only lowers each channel, so the green channel alone measures its
  // darkness. Red stays clear of the box itself, whose green is 0.
  const auto grey = [&](int x, int y) { return image->pixel(x, y).green; };
  EXPECT_EQ(image->pixel(40, 40), Color::fromRGB255(255, 0, 0)) << "the box stays on top of its shadow";
  // The box ends at x 60 and its shadow, shifted 4 points right, at 64 before the fade, so x 62
  // lies in the solid part.
  EXPECT_LT(grey(62, 40), 0.5) << "just past the right edge, inside the offset";
  EXPECT_LT(grey(62, 40), grey(67, 40)) << "fading outwards";
  EXPECT_LT(grey(67, 40), 1.0) << "still shadow at the radius";
  // The shadow's top edge moves down to y 24, leaving y 16 above the box's top at 20 untouched.
  EXPECT_DOUBLE_EQ(grey(40, 16), 1.0) << "the offset moves it away from the top edge";
  // The box bottom is 60, plus a 4-point offset and a 6-point radius, is 70, so y 75 is clear.
  EXPECT_DOUBLE_EQ(grey(40, 75), 1.0) << "nothing beyond offset and radius";
  EXPECT_DOUBLE_EQ(grey(92, 30), 1.0) << "no shadow without an opacity";
}

TEST(SnapshotTest, RefusesAnEmptyTreeOrAnUnwritablePath) {
  jqtest::TestContext test;
  // A view made from an empty rect has no size to render, so snapshot refuses it.
  EXPECT_FALSE(snapshot(*View::make({}), test.home() / "empty.png"));
  EXPECT_FALSE(snapshot(*View::make({{0, 0}, {10, 10}}), test.home() / "missing" / "folder.png"));
  EXPECT_FALSE(Bitmap::readPng(test.home() / "missing.png"));
}

}  // namespace
}  // namespace plat::ui
