#include <gtest/gtest.h>

#include <string>

#include "ui/Button.h"
#include "ui/FixedTextMetrics.h"
#include "ui/TextMetricsScope.h"

namespace plat::ui {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  FixedTextMetrics fixed_;
  TextMetricsScope scope_{fixed_};
};

TEST_F(ButtonTest, TheCurrentStateShowsItsOwnLookOrTheNormalOne) {
  const Color blue = Color::fromRGB255(0, 0, 255);
  const Color red = Color::fromRGB255(255, 0, 0);
  struct Case {
    bool highlighted;
    bool selected;
    bool enabled;
    std::string title;
    Color titleColor;
    Color background;
  };
  const Case cases[] = {
      {false, false, true, "发送", Color::black(), Color::white()},
      {true, false, true, "发送中", Color::black(), Color::gray()},
      // No title or background of its own: the normal ones.
      {false, true, true, "发送", red, Color::white()},
      {false, false, false, "发送", Color::black(), Color::white()},
      // Only the exact combination counts, then normal.
      {true, true, true, "发送", Color::black(), Color::white()},
  };
  for (const Case& c : cases) {
    auto button = Button::make({{0, 0}, {100, 40}});
    button->setTitle("发送", kControlStateNormal);
    button->setTitle("发送中", kControlStateHighlighted);
    button->setTitleColor(Color::black(), kControlStateNormal);
    button->setTitleColor(red, kControlStateSelected);
    button->setBackgroundColor(Color::white(), kControlStateNormal);
    button->setBackgroundColor(Color::gray(), kControlStateHighlighted);
    button->setBackgroundColor(blue, kControlStateDisabled | kControlStateSelected);
    button->setHighlighted(c.highlighted);
    button->setSelected(c.selected);
    button->setEnabled(c.enabled);
    EXPECT_EQ(button->currentTitle(), c.title);
    EXPECT_EQ(button->titleLabel().text(), c.title);
    EXPECT_EQ(button->titleLabel().textColor(), c.titleColor);
    EXPECT_EQ(button->backgroundColor(), c.background);
  }
}

TEST_F(ButtonTest, TitleLabelIsCentredAndFollowsTheBounds) {
  auto button = Button::make({{10, 10}, {100, 40}});
  button->titleLabel().setFont(Font::system(16));
  button->setTitle("  返回", kControlStateNormal);
  // Two spaces of 8 and two characters of 16, one line of 20.
  EXPECT_EQ(button->titleLabel().frame(), (Rect{{26, 10}, {48, 20}}));
  button->setFrame({{0, 0}, {40, 10}});
  button->layoutIfNeeded();
  EXPECT_EQ(button->titleLabel().frame(), (Rect{{0, 0}, {40, 10}}));
}

}  // namespace
}  // namespace plat::ui
