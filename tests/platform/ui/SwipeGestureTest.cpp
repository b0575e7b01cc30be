/*
 * Tests SwipeGestureRecognizer by driving touches through TouchSequence on a view that has the
 * recogniser attached. Between moves the TestContext clock is advanced, so a stroke's speed is set
 * by the test. Targets record the states they see, and the tests check which strokes recognise, on
 * which move, and that only the recogniser for the matching direction fires.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Clock.h"
#include "testing/TestContext.h"
#include "testing/TouchSeam.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TouchSequence.h"

namespace plat::ui {
namespace {

using Swipe = SwipeGestureRecognizer;
using State = GestureRecognizer::State;

TEST(SwipeGestureTest, StrokesRecogniseByDirectionLengthAndSpeed) {
  struct Case {
    std::string name;
    unsigned direction;
    // Offsets from the start, one move each; every move takes `step` seconds.
    std::vector<Point> moves;
    double step;
    bool recognised;
  };
  // A 60-point stroke in 0.1 s recognises, even with 5 points of drift across it. A 45-point one
  // fails on length, and the same 60 points spread over 0.6 s fail on speed. With two directions
  // allowed, the mask accepts either. A stroke of 60 right and 40 down is too far off the axis for
  // a rightward swipe.
  const std::vector<Case> cases = {
      {"right", Swipe::kDirectionRight, {{30, 0}, {60, 5}}, 0.05, true},
      {"left", Swipe::kDirectionLeft, {{-30, 0}, {-60, 0}}, 0.05, true},
      {"up", Swipe::kDirectionUp, {{0, -30}, {3, -60}}, 0.05, true},
      {"down", Swipe::kDirectionDown, {{0, 30}, {0, 60}}, 0.05, true},
      {"either of two allowed", Swipe::kDirectionLeft | Swipe::kDirectionDown, {{0, 60}}, 0.05, true},
      {"too short", Swipe::kDirectionRight, {{20, 0}, {45, 0}}, 0.05, false},
      {"too slow", Swipe::kDirectionRight, {{20, 0}, {40, 0}, {60, 0}}, 0.2, false},
      {"wrong direction", Swipe::kDirectionRight, {{-30, 0}, {-60, 0}}, 0.05, false},
      {"too slanted", Swipe::kDirectionRight, {{60, 40}}, 0.05, false},
  };
  for (const Case& c : cases) {
    jqtest::TestContext ctx;
    auto view = View::make({{0, 0}, {300, 300}});
    auto swipe = std::make_shared<Swipe>();
    swipe->setDirection(c.direction);
    std::vector<State> seen;
    swipe->addTarget([&](GestureRecognizer& r) { seen.push_back(r.state()); });
    view->addGestureRecognizer(swipe);
    const Point start{150, 150};
    Point at = start;
    {
      TouchSequence touch(view, start);
      for (const Point& by : c.moves) {
        // The clock moves before each move, so a stroke's duration is the number of moves times
        // step.
        ctx.clock().advance(c.step);
        at = {start.x + by.x, start.y + by.y};
        touch.moveTo(at);
      }
      touch.end(at);
    }
    // A recognised stroke reaches its target once, in the ended state. Once the finger lifts, the
    // recogniser is back to possible either way.
    EXPECT_EQ(seen, c.recognised ? std::vector<State>{State::ended} : std::vector<State>{}) << c.name;
    EXPECT_EQ(swipe->state(), State::possible) << c.name;
  }
}

TEST(SwipeGestureTest, EndsOnTheMoveThatGetsFarEnough) {
  jqtest::TestContext ctx;
  auto view = View::make({{0, 0}, {300, 300}});
  auto swipe = std::make_shared<Swipe>();
  int fired = 0;
  swipe->addTarget([&](GestureRecognizer&) { ++fired; });
  view->addGestureRecognizer(swipe);
  TouchSequence touch(view, {100, 100});
  touch.moveTo({160, 100});
  // The 60-point move is enough, so the swipe ends before the finger lifts.
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(swipe->state(), State::ended) << "until the finger lifts";
  touch.moveTo({220, 100});
  touch.end({220, 100});
  // Moves after recognition, and the lift, do not fire it again.
  EXPECT_EQ(fired, 1);
}

TEST(SwipeGestureTest, TheDriverSwipesEachWay) {
  for (const auto direction :
       {Swipe::kDirectionRight, Swipe::kDirectionLeft, Swipe::kDirectionUp, Swipe::kDirectionDown}) {
    jqtest::TestContext ctx;
    auto view = View::make({{0, 0}, {100, 100}});
    std::vector<unsigned> fired;
    // One recogniser per direction sits on the same view, so the driver's swipe must match exactly
    // one of them.
    for (const auto allowed :
         {Swipe::kDirectionRight, Swipe::kDirectionLeft, Swipe::kDirectionUp, Swipe::kDirectionDown}) {
      auto swipe = std::make_shared<Swipe>();
      swipe->setDirection(allowed);
      swipe->addTarget([&fired, allowed](GestureRecognizer&) { fired.push_back(allowed); });
      view->addGestureRecognizer(swipe);
    }
    jqtest::swipe(*view, direction);
    EXPECT_EQ(fired, std::vector<unsigned>{direction}) << direction;
  }
}

}  // namespace
}  // namespace plat::ui
