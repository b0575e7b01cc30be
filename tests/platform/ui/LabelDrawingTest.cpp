/*
 * Renders labels to PNG snapshots at scale 1 and checks where dark pixels land, which tests
 * alignment, text shadows and line wrapping without comparing whole images. darkThirds splits a
 * 300-point label into three 100-pixel columns and reports which of them hold any dark pixel. Each
 * case writes to the same path in the test's home directory, replacing the previous image.
 */
#include <gtest/gtest.h>

#include <memory>

#include "testing/TestContext.h"
#include "ui/Bitmap.h"
#include "ui/Label.h"
#include "ui/Snapshot.h"

namespace plat::ui {
namespace {

// Which thirds of a wide label hold dark text, at scale 1.
struct Thirds {
  bool left;
  bool middle;
  bool right;
  bool operator==(const Thirds&) const = default;
};

// A pixel counts as dark when its red, green and blue add up to less than 1.5, half of white's 3.
// Because third is an integer, any columns left over by the division fall into the right third.
Thirds darkThirds(const Bitmap& image) {
  Thirds found{false, false, false};
  const int third = image.width() / 3;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color c = image.pixel(x, y);
      if (c.red + c.green + c.blue >= 1.5) continue;
      (x < third ? found.left : x < 2 * third ? found.middle : found.right) = true;
    }
  }
  return found;
}

TEST(LabelDrawingTest, AlignsTheLineWithinTheBounds) {
  jqtest::TestContext test;
  struct Case {
    const char* what;
    TextAlignment alignment;
    Thirds expected;
  };
  const Case cases[] = {
      {"left", TextAlignment::left, {true, false, false}},
      {"centre", TextAlignment::center, {false, true, false}},
      {"right", TextAlignment::right, {false, false, true}},
  };
  for (const Case& c : cases) {
    auto label = std::make_shared<Label>(Rect{{0, 0}, {300, 40}});
    label->setBackgroundColor(Color::white());
    label->setText("你好");
    label->setTextAlignment(c.alignment);
    const auto path = test.home() / "label.png";
    ASSERT_TRUE(snapshot(*label, path, 1));
    const auto image = Bitmap::readPng(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(darkThirds(*image), c.expected) << c.what;
  }
}

TEST(LabelDrawingTest, DrawsTheTextShadowUnderTheTextAtItsOffset) {
  jqtest::TestContext test;
  struct Case {
    const char* what;
    Color shadow;
    Size offset;
    Thirds expected;
  };
  // White text on white: only the shadow shows.
  const Case cases[] = {
      {"no shadow by default", Color::clear(), {0, -1}, {false, false, false}},
      {"a point down", Color::black(), {0, 1}, {true, false, false}},
      {"moved into the middle third", Color::black(), {120, 0}, {false, true, false}},
  };
  // The text is white on a white background, so a dark third can only come from the shadow. With
  // an offset of {0, 1} the shadow lies under the left-aligned text, and moving it 120 points
  // right carries it into the middle third, between 100 and 200.
  for (const Case& c : cases) {
    auto label = std::make_shared<Label>(Rect{{0, 0}, {300, 40}});
    label->setBackgroundColor(Color::white());
    label->setTextColor(Color::white());
    label->setText("你好");
    label->setShadowColor(c.shadow);
    label->setShadowOffset(c.offset);
    const auto path = test.home() / "shadow.png";
    ASSERT_TRUE(snapshot(*label, path, 1));
    const auto image = Bitmap::readPng(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(darkThirds(*image), c.expected) << c.what;
  }
}

TEST(LabelDrawingTest, WrapsOntoAsManyLinesAsAllowed) {
  jqtest::TestContext test;
  struct Case {
    int numberOfLines;
    bool reachesTop;
  };
  // A numberOfLines of 0 lets the ten characters wrap freely in the 60-point width; 1 keeps them
  // on a single line.
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    auto label = std::make_shared<Label>(Rect{{0, 0}, {60, 100}});
    label->setBackgroundColor(Color::white());
    label->setFont(Font::system(17));
    label->setText("组织通讯录组织通讯录");
    label->setNumberOfLines(c.numberOfLines);
    const auto path = test.home() / "wrapped.png";
    ASSERT_TRUE(snapshot(*label, path, 1));
    const auto image = Bitmap::readPng(path);
    ASSERT_TRUE(image);
    // Lines are centred as a block: one line sits across the middle, several reach the top.
    bool topRows = false;
    // Checks rows 0 to 34 of the 100-point label. A single line centred around row 50 leaves these
    // rows white, while several lines centred as a block spread up into them.
    for (int y = 0; y < 35; ++y) {
      for (int x = 0; x < 60; ++x) {
        const Color p = image->pixel(x, y);
        topRows = topRows || p.red + p.green + p.blue < 1.5;
      }
    }
    EXPECT_EQ(topRows, c.reachesTop) << c.numberOfLines;
  }
}

}  // namespace
}  // namespace plat::ui
