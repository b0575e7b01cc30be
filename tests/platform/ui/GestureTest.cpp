#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/TestContext.h"
#include "testing/UiSeam.h"
#include "ui/Control.h"
#include "ui/GestureRecognizerDelegate.h"
#include "ui/LongPressGestureRecognizer.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/Window.h"

namespace plat::ui {
namespace {

using State = GestureRecognizer::State;

TEST(GestureTest, HitTestFindsTheFrontmostViewThatTakesThePoint) {
  struct Case {
    std::string name;
    std::function<void(View& back, View& front)> setUp;
    Point point;
    std::int64_t expectedTag;  // 0: none
  };
  const std::vector<Case> cases = {
      {"front wins where they overlap", [](View&, View&) {}, {60, 60}, 2},
      {"back alone", [](View&, View&) {}, {15, 15}, 1},
      {"root where no subview is", [](View&, View&) {}, {190, 190}, 9},
      {"hidden front", [](View&, View& f) { f.setHidden(true); }, {60, 60}, 1},
      {"nearly transparent front", [](View&, View& f) { f.setAlpha(0.005); }, {60, 60}, 1},
      {"non-interactive front", [](View&, View& f) { f.setUserInteractionEnabled(false); }, {60, 60}, 1},
      {"non-interactive back hides its subview", [](View& b, View&) { b.setUserInteractionEnabled(false); },
       {15, 15}, 9},
      {"right edge is outside", [](View&, View&) {}, {200, 10}, 0},
  };
  for (const Case& c : cases) {
    auto root = View::make({{0, 0}, {200, 200}});
    root->setTag(9);
    auto back = View::make({{10, 10}, {80, 80}});
    back->setTag(1);
    auto front = View::make({{40, 40}, {80, 80}});
    front->setTag(2);
    root->addSubview(back);
    root->addSubview(front);
    c.setUp(*back, *front);
    const auto hit = root->hitTest(c.point);
    EXPECT_EQ(hit ? hit->tag() : 0, c.expectedTag) << c.name;
  }
}

TEST(GestureTest, HitTestUsesTheSubviewsCoordinates) {
  auto root = View::make({{0, 0}, {200, 200}});
  auto outer = View::make({{100, 100}, {100, 100}});
  auto inner = View::make({{0, 0}, {10, 10}});
  inner->setTag(3);
  outer->addSubview(inner);
  root->addSubview(outer);
  EXPECT_EQ(root->hitTest({105, 105}), inner);
  EXPECT_EQ(root->hitTest({5, 5}), root);
}

TEST(GestureTest, TapRecognizerFiresOnceOnTheViewItWatches) {
  auto root = View::make({{0, 0}, {200, 200}});
  auto child = View::make({{0, 0}, {50, 50}});
  root->addSubview(child);
  auto tap = std::make_shared<TapGestureRecognizer>();
  std::vector<State> seen;
  Point location;
  tap->addTarget([&](GestureRecognizer& r) {
    seen.push_back(r.state());
    location = r.locationInView(child.get());
  });
  root->addGestureRecognizer(tap);
  ASSERT_TRUE(jqtest::tapAt(*root, {20, 30}));
  EXPECT_EQ(seen, std::vector<State>{State::ended});
  EXPECT_EQ(location, (Point{20, 30}));
  EXPECT_EQ(tap->state(), State::possible);
}

TEST(GestureTest, TapFailsWhenTheFingerWanders) {
  auto root = View::make({{0, 0}, {200, 200}});
  auto tap = std::make_shared<TapGestureRecognizer>();
  int fired = 0;
  tap->addTarget([&](GestureRecognizer&) { ++fired; });
  root->addGestureRecognizer(tap);
  ASSERT_TRUE(jqtest::touchSequence(*root, {{10, 10}, {60, 10}, {10, 10}}));
  EXPECT_EQ(fired, 0);
}

TEST(GestureTest, LongPressBeginsOnlyAfterTheMinimumDuration) {
  jqtest::TestContext ctx;
  auto view = View::make({{0, 0}, {100, 100}});
  auto press = std::make_shared<LongPressGestureRecognizer>();
  press->setMinimumPressDuration(0.5);
  std::vector<State> seen;
  press->addTarget([&](GestureRecognizer& r) { seen.push_back(r.state()); });
  view->addGestureRecognizer(press);

  jqtest::longPress(*view, 0.4);
  EXPECT_TRUE(seen.empty());
  ctx.clock().advance(1);
  EXPECT_TRUE(seen.empty()) << "a lifted finger's timer must not fire";

  jqtest::longPress(*view, 0.5);
  EXPECT_EQ(seen, (std::vector<State>{State::began, State::ended}));
}

TEST(GestureTest, PanReportsTranslationFromWhereTheFingerStarted) {
  auto root = View::make({{0, 0}, {300, 300}});
  auto view = View::make({{100, 100}, {100, 100}});
  root->addSubview(view);
  auto panner = std::make_shared<PanGestureRecognizer>();
  std::vector<State> states;
  std::vector<Point> translations;
  panner->addTarget([&](GestureRecognizer&) {
    states.push_back(panner->state());
    translations.push_back(panner->translationInView(root.get()));
  });
  view->addGestureRecognizer(panner);
  jqtest::pan(*view, {{5, 0}, {20, -10}, {30, 40}});
  EXPECT_EQ(states, (std::vector<State>{State::began, State::changed, State::changed, State::ended}));
  EXPECT_EQ(translations, (std::vector<Point>{{5, 0}, {20, -10}, {30, 40}, {30, 40}}));
}

class RefuseTagged : public GestureRecognizerDelegate {
 public:
  bool shouldReceiveTouch(GestureRecognizer&, const Touch& touch) override {
    const auto view = touch.view();
    return !view || view->tag() != 9999;
  }
};

TEST(GestureTest, DelegateKeepsRefusedTouchesFromTheRecognizer) {
  auto root = View::make({{0, 0}, {200, 200}});
  auto badge = View::make({{0, 0}, {20, 20}});
  badge->setTag(9999);
  root->addSubview(badge);
  auto tap = std::make_shared<TapGestureRecognizer>();
  const auto delegate = std::make_shared<RefuseTagged>();
  tap->setDelegate(delegate);
  int fired = 0;
  tap->addTarget([&](GestureRecognizer&) { ++fired; });
  root->addGestureRecognizer(tap);

  ASSERT_TRUE(jqtest::tapAt(*root, {5, 5}));
  EXPECT_EQ(fired, 0);
  ASSERT_TRUE(jqtest::tapAt(*root, {100, 100}));
  EXPECT_EQ(fired, 1);
}

TEST(GestureTest, ControlGetsTouchDownThenUpInsideOrOutside) {
  struct Case {
    std::vector<Point> points;
    unsigned expectedUp;
  };
  const Case cases[] = {
      {{{10, 10}}, kControlEventTouchUpInside},
      {{{10, 10}, {150, 150}}, kControlEventTouchUpOutside},
  };
  for (const Case& c : cases) {
    auto root = View::make({{0, 0}, {200, 200}});
    auto control = std::make_shared<Control>(Rect{{0, 0}, {50, 50}});
    root->addSubview(control);
    std::vector<unsigned> events;
    for (const unsigned event : {kControlEventTouchDown, kControlEventTouchUpInside, kControlEventTouchUpOutside}) {
      (void)control->addTarget([&events, event](Control&) { events.push_back(event); }, event);
    }
    ASSERT_TRUE(jqtest::touchSequence(*root, c.points));
    EXPECT_EQ(events, (std::vector<unsigned>{kControlEventTouchDown, c.expectedUp}));
    EXPECT_FALSE(control->isHighlighted());
  }
}

class ShakeRecorder : public Window {
 public:
  using Window::Window;
  void motionEnded(MotionSubtype motion) override { ended.push_back(motion); }
  std::vector<MotionSubtype> ended;
};

TEST(GestureTest, ShakeIsSentToTheWindow) {
  auto window = std::make_shared<ShakeRecorder>(Rect{{0, 0}, {100, 100}});
  jqtest::shake(*window);
  EXPECT_EQ(window->ended, std::vector<MotionSubtype>{MotionSubtype::shake});
}

}  // namespace
}  // namespace plat::ui
