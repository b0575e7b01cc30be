/*
 * Tests popover placement and dismissal. Placement picks the first allowed side with room, clamps
 * the panel on screen and attaches it to the anchor view's root. Dismissing from code tells no
 * delegate; only a simulated outside tap does. Scene builds a 320 by 480 root with a bar at y 20
 * and a 200 by 150 popover.
 */
#include <gtest/gtest.h>

#include <memory>

#include "testing/FacilitySeam.h"
#include "testing/TestContext.h"
#include "ui/Popover.h"
#include "ui/PopoverDelegate.h"
#include "ui/View.h"

namespace plat::ui {
namespace {

// Counts how many times the delegate hears of a dismissal.
class DismissCounter : public PopoverDelegate {
 public:
  void popoverDidDismiss(Popover& /*popover*/) override { ++count; }
  int count = 0;
};

struct Scene {
  jqtest::TestContext test;
  std::shared_ptr<View> root = View::make({{0, 0}, {320, 480}});
  std::shared_ptr<View> bar = View::make({{0, 20}, {320, 44}});
  std::shared_ptr<ViewController> content = std::make_shared<ViewController>();
  std::shared_ptr<Popover> popover = std::make_shared<Popover>(content);
  // The bar must sit in the root for the panel to reach the root. The content size sets the 200 by
  // 150 panel frames below.
  Scene() {
    root->addSubview(bar);
    popover->setContentSize({200, 150});
  }
};

TEST(PopoverTest, ShowsByTheRectOnTheFirstSideThatFits) {
  struct Case {
    const char* what;
    Rect rect;
    unsigned mask;
    unsigned arrow;
    Rect frame;
  };
  // Rects are in bar coordinates, so root y is 20 plus rect y. The first case's centre is 300, so
  // a 200-wide panel would overflow and is pushed to x 120. In the other cases the centre is 120,
  // giving x 20. In the third case the rect ends at root y 460, which leaves no room for 150
  // below, so the panel goes above with a down arrow.
  const Case cases[] = {
      {"below a button of the bar, kept on screen", {{280, 0}, {40, 44}}, kPopoverArrowDirectionAny,
       kPopoverArrowDirectionUp, {{120, 20 + 44 + Popover::kArrowLength}, {200, 150}}},
      {"above when only that is allowed", {{100, 400}, {40, 20}}, kPopoverArrowDirectionDown,
       kPopoverArrowDirectionDown, {{20, 20 + 400 - Popover::kArrowLength - 150}, {200, 150}}},
      {"no room below: the next allowed side", {{100, 380}, {40, 60}}, kPopoverArrowDirectionUp | kPopoverArrowDirectionDown,
       kPopoverArrowDirectionDown, {{20, 20 + 380 - Popover::kArrowLength - 150}, {200, 150}}},
  };
  for (const Case& c : cases) {
    Scene scene;
    scene.popover->setTintColor(Color::fromRGB255(0, 0, 128));
    scene.popover->presentFromRect(c.rect, *scene.bar, c.mask, true);
    ASSERT_TRUE(scene.popover->isPopoverVisible()) << c.what;
    EXPECT_EQ(scene.popover->arrowDirection(), c.arrow) << c.what;
    EXPECT_EQ(scene.popover->panel()->frame(), c.frame) << c.what;
    // The presentation rect is kept as given, in the anchor view's coordinates.
    EXPECT_EQ(scene.popover->presentationRect(), c.rect) << c.what;
    EXPECT_EQ(scene.popover->panel()->superview(), scene.root) << c.what;
    // The tint becomes the panel's background colour.
    EXPECT_EQ(scene.popover->panel()->backgroundColor(), Color::fromRGB255(0, 0, 128)) << c.what;
    EXPECT_EQ(scene.content->view()->superview(), scene.popover->panel()) << c.what;
  }
}

TEST(PopoverTest, OnlyATapOutsideTellsTheDelegate) {
  Scene scene;
  const auto counter = std::make_shared<DismissCounter>();
  scene.popover->setDelegate(counter);
  scene.popover->presentFromRect({{0, 0}, {40, 44}}, *scene.bar, kPopoverArrowDirectionUp, false);
  EXPECT_TRUE(scene.content->isAppeared());
  // Dismissing from code hides the panel and makes the content disappear, but does not tell the
  // delegate. A simulated tap on a dismissed popover then fails.
  scene.popover->dismissPopoverAnimated(true);
  EXPECT_FALSE(scene.popover->isPopoverVisible());
  EXPECT_FALSE(scene.content->isAppeared());
  EXPECT_EQ(counter->count, 0);
  EXPECT_FALSE(jqtest::dismissPopover(*scene.popover));

  scene.popover->presentFromRect({{0, 0}, {40, 44}}, *scene.bar, kPopoverArrowDirectionUp, false);
  // An outside tap on the shown popover succeeds and tells the delegate exactly once.
  EXPECT_TRUE(jqtest::dismissPopover(*scene.popover));
  EXPECT_EQ(counter->count, 1);
  // Only the bar remains in the root, so the panel was removed on dismissal.
  EXPECT_EQ(scene.root->subviews().size(), 1U);
}

}  // namespace
}  // namespace plat::ui
