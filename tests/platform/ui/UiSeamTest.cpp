/*
 * Tests the jqtest UI seam on a small drawn screen: finding views by tag, kind and text in
 * pre-order, tapping, which delivers touch events to the nearest enabled, visible control, the
 * visibility rules, and a PNG snapshot whose pixels are probed. Screen builds one view tree and
 * lays it out in its constructor; tests that change a screen build a fresh one for each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/KeptSnapshot.h"
#include "testing/TestContext.h"
#include "testing/UiSeam.h"
#include "ui/Bitmap.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Snapshot.h"
#include "ui/View.h"

namespace plat::ui {
namespace {

using jqtest::isKind;

// Pixels per point: the 320-point root is drawn 640 pixels wide.
constexpr double kScale = 2;

// A contacts screen's top: a bar with a centred title and a back button, a greeting and two
// buttons below.
struct Screen {
  std::shared_ptr<View> root = View::make({{0, 0}, {320, 200}});
  std::shared_ptr<Label> title = std::make_shared<Label>(Rect{{0, 0}, {320, 64}});
  std::shared_ptr<Button> back = Button::make({{0, 20}, {70, 44}});
  std::shared_ptr<Label> hello = std::make_shared<Label>(Rect{{20, 80}, {280, 30}});
  std::shared_ptr<Button> ok = Button::make({{20, 130}, {130, 44}});
  std::shared_ptr<Button> cancel = Button::make({{170, 130}, {130, 44}});

  // Views are added to their parents before layoutIfNeeded, so every frame is settled before a
  // test queries or draws it.
  Screen() {
    root->setBackgroundColor(Color::white());
    auto bar = View::make({{0, 0}, {320, 64}});
    bar->setBackgroundColor(Color::fromRGB255(235, 235, 240));
    title->setText("通讯录");
    title->setFont(Font::boldSystem(18));
    title->setTextAlignment(TextAlignment::center);
    bar->addSubview(title);
    back->setTag(1);
    back->titleLabel().setFont(Font::system(16));
    back->setTitle("  返回", kControlStateNormal);
    back->setTitleColor(Color::fromRGB255(0, 100, 220), kControlStateNormal);
    bar->addSubview(back);
    root->addSubview(bar);
    hello->setText("Hello 你好");
    root->addSubview(hello);
    for (const auto& [button, text] : {std::pair{ok, "确定"}, std::pair{cancel, "取消"}}) {
      button->setTitle(text, kControlStateNormal);
      button->setBackgroundColor(Color::fromRGB255(30, 130, 230), kControlStateNormal);
      root->addSubview(button);
    }
    root->layoutIfNeeded();
  }
};

TEST(UiSeamTest, FindsByTagKindAndTextInPreOrder) {
  const Screen screen;
  struct Case {
    jqtest::ViewQuery query;
    std::vector<std::shared_ptr<View>> expected;
  };
  // Results come in pre-order, so the back button precedes its own title label. The fields of a
  // query must all match, so tag 1 together with "取消" finds nothing.
  const Case cases[] = {
      {{.tag = 1}, {screen.back}},
      {{.kind = isKind<Button>}, {screen.back, screen.ok, screen.cancel}},
      // A button's title label shows the same text.
      {{.text = "  返回"}, {screen.back, screen.back->titleLabel().shared_from_this()}},
      {{.kind = isKind<Button>, .text = "取消"}, {screen.cancel}},
      {{.tag = 1, .text = "取消"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(jqtest::find(*screen.root, c.query), c.expected);
}

TEST(UiSeamTest, TapReachesTheNearestEnabledVisibleControl) {
  struct Case {
    const char* what;
    bool enabled;
    bool hidden;
    bool tapTitleLabel;
    bool delivered;
  };
  const Case cases[] = {
      {"the button", true, false, false, true},
      {"its title label", true, false, true, true},
      {"disabled", false, false, false, false},
      {"hidden", true, true, false, false},
  };
  // A fresh Screen per case keeps one case's enabled or hidden setting from leaking into the next.
  for (const Case& c : cases) {
    const Screen screen;
    std::vector<std::string> events;
    std::vector<bool> highlighted;
    // Each handler captures its name by value and the vectors by reference, and records the
    // highlight state at each event: set on touch down, cleared by touch up inside.
    const auto record = [&](const char* name) {
      return [&, name](Control& sender) {
        events.emplace_back(name);
        highlighted.push_back(sender.isHighlighted());
      };
    };
    (void)screen.back->addTarget(record("down"), kControlEventTouchDown);
    (void)screen.back->addTarget(record("up inside"), kControlEventTouchUpInside);
    screen.back->setEnabled(c.enabled);
    screen.back->setHidden(c.hidden);
    // Tapping the title label must reach the button that contains it.
    View& target = c.tapTitleLabel ? static_cast<View&>(screen.back->titleLabel()) : *screen.back;
    EXPECT_EQ(jqtest::tap(target), c.delivered) << c.what;
    const auto expected = c.delivered ? std::vector<std::string>{"down", "up inside"} : std::vector<std::string>{};
    EXPECT_EQ(events, expected) << c.what;
    if (c.delivered) EXPECT_EQ(highlighted, (std::vector<bool>{true, false})) << c.what;
  }
  const Screen screen;
  // The greeting label has no control above it, so the tap is not delivered.
  EXPECT_FALSE(jqtest::tap(*screen.hello));
}

TEST(UiSeamTest, VisibilityFollowsAncestorsAlphaSizeAndTheRoot) {
  struct Case {
    const char* what;
    Rect frame;
    bool hideParent;
    double alpha;
    bool visible;
  };
  // A view counts as visible when any of its area overlaps the root; one starting at x 400 lies
  // wholly past the 320-point root.
  const Case cases[] = {
      {"plain", {{10, 10}, {20, 20}}, false, 1, true},
      {"hidden parent", {{10, 10}, {20, 20}}, true, 1, false},
      {"transparent", {{10, 10}, {20, 20}}, false, 0, false},
      {"no area", {{10, 10}, {0, 20}}, false, 1, false},
      {"off the root", {{400, 10}, {20, 20}}, false, 1, false},
      {"partly on the root", {{310, 10}, {20, 20}}, false, 1, true},
  };
  for (const Case& c : cases) {
    // A new three-level tree per case, so hiding the parent or fading the view affects only that
    // case.
    auto root = View::make({{0, 0}, {320, 480}});
    auto parent = View::make({{0, 0}, {320, 480}});
    auto view = View::make(c.frame);
    parent->addSubview(view);
    root->addSubview(parent);
    parent->setHidden(c.hideParent);
    view->setAlpha(c.alpha);
    EXPECT_EQ(jqtest::isVisible(*view), c.visible) << c.what;
  }
}

// Dark means summed channels under 1.5 and alpha above 0.9, so glyphs count while the white
// background and the light bar do not.
bool isDark(Color color) { return color.red + color.green + color.blue < 1.5 && color.alpha > 0.9; }

// Whether any pixel in the area, given in points, is dark.
bool hasDarkPixel(const Bitmap& image, Rect area) {
  // Point edges are scaled by kScale and truncated; the gap probe 151 to 169 covers pixels 302 to
  // 337.
  for (int y = static_cast<int>(area.minY() * kScale); y < static_cast<int>(area.maxY() * kScale); ++y) {
    for (int x = static_cast<int>(area.minX() * kScale); x < static_cast<int>(area.maxX() * kScale); ++x) {
      if (isDark(image.pixel(x, y))) return true;
    }
  }
  return false;
}

TEST(UiSeamTest, TapsTheBackButtonOfADrawnScreenAndSnapshotsIt) {
  jqtest::TestContext test;
  const Screen screen;
  int backs = 0;
  (void)screen.back->addTarget([&backs](Control&) { ++backs; }, kControlEventTouchUpInside);
  // Tag 1 is set only on the back button, so exactly one view must be found.
  const auto found = jqtest::find(*screen.root, {.tag = 1});
  ASSERT_EQ(found.size(), 1U);
  ASSERT_TRUE(jqtest::tap(*found.front()));
  EXPECT_EQ(backs, 1);

  const auto path = test.home() / "screen.png";
  ASSERT_TRUE(snapshot(*screen.root, path, kScale));
  ASSERT_TRUE(jqtest::keepSnapshot({screen.root.get()}, "back_button_screen"));
  const auto image = Bitmap::readPng(path);
  ASSERT_TRUE(image);
  // 320 points at scale 2 give 640 pixels.
  ASSERT_EQ(image->width(), 640);

  struct Area {
    const char* what;
    Rect area;
    bool dark;
  };
  // Frames in root coordinates match the image, which is drawn from the root.
  const Rect titleArea = screen.title->frameInRoot();
  // The title probe is a 50 by 18 box at the title's centre. The bar probe runs from x 80 to midX
  // - 30, left of the centred title. The gap probe lies between OK, which ends at 150, and Cancel,
  // which starts at 170.
  const Area areas[] = {
      {"title", {{titleArea.midX() - 25, titleArea.midY() - 9}, {50, 18}}, true},
      {"bar left of the title", {{80, 22}, {titleArea.midX() - 110, 40}}, false},
      {"greeting", screen.hello->frameInRoot(), true},
      {"between the buttons", {{151, 130}, {18, 44}}, false},
  };
  for (const Area& a : areas) EXPECT_EQ(hasDarkPixel(*image, a.area), a.dark) << a.what;
  // The buttons are filled with their blue, under white titles.
  EXPECT_EQ(image->pixel(2 * 25, 2 * 135), Color::fromRGB255(30, 130, 230));
}

}  // namespace
}  // namespace plat::ui
