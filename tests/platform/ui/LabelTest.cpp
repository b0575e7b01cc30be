/*
 * Checks Label sizing against FixedTextMetrics, which a TextMetricsScope installs for each test so
 * measurements do not depend on real fonts. It also checks the defaults that a new label starts
 * with.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/FixedTextMetrics.h"
#include "ui/Label.h"
#include "ui/TextMetrics.h"
#include "ui/TextMetricsScope.h"

namespace plat::ui {
namespace {

class LabelTest : public ::testing::Test {
 protected:
  // Declared before scope_, so the metrics are built before the scope installs them and destroyed
  // after the scope ends.
  FixedTextMetrics fixed_;
  TextMetricsScope scope_{fixed_};
};

TEST_F(LabelTest, SizeToFitUnderTheFixedBackEnd) {
  struct Case {
    std::string text;
    int numberOfLines;
    Rect frame;
    Rect expected;
  };
  const Case cases[] = {
      // One line ignores the width.
      {"  返回", 1, {{10, 20}, {10, 10}}, {{10, 20}, {48, 20}}},
      // Wrapping uses the current width.
      {"组织通讯录", 0, {{0, 0}, {40, 10}}, {{0, 0}, {32, 60}}},
      // And stops at the number of lines.
      {"组织通讯录", 2, {{0, 0}, {40, 10}}, {{0, 0}, {32, 40}}},
      // No width: any width.
      {"组织通讯录", 0, {{5, 5}, {0, 0}}, {{5, 5}, {80, 20}}},
      {"", 1, {{5, 5}, {30, 30}}, {{5, 5}, {0, 0}}},
  };
  for (const Case& c : cases) {
    Label label(c.frame);
    label.setFont(Font::system(16));
    label.setText(c.text);
    label.setNumberOfLines(c.numberOfLines);
    label.sizeToFit();
    EXPECT_EQ(label.frame(), c.expected) << c.text << " lines " << c.numberOfLines;
  }
}

TEST_F(LabelTest, SizeThatFitsFollowsFontAndBreakMode) {
  Label label({{0, 0}, {100, 100}});
  label.setText("ab cdef");
  label.setFont(Font::named("Helvetica", 16));
  label.setNumberOfLines(0);
  label.setLineBreakMode(LineBreakMode::wordWrap);
  // Word wrap breaks "ab cdef" at the space, so the wider line "cdef" gives 32. Char wrap fills
  // the 40 points with "ab cd" and moves "ef" to the second line.
  EXPECT_EQ(label.sizeThatFits({40, 100}), (Size{32, 40}));
  label.setLineBreakMode(LineBreakMode::charWrap);
  EXPECT_EQ(label.sizeThatFits({40, 100}), (Size{40, 40}));
}

// Needs no metrics, so it runs without the fixture.
TEST(LabelDefaultsTest, StartsAsThePhoneLabelDoes) {
  const Label label({{0, 0}, {10, 10}});
  EXPECT_EQ(label.numberOfLines(), 1);
  EXPECT_EQ(label.lineBreakMode(), LineBreakMode::tailTruncation);
  EXPECT_EQ(label.textAlignment(), TextAlignment::left);
  EXPECT_EQ(label.textColor(), Color::black());
  EXPECT_FALSE(label.isUserInteractionEnabled());
}

}  // namespace
}  // namespace plat::ui
