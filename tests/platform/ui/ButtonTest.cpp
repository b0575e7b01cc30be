/*
 * Checks that a Button resolves its title, title colour, background colour, image and background
 * image from the value set for exactly its current state, falling back to the normal state's
 * value, and that its title label, image view and background image view are sized, placed and
 * stacked within its bounds. Each test runs with FixedTextMetrics in scope, which the point widths
 * below rely on. picture() makes images by snapshotting a gray view to a file, so nameOf can tell
 * them apart by file name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "testing/TestContext.h"
#include "ui/Button.h"
#include "ui/FixedTextMetrics.h"
#include "ui/Snapshot.h"
#include "ui/TextMetricsScope.h"

namespace plat::ui {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  // A one-colour picture of `size` points from a file named `name`.png in the home folder.
  Image picture(const std::string& name, Size size) {
    auto view = View::make({{0, 0}, size});
    view->setBackgroundColor(Color::gray());
    const auto path = test_.home() / (name + ".png");
    EXPECT_TRUE(snapshot(*view, path, 1));
    // Loading from the path gives the image a name() that holds that path, from which nameOf
    // recovers `name`.
    return *Image::fromFile(path);
  }

  jqtest::TestContext test_;
  FixedTextMetrics fixed_;
  // Declared after fixed_, so the metrics exist before the scope is built and outlive it when the
  // fixture is torn down.
  TextMetricsScope scope_{fixed_};
};

// Reduces an image's name to its file stem, so a path ending in icon_pressed.png gives
// "icon_pressed"; an empty optional gives "none".
std::string nameOf(const std::optional<Image>& image) {
  return image ? std::filesystem::path(image->name()).stem().string() : "none";
}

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
  // With only selected on, the title and background fall back to normal while the title colour is
  // the selected red. With highlighted and selected together nothing was set for that combined
  // state, so every value, the colour too, is the normal one.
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
    // Set only for the combined disabled-and-selected state, which no row reaches: the disabled
    // row has selected off, so it still gets white.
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
  // After a frame change the check waits for layoutIfNeeded; the 48 x 20 text no longer fits 40 x
  // 10, so the label is cut to the bounds.
  button->layoutIfNeeded();
  EXPECT_EQ(button->titleLabel().frame(), (Rect{{0, 0}, {40, 10}}));
}

TEST_F(ButtonTest, ImagesAndBackgroundImagesFollowTheState) {
  auto button = Button::make({{0, 0}, {100, 40}});
  EXPECT_FALSE(button->imageView());
  EXPECT_FALSE(button->backgroundImageView());
  button->setImage(picture("icon", {20, 20}), kControlStateNormal);
  button->setImage(picture("icon_pressed", {20, 20}), kControlStateHighlighted);
  button->setBackgroundImage(picture("back", {10, 10}), kControlStateNormal);
  button->setBackgroundImage(picture("back_selected", {10, 10}), kControlStateSelected);
  struct Case {
    bool highlighted;
    bool selected;
    const char* image;
    const char* background;
  };
  // With highlighted and selected both on, neither the highlighted image nor the selected
  // background applies, since each was set for one flag alone.
  const Case cases[] = {
      {false, false, "icon", "back"},
      {true, false, "icon_pressed", "back"},
      {false, true, "icon", "back_selected"},
      {true, true, "icon", "back"},
  };
  for (const Case& c : cases) {
    button->setHighlighted(c.highlighted);
    button->setSelected(c.selected);
    EXPECT_EQ(nameOf(button->currentImage()), c.image);
    EXPECT_EQ(nameOf(button->imageView()->image()), c.image);
    EXPECT_EQ(nameOf(button->currentBackgroundImage()), c.background);
    EXPECT_EQ(nameOf(button->backgroundImageView()->image()), c.background);
  }
  // Taking a state's image away falls back to the normal one.
  button->setSelected(true);
  button->setBackgroundImage(std::nullopt, kControlStateSelected);
  EXPECT_EQ(nameOf(button->backgroundImageView()->image()), "back");
  // Background image at the back, then the image, then the title.
  ASSERT_EQ(button->subviews().size(), 3U);
  EXPECT_EQ(button->subviews()[0], button->backgroundImageView());
  EXPECT_EQ(button->subviews()[1], button->imageView());
  EXPECT_EQ(button->subviews()[2].get(), &button->titleLabel());
}

TEST_F(ButtonTest, ImageSitsLeftOfTheTitleAsAligned) {
  auto button = Button::make({{0, 0}, {100, 40}});
  button->titleLabel().setFont(Font::system(16));
  button->setTitle("  返回", kControlStateNormal);  // 48 x 20 points
  button->setImage(picture("arrow", {20, 20}), kControlStateNormal);
  button->setBackgroundImage(picture("back", {10, 10}), kControlStateNormal);
  struct Case {
    ContentHorizontalAlignment alignment;
    Rect image;
    Rect title;
  };
  // The content is the 20-point image plus the 48-point title, 68 wide, centred at y = 10. Centre
  // places it at (100 - 68) / 2 = 16 and right at 100 - 68 = 32, while fill gives the title all 80
  // points left after the image.
  const Case cases[] = {
      {ContentHorizontalAlignment::center, {{16, 10}, {20, 20}}, {{36, 10}, {48, 20}}},
      {ContentHorizontalAlignment::left, {{0, 10}, {20, 20}}, {{20, 10}, {48, 20}}},
      {ContentHorizontalAlignment::right, {{32, 10}, {20, 20}}, {{52, 10}, {48, 20}}},
      {ContentHorizontalAlignment::fill, {{0, 10}, {20, 20}}, {{20, 10}, {80, 20}}},
  };
  for (const Case& c : cases) {
    button->setContentHorizontalAlignment(c.alignment);
    EXPECT_EQ(button->imageView()->frame(), c.image);
    EXPECT_EQ(button->titleLabel().frame(), c.title);
    EXPECT_EQ(button->backgroundImageView()->frame(), button->bounds());
  }
  // A picture larger than the button is kept inside it.
  button->setImage(picture("large", {60, 60}), kControlStateNormal);
  button->setContentHorizontalAlignment(ContentHorizontalAlignment::left);
  // The 60 x 60 picture is cut to the button's 40-point height from y = 0, and the title gets the
  // remaining 40 of 100 points, less than its 48.
  EXPECT_EQ(button->imageView()->frame(), (Rect{{0, 0}, {60, 40}}));
  EXPECT_EQ(button->titleLabel().frame(), (Rect{{60, 10}, {40, 20}}));
}

}  // namespace
}  // namespace plat::ui
