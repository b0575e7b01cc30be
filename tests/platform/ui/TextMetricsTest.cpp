#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/FixedTextMetrics.h"
#include "ui/Font.h"
#include "ui/PangoTextMetrics.h"
#include "ui/TextMetrics.h"
#include "ui/TextMetricsScope.h"

namespace plat::ui {
namespace {

// A constraint so large that no test text wraps or is cut by it.
constexpr double kUnbounded = 1e9;

// True only when ceil leaves both sides unchanged, so a width of 47.3 fails and 48 passes.
bool isWholePoints(Size size) {
  return size.width == std::ceil(size.width) && size.height == std::ceil(size.height);
}

TEST(PangoTextMetricsTest, BackTitleInTheSystemFontIsStableWholePoints) {
  const Font font = Font::system(16);
  const Size first = measureText("  返回", font);
  EXPECT_TRUE(isWholePoints(first));
  EXPECT_GT(first.width, 0);
  EXPECT_GE(first.height, 16);
  // A separately built back end reads the same pinned files, so it agrees.
  const PangoTextMetrics other;
  // Both a separately built instance and the free function must give exactly the size first
  // measured, not just a close one.
  EXPECT_EQ(other.measureText("  返回", font), first);
  EXPECT_EQ(measureText("  返回", font), first);
}

TEST(PangoTextMetricsTest, CjkCharacterIsAtLeastAsWideAsLatin) {
  const Font font = Font::system(16);
  const Size cjk = measureText("返", font);
  EXPECT_GT(cjk.width, 0);
  EXPECT_GE(cjk.width, measureText("W", font).width);
}

TEST(PangoTextMetricsTest, WrappingToAWidthGivesMoreLines) {
  const Font font = Font::system(16);
  const std::string text = "组织通讯录 同步完成 请稍候再试 organisation contacts synced";
  const Size line = measureText(text, font);
  for (const LineBreakMode mode :
       {LineBreakMode::wordWrap, LineBreakMode::charWrap, LineBreakMode::tailTruncation}) {
    // Every mode must keep the width within the 100-point limit.
    const Size wrapped = measureText(text, font, {100, kUnbounded}, mode);
    EXPECT_LE(wrapped.width, 100);
    // Truncation is only checked against the width; for the wrapping modes the mixed text must
    // take at least two lines.
    if (mode == LineBreakMode::tailTruncation) continue;
    EXPECT_GE(wrapped.height, 2 * line.height) << static_cast<int>(mode);
  }
}

TEST(PangoTextMetricsTest, HeightConstraintCutsWholeLines) {
  const Font font = Font::system(16);
  const std::string text = "组织通讯录同步完成请稍候再试组织通讯录同步完成请稍候再试";
  const Size all = measureText(text, font, {100, kUnbounded}, LineBreakMode::charWrap);
  // Room for exactly two lines, so this must come out shorter than the unlimited layout.
  const Size two = measureText(text, font, {100, 2 * font.lineHeight()}, LineBreakMode::charWrap);
  // A 1-point limit is less than one line, yet the height stays positive, so at least one line is
  // kept.
  const Size tiny = measureText(text, font, {100, 1}, LineBreakMode::charWrap);
  EXPECT_LT(two.height, all.height);
  EXPECT_LT(tiny.height, two.height);
  EXPECT_GT(tiny.height, 0);
}

TEST(PangoTextMetricsTest, FontsHaveALineHeightAndANegativeDescender) {
  for (const Font& font : {Font::system(16), Font::boldSystem(16), Font::named("Helvetica", 14),
                           Font::named("Helvetica-Bold", 14), Font::named("Avenir Next", 12)}) {
    // Streaming the family into the failure message shows which face broke the rule.
    EXPECT_GE(font.lineHeight(), font.size()) << font.family();
    EXPECT_LT(font.descender(), 0) << font.family();
  }
}

TEST(FontTest, NamesMapToPinnedFaces) {
  struct Case {
    Font font;
    std::string family;
    bool bold;
  };
  // Helvetica and Avenir Next map to Nimbus Sans, and the unknown name falls back to the system
  // family without bold.
  const Case cases[] = {
      {Font::system(16), "WenQuanYi Micro Hei", false},
      {Font::boldSystem(16), "WenQuanYi Micro Hei", true},
      {Font::named("Helvetica", 16), "Nimbus Sans", false},
      {Font::named("Helvetica-Bold", 16), "Nimbus Sans", true},
      {Font::named("Avenir Next", 16), "Nimbus Sans", false},
      {Font::named("NoSuchFace", 16), "WenQuanYi Micro Hei", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.font.family(), c.family);
    EXPECT_EQ(c.font.bold(), c.bold);
    EXPECT_EQ(c.font.size(), 16);
  }
}

TEST(FixedTextMetricsTest, MeasuresExactly) {
  struct Case {
    const char* text;
    double fontSize;
    Size constraint;
    LineBreakMode mode;
    Size expected;
  };
  // Worked sizes: "  返回" at 16 is 8 + 8 + 16 + 16 = 48 wide and 16 * 5/4 = 20 high; "abc" at 10 is
  // 15 wide and 12.5 rounded up to 13 high; "ab cdef" at width 40 word-wraps to "ab " and "cdef"
  // (32 wide) but char-wraps to "ab cd" (5 * 8 = 40) and "ef"; "组织通讯录" at width 40 fits two per
  // line, giving three lines of 32 by 60; a height of 45 keeps two lines (40) and a height of 5
  // still keeps one (20); "\n" forces a break.
  const Case cases[] = {
      // Narrow characters are half the size, wide ones the size, lines 5/4 of it.
      {"  返回", 16, {kUnbounded, kUnbounded}, LineBreakMode::wordWrap, {48, 20}},
      {"abc", 10, {kUnbounded, kUnbounded}, LineBreakMode::wordWrap, {15, 13}},
      {"", 16, {kUnbounded, kUnbounded}, LineBreakMode::wordWrap, {0, 0}},
      // Words move whole to the next line; the space hangs.
      {"ab cd", 16, {30, kUnbounded}, LineBreakMode::wordWrap, {16, 40}},
      {"ab cdef", 16, {40, kUnbounded}, LineBreakMode::wordWrap, {32, 40}},
      {"ab cdef", 16, {40, kUnbounded}, LineBreakMode::charWrap, {40, 40}},
      // A word longer than the width breaks inside.
      {"abcdef", 16, {30, kUnbounded}, LineBreakMode::wordWrap, {24, 40}},
      // Wide characters break anywhere.
      {"组织通讯录", 16, {40, kUnbounded}, LineBreakMode::wordWrap, {32, 60}},
      // The height keeps whole lines, at least one.
      {"组织通讯录", 16, {40, 45}, LineBreakMode::wordWrap, {32, 40}},
      {"组织通讯录", 16, {40, 5}, LineBreakMode::tailTruncation, {32, 20}},
      {"ab\ncd", 16, {kUnbounded, kUnbounded}, LineBreakMode::wordWrap, {16, 40}},
  };
  // One instance serves every case; each case builds its system font at the case's own size.
  const FixedTextMetrics metrics;
  for (const Case& c : cases) {
    const Size size = metrics.measureText(c.text, Font::system(c.fontSize), c.constraint, c.mode);
    EXPECT_EQ(size, c.expected) << c.text << " " << size.width << "x" << size.height;
  }
}

TEST(FixedTextMetricsTest, ScopeSelectsAndRestores) {
  const Font font = Font::system(16);
  const Size pango = measureText("  返回", font);
  {
    const FixedTextMetrics fixed;
    // While the scope lives, the free measureText and the Font metrics use the fixed back end.
    const TextMetricsScope scope(fixed);
    EXPECT_EQ(measureText("  返回", font), (Size{48, 20}));
    // Under the fixed back end the line is 16 * 5/4 = 20 points and the descender is -16/4 = -4.
    EXPECT_EQ(font.lineHeight(), 20);
    EXPECT_EQ(font.descender(), -4);
  }
  // Once the scope is destroyed, the Pango size measured before it returns unchanged.
  EXPECT_EQ(measureText("  返回", font), pango);
}

}  // namespace
}  // namespace plat::ui
