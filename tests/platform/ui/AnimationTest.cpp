/*
 * Tests view animation blocks and keyed layer animations against the test context's clock. A block
 * animation must run its completion once, at delay plus duration, with true. It passes false when
 * a later animation of the same property interrupts it, or when the view leaves its superview.
 * Layer animations are replaced by the same key and removed when their last repeat ends. The clock
 * moves only through advance(). Interrupted completions are posted, so they need a run-loop pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "testing/TestContext.h"
#include "ui/Layer.h"
#include "ui/View.h"

namespace plat::ui {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// Times on the clock's epoch carry about 1e-7 s of rounding.
auto ranAt(double time, bool finished) { return Pair(DoubleNear(time, 1e-6), finished); }

class AnimationTest : public ::testing::Test {
 protected:
  // Seconds since the test context's start time, so expected times count from zero.
  double elapsed() const { return t.clock().now() - jqtest::TestContext::kStartTime; }
  // A completion that notes when it ran and with which flag.
  ViewAnimation::Completion recorder(std::vector<std::pair<double, bool>>& into) {
    // into is captured by reference, so the vector must outlive every animation that holds this
    // completion.
    return [this, &into](bool finished) { into.emplace_back(elapsed(), finished); };
  }
  // Runs the passes that posted completions need; the clock does not move.
  void runPosted() { (void)t.mainRunLoop().runOnce(0); }

  jqtest::TestContext t;
};

struct TimingCase {
  std::string name;
  double duration;
  double delay;
};

class AnimationTimingTest : public AnimationTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AnimationTimingTest, CompletionRunsAtDelayPlusDurationAndNotBefore) {
  const auto& c = GetParam();
  auto view = View::make({{0, 0}, {10, 10}});
  std::vector<std::pair<double, bool>> completions;
  View::animateWithDuration(c.duration, c.delay, {}, [&] { view->setAlpha(0.5); }, recorder(completions));
  // The new value shows at once; the running animation is kept as a separate record.
  EXPECT_EQ(view->alpha(), 0.5);
  ASSERT_NE(view->runningAnimation(AnimatedProperty::Alpha), nullptr);

  // Advancing 50% then 49% stays short of the end, and the last step passes it. For Delayed, end
  // is 1.7: the clock reaches 0.85, then 1.683, then 1.701. The completion still notes 1.7, so it
  // runs at its due time while the clock advances.
  const double end = c.delay + c.duration;
  t.clock().advance(end * 0.5);
  t.clock().advance(end * 0.49);
  EXPECT_THAT(completions, IsEmpty());
  t.clock().advance(end * 0.01 + 0.001);
  EXPECT_THAT(completions, ElementsAre(ranAt(end, true)));
  EXPECT_EQ(view->runningAnimation(AnimatedProperty::Alpha), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Timings, AnimationTimingTest,
                         ::testing::Values(TimingCase{"NoDelay", 0.25, 0}, TimingCase{"Delayed", 0.2, 1.5},
                                           TimingCase{"Long", 3, 0.1}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AnimationTest, TheRunningRecordKeepsTheTiming) {
  auto view = View::make({{0, 0}, {10, 10}});
  const AnimationOptions options{.easeIn = true, .easeOut = false, .beginFromCurrentState = true};
  View::animateWithDuration(0.4, 0.1, options, [&] { view->setFrame({{5, 5}, {20, 20}}); }, nullptr);
  const auto center = view->runningAnimation(AnimatedProperty::Center);
  ASSERT_NE(center, nullptr);
  // A frame change animates center and bounds under one shared record.
  EXPECT_EQ(center, view->runningAnimation(AnimatedProperty::Bounds));
  // startTime is the moment animateWithDuration was called, not that moment plus the delay.
  EXPECT_EQ(center->startTime(), t.clock().now());
  EXPECT_EQ(center->delay(), 0.1);
  EXPECT_EQ(center->duration(), 0.4);
  EXPECT_EQ(center->options(), options);
  EXPECT_EQ(view->runningAnimation(AnimatedProperty::Alpha), nullptr);
}

TEST_F(AnimationTest, ALaterAnimationOfTheSamePropertyInterruptsTheEarlierOne) {
  auto view = View::make({{0, 0}, {10, 10}});
  std::vector<std::pair<double, bool>> first;
  std::vector<std::pair<double, bool>> second;
  View::animateWithDuration(1, [&] { view->setAlpha(0); }, recorder(first));
  t.clock().advance(0.5);
  View::animateWithDuration(1, [&] { view->setAlpha(1); }, recorder(second));
  // The interrupted completion is posted rather than run at once, so one pass is needed; it notes
  // 0.5 s and false.
  runPosted();
  EXPECT_THAT(first, ElementsAre(ranAt(0.5, false)));
  t.clock().advance(1);
  EXPECT_EQ(first.size(), 1U);
  // The second animation started at 0.5 with duration 1, so it ends at 1.5.
  EXPECT_THAT(second, ElementsAre(ranAt(1.5, true)));
}

TEST_F(AnimationTest, AnotherPropertyOrAnotherViewDoesNotInterrupt) {
  auto view = View::make({{0, 0}, {10, 10}});
  auto other = View::make({{0, 0}, {10, 10}});
  std::vector<std::pair<double, bool>> first;
  View::animateWithDuration(1, [&] { view->setAlpha(0); }, recorder(first));
  // This block changes another property of the same view and the alpha of another view, and
  // neither change interrupts the first animation.
  View::animateWithDuration(1, [&] {
    view->setCenter({3, 3});
    other->setAlpha(0);
  });
  t.clock().advance(1);
  EXPECT_THAT(first, ElementsAre(ranAt(1, true)));
}

TEST_F(AnimationTest, RemovalFromTheSuperviewInterrupts) {
  auto parent = View::make({{0, 0}, {100, 100}});
  auto view = View::make({{0, 0}, {10, 10}});
  parent->addSubview(view);
  std::vector<std::pair<double, bool>> completions;
  View::animateWithDuration(1, [&] { view->setAlpha(0); }, recorder(completions));
  t.clock().advance(0.25);
  // Removal drops the running record at once. Its completion runs on the next pass with 0.25 and
  // false, and advancing afterwards adds nothing.
  view->removeFromSuperview();
  EXPECT_EQ(view->runningAnimation(AnimatedProperty::Alpha), nullptr);
  runPosted();
  t.clock().advance(1);
  EXPECT_THAT(completions, ElementsAre(ranAt(0.25, false)));
}

TEST_F(AnimationTest, ChangesOutsideABlockAreNotAnimated) {
  auto view = View::make({{0, 0}, {10, 10}});
  // The empty block leaves no animation open, so the change after it is applied without one.
  View::animateWithDuration(1, [] {});
  view->setAlpha(0.3);
  EXPECT_EQ(view->runningAnimation(AnimatedProperty::Alpha), nullptr);
}

TEST_F(AnimationTest, ACompletionMayStartTheNextAnimation) {
  auto view = View::make({{0, 0}, {10, 10}});
  std::vector<std::pair<double, bool>> fadeOut;
  // When the first animation ends at 0.2, its completion starts a fade with a 2 s delay and 0.2 s
  // duration, ending at 0.2 + 2 + 0.2 = 2.4.
  View::animateWithDuration(0.2, [&] { view->setAlpha(1); }, [&](bool) {
    View::animateWithDuration(0.2, 2, {}, [&] { view->setAlpha(0); }, recorder(fadeOut));
  });
  t.clock().advance(0.2);
  // The fade's block has already set alpha to 0, although its delay has not passed.
  EXPECT_EQ(view->alpha(), 0);
  t.clock().advance(2.2);
  EXPECT_THAT(fadeOut, ElementsAre(ranAt(2.4, true)));
}

Animation shake(double repeatCount) {
  // Each repeat lasts 0.1 s.
  return Animation{.keyPath = "position.x", .duration = 0.1, .from = -5, .to = 5, .repeatCount = repeatCount};
}

TEST_F(AnimationTest, TheSameKeyReplacesTheAnimation) {
  Layer layer;
  layer.addAnimation(shake(3), "shake");
  layer.addAnimation(shake(1), "shake");
  layer.addAnimation(shake(1), "blowup");
  // Adding under an existing key replaces that entry, so the list keeps one entry per key.
  EXPECT_EQ(layer.animationKeys(), (std::vector<std::string>{"blowup", "shake"}));
  EXPECT_EQ(layer.animationForKey("shake"), shake(1));
  // The replaced animation's end no longer applies: the new one ends on its own.
  t.clock().advance(0.1);
  // Both remaining animations run once for 0.1 s, so both keys are gone.
  EXPECT_TRUE(layer.animationKeys().empty());
}

struct EndCase {
  std::string name;
  double repeatCount;
  double endsAfter;
};

class LayerAnimationEndTest : public AnimationTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LayerAnimationEndTest, IsRemovedWhenItsLastRepeatEnds) {
  const auto& c = GetParam();
  Layer layer;
  layer.addAnimation(shake(c.repeatCount), "shake");
  // The test checks 0.01 s before the end, where the animation is still present, and 0.01 s after,
  // where it is gone.
  t.clock().advance(c.endsAfter - 0.01);
  EXPECT_EQ(layer.animationForKey("shake"), shake(c.repeatCount));
  t.clock().advance(0.02);
  EXPECT_EQ(layer.animationForKey("shake"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Repeats, LayerAnimationEndTest,
                         ::testing::Values(EndCase{"Once", 0, 0.1}, EndCase{"ExplicitOnce", 1, 0.1},
                                           EndCase{"ThreeTimes", 3, 0.3}, EndCase{"Fractional", 2.5, 0.25}),
                         [](const auto& info) { return info.param.name; });

TEST_F(AnimationTest, AnAnimationRepeatingForeverStaysUntilRemoved) {
  Layer layer;
  layer.addAnimation(shake(Animation::kRepeatForever), "spin");
  // 1000 s is ten thousand repeats, yet the animation remains.
  t.clock().advance(1000);
  EXPECT_EQ(layer.animationKeys(), std::vector<std::string>{"spin"});
  layer.removeAnimation("spin");
  EXPECT_TRUE(layer.animationKeys().empty());
}

TEST_F(AnimationTest, ALayerGoneBeforeItsAnimationsEndIsNotTouched) {
  auto layer = std::make_unique<Layer>();
  layer->addAnimation(shake(1), "shake");
  // The layer is destroyed while its animation is pending, and advancing past the end must not
  // reach it.
  layer.reset();
  t.clock().advance(1);
}

}  // namespace
}  // namespace plat::ui
