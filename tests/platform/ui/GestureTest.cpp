/*
 * Tests how touches travel through a view tree. Hit testing picks the receiving view. Gesture
 * recognizers attached to views turn touch sequences from the jqtest helpers into states reported
 * to their targets, and a control reports touch-down and touch-up events. Timed recognizers (long
 * press, double tap, and a single tap that waits for a double tap to fail) are driven by advancing
 * the clock of a jqtest::TestContext that each such test creates first. Recognizers also reach the
 * view's own touch callbacks through cancellation, can have touches refused by a delegate, and can
 * depend on one another through failure requirements.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/TestContext.h"
#include "testing/TouchSeam.h"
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
  // Every case uses the same geometry: root covers 0..200 and is tagged 9, back covers 10..90 and
  // is tagged 1, and front covers 40..120, is tagged 2 and is added after back. At (60,60) both
  // subviews hold the point and the later-added front wins. (200,10) lies on the root's right
  // edge, which counts as outside, so nothing is hit. An alpha of 0.005 makes front unhittable,
  // and with back non-interactive the point (15,15) falls through to the root.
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
  // Each case builds a fresh tree, so one case's setUp never carries into the next.
  for (const Case& c : cases) {
    auto root = View::make({{0, 0}, {200, 200}});
    root->setTag(9);
    auto back = View::make({{10, 10}, {80, 80}});
    back->setTag(1);
    auto front = View::make({{40, 40}, {80, 80}});
    front->setTag(2);
    root->addSubview(back);
    root->addSubview(front);
    // setUp runs after both subviews are attached, so it changes them in place just before the hit
    // test.
    c.setUp(*back, *front);
    const auto hit = root->hitTest(c.point);
    EXPECT_EQ(hit ? hit->tag() : 0, c.expectedTag) << c.name;
  }
}

// inner's frame is in outer's coordinates. outer sits at (100,100), so inner covers 100..110 in
// root coordinates. (105,105) therefore reaches inner, while (5,5), which inner's frame would hold
// if read in root coordinates, lands on the root.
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

// The recognizer is attached to root, yet the tap at (20,30) lands inside child. It must still
// fire once, report only ended, and return to possible afterwards.
TEST(GestureTest, TapRecognizerFiresOnceOnTheViewItWatches) {
  auto root = View::make({{0, 0}, {200, 200}});
  auto child = View::make({{0, 0}, {50, 50}});
  root->addSubview(child);
  auto tap = std::make_shared<TapGestureRecognizer>();
  std::vector<State> seen;
  Point location;
  tap->addTarget([&](GestureRecognizer& r) {
    seen.push_back(r.state());
    // Converts into child's coordinates; child sits at the origin, so the expected point equals
    // the tap point.
    location = r.locationInView(child.get());
  });
  root->addGestureRecognizer(tap);
  ASSERT_TRUE(jqtest::tapAt(*root, {20, 30}));
  EXPECT_EQ(seen, std::vector<State>{State::ended});
  EXPECT_EQ(location, (Point{20, 30}));
  EXPECT_EQ(tap->state(), State::possible);
}

// The finger moves 50 points sideways and back before lifting, and that movement must fail the tap
// even though the touch ends where it began.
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

  // The press is held 0.4 s against a 0.5 s minimum, so the recognizer must not begin. The
  // following clock advance checks that no timer left over from the lifted touch fires later.
  jqtest::longPress(*view, 0.4);
  EXPECT_TRUE(seen.empty());
  ctx.clock().advance(1);
  EXPECT_TRUE(seen.empty()) << "a lifted finger's timer must not fire";

  // When held for exactly the minimum, the press reports began and then ended, with no changed in
  // between.
  jqtest::longPress(*view, 0.5);
  EXPECT_EQ(seen, (std::vector<State>{State::began, State::ended}));
}

// A translation is a difference of positions, so view's offset of (100,100) inside root does not
// change it, and the given offsets come back unchanged in root's coordinates.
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
  // The first move reports began, each later move reports changed, and lifting reports ended with
  // the last translation repeated. Three moves therefore give four callbacks.
  jqtest::pan(*view, {{5, 0}, {20, -10}, {30, 40}});
  EXPECT_EQ(states, (std::vector<State>{State::began, State::changed, State::changed, State::ended}));
  EXPECT_EQ(translations, (std::vector<Point>{{5, 0}, {20, -10}, {30, 40}, {30, 40}}));
}

// Refuses only touches whose view is tagged 9999; a touch with no view is let through.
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

  // (5,5) hits badge, the 9999-tagged subview, so the delegate refuses the touch and the tap
  // cannot fire. (100,100) hits root and fires it once.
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
  // With a single point, the touch goes down and lifts inside the 50 x 50 control. With a move to
  // (150,150) before lifting, it ends outside the control, so the up event differs.
  const Case cases[] = {
      {{{10, 10}}, kControlEventTouchUpInside},
      {{{10, 10}, {150, 150}}, kControlEventTouchUpOutside},
  };
  for (const Case& c : cases) {
    auto root = View::make({{0, 0}, {200, 200}});
    auto control = std::make_shared<Control>(Rect{{0, 0}, {50, 50}});
    root->addSubview(control);
    std::vector<unsigned> events;
    // One target per event, each recording the event it was registered for, so the recorded list
    // shows exactly which events were sent and in what order.
    for (const unsigned event : {kControlEventTouchDown, kControlEventTouchUpInside, kControlEventTouchUpOutside}) {
      (void)control->addTarget([&events, event](Control&) { events.push_back(event); }, event);
    }
    ASSERT_TRUE(jqtest::touchSequence(*root, c.points));
    EXPECT_EQ(events, (std::vector<unsigned>{kControlEventTouchDown, c.expectedUp}));
    // Highlight must be cleared after either kind of touch-up.
    EXPECT_FALSE(control->isHighlighted());
  }
}

TEST(GestureTest, DoubleTapNeedsTheSecondTapWithinTheInterval) {
  struct Case {
    std::string name;
    double pause;
    int fired;
  };
  // A pause of 0.34 s still counts as a second tap and 0.4 s does not, so the allowed interval
  // lies between the two.
  const Case cases[] = {
      {"quick second tap", 0.1, 1},
      {"just in time", 0.34, 1},
      {"too late", 0.4, 0},
  };
  for (const Case& c : cases) {
    jqtest::TestContext ctx;
    auto view = View::make({{0, 0}, {100, 100}});
    auto twice = std::make_shared<TapGestureRecognizer>();
    twice->setNumberOfTapsRequired(2);
    int fired = 0;
    twice->addTarget([&](GestureRecognizer&) { ++fired; });
    view->addGestureRecognizer(twice);
    ASSERT_TRUE(jqtest::tapAt(*view, {50, 50}));
    ctx.clock().advance(c.pause);
    ASSERT_TRUE(jqtest::tapAt(*view, {50, 50}));
    // The extra second lets any pending timeout run before fired is checked, and the recognizer
    // must be back at possible in every case.
    ctx.clock().advance(1);
    EXPECT_EQ(fired, c.fired) << c.name;
    EXPECT_EQ(twice->state(), State::possible) << c.name;
  }
}

TEST(GestureTest, SingleTapWaitsForTheDoubleTapToFail) {
  // Runs twice, once with each recognizer attached first, to show that the wait does not depend on
  // attachment order.
  for (const bool singleFirst : {true, false}) {
    jqtest::TestContext ctx;
    auto view = View::make({{0, 0}, {100, 100}});
    auto once = std::make_shared<TapGestureRecognizer>();
    auto twice = std::make_shared<TapGestureRecognizer>();
    twice->setNumberOfTapsRequired(2);
    once->requireGestureRecognizerToFail(twice);
    std::vector<std::string> fired;
    once->addTarget([&](GestureRecognizer&) { fired.emplace_back("single"); });
    twice->addTarget([&](GestureRecognizer&) { fired.emplace_back("double"); });
    view->addGestureRecognizer(singleFirst ? once : twice);
    view->addGestureRecognizer(singleFirst ? twice : once);
    const std::string order = singleFirst ? "single added first" : "double added first";

    ASSERT_TRUE(jqtest::tapAt(*view, {50, 50}));
    // After one tap nothing is reported at 0.3 s. By 0.4 s the double tap has failed and the
    // single tap fires.
    ctx.clock().advance(0.3);
    EXPECT_TRUE(fired.empty()) << order;
    ctx.clock().advance(0.1);
    EXPECT_EQ(fired, std::vector<std::string>{"single"}) << order;

    fired.clear();
    // A double tap fires only the double recognizer; the single one, which waits for it to fail,
    // never fires.
    jqtest::doubleTap(*view);
    ctx.clock().advance(1);
    EXPECT_EQ(fired, std::vector<std::string>{"double"}) << order;

    fired.clear();
    // A further lone tap is reported as a single again, so the failure requirement is judged anew
    // for each gesture.
    ASSERT_TRUE(jqtest::tapAt(*view, {50, 50}));
    ctx.clock().advance(1);
    EXPECT_EQ(fired, std::vector<std::string>{"single"}) << order << ": the next gesture starts afresh";
  }
}

TEST(GestureTest, SingleTapDoesNotWaitForARecognizerThatSawNoTouch) {
  jqtest::TestContext ctx;
  auto root = View::make({{0, 0}, {200, 200}});
  auto other = View::make({{100, 100}, {100, 100}});
  root->addSubview(other);
  auto once = std::make_shared<TapGestureRecognizer>();
  auto twice = std::make_shared<TapGestureRecognizer>();
  twice->setNumberOfTapsRequired(2);
  once->requireGestureRecognizerToFail(twice);
  int fired = 0;
  once->addTarget([&](GestureRecognizer&) { ++fired; });
  root->addGestureRecognizer(once);
  // twice lives on other, which covers 100..200, so a tap at (20,20) never reaches it. once fires
  // with no clock advance because it does not wait on a recognizer that saw no touch.
  other->addGestureRecognizer(twice);
  ASSERT_TRUE(jqtest::tapAt(*root, {20, 20}));
  EXPECT_EQ(fired, 1);
}

// Records the order of the touch phases the view itself receives, alongside whatever recognizers
// are attached to it.
class TouchRecorder : public View {
 public:
  using View::View;
  void touchesBegan(const std::vector<Touch>&) override { phases.emplace_back("began"); }
  void touchesMoved(const std::vector<Touch>&) override { phases.emplace_back("moved"); }
  void touchesEnded(const std::vector<Touch>&) override { phases.emplace_back("ended"); }
  void touchesCancelled(const std::vector<Touch>&) override { phases.emplace_back("cancelled"); }
  std::vector<std::string> phases;
};

TEST(GestureTest, ARecognizedGestureCancelsTheViewsTouchesUnlessToldNotTo) {
  struct Case {
    std::string name;
    std::shared_ptr<GestureRecognizer> recognizer;
    bool cancels;
    std::vector<Point> path;
    std::vector<std::string> phases;
  };
  // A recognized tap cancels the view's touch after began; with cancelling off, the view sees the
  // ordinary ended. A tap that fails by moving 50 points leaves the view its full began, moved,
  // ended sequence. A pan recognizes on its first move, so with cancelling on the view never sees
  // moved, and with it off the view gets every phase.
  const std::vector<Case> cases = {
      {"tap", std::make_shared<TapGestureRecognizer>(), true, {{50, 50}}, {"began", "cancelled"}},
      {"tap, not cancelling", std::make_shared<TapGestureRecognizer>(), false, {{50, 50}}, {"began", "ended"}},
      {"tap that failed", std::make_shared<TapGestureRecognizer>(), true, {{10, 10}, {60, 10}},
       {"began", "moved", "ended"}},
      {"pan, from its first move", std::make_shared<PanGestureRecognizer>(), true, {{10, 10}, {20, 10}, {30, 10}},
       {"began", "cancelled"}},
      {"pan, not cancelling", std::make_shared<PanGestureRecognizer>(), false, {{10, 10}, {20, 10}},
       {"began", "moved", "ended"}},
  };
  // Each case holds its own recognizer and gets a new view, so settings and state never carry from
  // one case to the next.
  for (const Case& c : cases) {
    auto view = std::make_shared<TouchRecorder>(Rect{{0, 0}, {100, 100}});
    c.recognizer->setCancelsTouchesInView(c.cancels);
    view->addGestureRecognizer(c.recognizer);
    ASSERT_TRUE(jqtest::touchSequence(*view, c.path));
    EXPECT_EQ(view->phases, c.phases) << c.name;
  }
}

TEST(GestureTest, FireRunsTheTargetsWithTheGivenStates) {
  auto view = View::make({{0, 0}, {100, 100}});
  auto press = std::make_shared<LongPressGestureRecognizer>();
  std::vector<State> seen;
  press->addTarget([&](GestureRecognizer& r) { seen.push_back(r.state()); });
  view->addGestureRecognizer(press);
  // fire sets each given state and runs the targets without any touches; after ended the
  // recognizer is back at possible.
  jqtest::fire(*press, State::began);
  jqtest::fire(*press, State::changed);
  jqtest::fire(*press, State::ended);
  EXPECT_EQ(seen, (std::vector<State>{State::began, State::changed, State::ended}));
  EXPECT_EQ(press->state(), State::possible);
}

class ShakeRecorder : public Window {
 public:
  using Window::Window;
  void motionEnded(MotionSubtype motion) override { ended.push_back(motion); }
  std::vector<MotionSubtype> ended;
};

TEST(GestureTest, ShakeIsSentToTheWindow) {
  auto window = std::make_shared<ShakeRecorder>(Rect{{0, 0}, {100, 100}});
  // The window's motionEnded must receive exactly one call, with the shake subtype.
  jqtest::shake(*window);
  EXPECT_EQ(window->ended, std::vector<MotionSubtype>{MotionSubtype::shake});
}

}  // namespace
}  // namespace plat::ui
